#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/surface.h"

namespace platform {

// Reads one AVI movie file (whatever codec the decoding library knows):
// video frames into an RGB565 surface of the movie's own size, sound as
// 16-bit PCM. Decoding is pulled: the player asks for the frame due at its
// clock and for as much sound as its buffer has room for.
class MovieDecoder {
 public:
  // Null when the file cannot be read, is no AVI or holds no video. The path
  // is a real file system path.
  static std::unique_ptr<MovieDecoder> Open(const std::string& path);
  virtual ~MovieDecoder() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Seconds; 0 when the file does not say.
  virtual double Duration() const = 0;

  // The frame due at `seconds` (the last one whose time is not later), or
  // the first frame before that time has come. Null until a frame has been
  // decoded. Going back in time seeks.
  virtual const Surface* FrameAt(double seconds) = 0;
  // Grows by one whenever FrameAt puts a new picture into the surface.
  virtual uint64_t FrameSerial() const = 0;
  // True when no frame after the current one exists.
  virtual bool VideoEnded() const = 0;
  // The time of the frame after the current one, once FrameAt has decoded
  // it; negative while it is not known.
  virtual double NextFrameTime() const = 0;

  virtual bool HasAudio() const = 0;
  // The format ReadAudio delivers (16 bits, one or two channels).
  virtual AudioFormat AudioOut() const = 0;
  // Up to `bytes` of sound, whole frames, from where the last read stopped.
  // Fewer (possibly 0) at the end of the sound.
  virtual size_t ReadAudio(uint8_t* dst, size_t bytes) = 0;
  virtual bool AudioEnded() const = 0;

  // Restarts both streams at `seconds`.
  virtual bool Seek(double seconds) = 0;

  // A decoding error happened after opening; the movie cannot go on.
  virtual bool Failed() const = 0;
};

}  // namespace platform

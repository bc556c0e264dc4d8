#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/audio.h"

namespace platform {

// One buffer as the mixer sees it. Guarded by the mixer's mutex.
struct AudioVoice {
  AudioFormat format;
  std::vector<uint8_t> data;
  uint32_t frames = 0;
  uint64_t position = 0;  // frames, 32.32 fixed point
  bool playing = false;
  bool looping = false;
  int volume = kVolumeFull;
  int pan = kPanCenter;
  uint64_t played_frames = 0;
};

// Sums the playing voices into the device's output format. One recursive
// mutex guards every voice, so a thread holding a buffer lock may call the
// buffer again.
class AudioMixer {
 public:
  explicit AudioMixer(const AudioFormat& output) : output_(output) {}

  const AudioFormat& Output() const { return output_; }
  std::recursive_mutex& Mutex() { return mutex_; }

  void Add(AudioVoice* voice);
  void Remove(AudioVoice* voice);

  // Writes frames of interleaved 16-bit output (output channels per frame).
  void Mix(int16_t* out, size_t frames);
  // Moves every playing voice on by frames without producing output.
  void Skip(size_t frames);

  // Called, with the mutex held, before a buffer is read or changed, so that
  // a clock-driven device can first mix what its clock says was heard.
  void SetSync(std::function<void()> sync);
  void Sync();

 private:
  void Advance(AudioVoice& v, uint64_t step, size_t frames, int32_t* acc);

  AudioFormat output_;
  std::recursive_mutex mutex_;
  std::vector<AudioVoice*> voices_;
  std::vector<int32_t> accumulator_;
  std::function<void()> sync_;
  bool syncing_ = false;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

namespace platform {

class AudioMixer;  // platform/audio_mixer.h
struct AudioVoice;

// Uncompressed PCM: 8-bit samples are unsigned, 16-bit ones signed
// little-endian; channels interleaved.
struct AudioFormat {
  int channels = 2;
  int rate = 22050;  // frames per second
  int bits = 16;

  int BlockAlign() const { return channels * (bits / 8); }
  int BytesPerSecond() const { return rate * BlockAlign(); }
  // The formats the mixer plays: 1 or 2 channels, 8 or 16 bits, 1 to 192 kHz.
  bool Valid() const;
  bool operator==(const AudioFormat&) const = default;
};

// Volumes and pans are in hundredths of a decibel.
constexpr int kVolumeFull = 0;
constexpr int kVolumeSilent = -10000;
constexpr int kPanLeft = -10000;
constexpr int kPanCenter = 0;
constexpr int kPanRight = 10000;

// Write access to up to two regions of a buffer. The mixer waits while a
// lock is held, so fill the regions and let it go soon.
class AudioLock {
 public:
  AudioLock() = default;
  AudioLock(AudioLock&&) noexcept = default;
  AudioLock& operator=(AudioLock&&) noexcept = default;
  ~AudioLock() = default;

  explicit operator bool() const { return guard_.owns_lock(); }
  void Unlock() {
    first = second = {};
    if (guard_.owns_lock()) guard_.unlock();
  }

  std::span<uint8_t> first;   // from the locked offset
  std::span<uint8_t> second;  // from offset 0 when the range wraps; else empty

 private:
  friend class AudioBuffer;
  std::unique_lock<std::recursive_mutex> guard_;
};

// A circular sound buffer that the device mixes while it plays. Its memory
// starts silent. Every call is safe against the mixing thread.
class AudioBuffer {
 public:
  ~AudioBuffer();
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;

  uint32_t Size() const { return size_; }
  const AudioFormat& Format() const { return format_; }

  // Starts from the current position; looping wraps at the end, otherwise
  // the buffer stops there and its position returns to 0.
  bool Play(bool looping);
  // The position stays where the buffer stopped.
  void Stop();
  bool Playing() const;

  // Byte offset of the next frame to be heard.
  uint32_t Position() const;
  bool SetPosition(uint32_t offset);
  // Bytes heard since the buffer was created, across every wrap: a clock that
  // never loses a turn of the circle.
  uint64_t PlayedBytes() const;

  int Volume() const;
  void SetVolume(int volume);  // clamped to kVolumeSilent..kVolumeFull
  int Pan() const;
  void SetPan(int pan);        // clamped to kPanLeft..kPanRight

  // bytes at offset, wrapping into a second region at the end. An empty lock
  // when offset is outside the buffer or bytes is 0 or more than the size.
  AudioLock Lock(uint32_t offset, uint32_t bytes);

 private:
  friend class AudioDevice;
  AudioBuffer(std::shared_ptr<AudioMixer> mixer, const AudioFormat& format, uint32_t size);

  std::shared_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioVoice> voice_;
  AudioFormat format_;
  uint32_t size_;
};

// The machine's sound output. Backends differ only in what drives the mix: a
// sound card's callback, or a clock.
class AudioDevice {
 public:
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The format everything is mixed into (22050 Hz, stereo, 16 bits).
  const AudioFormat& OutputFormat() const;
  // False for the silent stand-in used when no sound card could be opened.
  virtual bool Audible() const = 0;

  // Null when the format is not valid or the size is below 4 bytes, below one
  // frame or above 64 MB.
  std::unique_ptr<AudioBuffer> CreateBuffer(const AudioFormat& format, uint32_t bytes);

 protected:
  explicit AudioDevice(const AudioFormat& output);
  AudioMixer& Mixer() { return *mixer_; }

 private:
  std::shared_ptr<AudioMixer> mixer_;
};

// Gain factor of a volume in hundredths of a decibel; 0 at kVolumeSilent.
double VolumeToGain(int volume);

}  // namespace platform

#pragma once

#include <cstdint>
#include <memory>

#include "engine/sound/wave_file.h"
#include "platform/audio.h"

namespace engine {

// The one sound output of the game, over the platform's audio device.
class SoundDevice {
 public:
  // 1 at once when already created; 0 without a device. The device mixes at
  // 22050 Hz, stereo, 16 bits, the format the game asks of its output.
  int CreateSoundDevice(platform::AudioDevice* device);

  // A secondary buffer for a WAV format; null when the device refuses it
  // (formats other than 8 or 16-bit PCM, inconsistent byte counts, sizes
  // out of range).
  std::unique_ptr<platform::AudioBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes);

 private:
  platform::AudioDevice* device_ = nullptr;
};

}  // namespace engine

#include "engine/sound/sound_device.h"

namespace engine {

int SoundDevice::CreateSoundDevice(platform::AudioDevice* device) {
  if (device_ != nullptr) return 1;
  if (device == nullptr) return 0;
  device_ = device;
  return 1;
}

std::unique_ptr<platform::AudioBuffer> SoundDevice::CreateBuffer(const WaveFormat& format, uint32_t bytes) {
  if (device_ == nullptr || format.FormatTag != kWaveFormatPcm) return nullptr;
  platform::AudioFormat f;
  f.channels = format.Channels;
  f.rate = static_cast<int>(format.SamplesPerSec);
  f.bits = format.BitsPerSample;
  if (!f.Valid()) return nullptr;
  // PCM must say the same thing twice; a file that does not is refused.
  if (format.BlockAlign != f.BlockAlign() || format.AvgBytesPerSec != static_cast<uint32_t>(f.BytesPerSecond())) {
    return nullptr;
  }
  return device_->CreateBuffer(f, bytes);
}

}  // namespace engine

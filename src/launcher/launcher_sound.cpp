#include "launcher/launcher_sound.h"

#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/system.h"
#include "readers/wave_file.h"

namespace launcher {
namespace {

// Past the sound's length, how often a lagging device is looked at again.
constexpr uint32_t kPollMs = 10;
// The launcher's sounds are short; this bounds what a damaged one costs.
constexpr size_t kMaxSoundFile = 64u << 20;
// A device that stops mixing must not hold the launcher for ever.
constexpr uint32_t kGraceMs = 1000;

}  // namespace

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() { Stop(); }

void SoundPlayer::Stop() {
  if (current_) current_->Stop();
  current_.reset();
}

bool SoundPlayer::Start(const std::string& real_path, uint32_t* duration_ms) {
  Stop();
  platform::System* sys = platform::Current();
  if (!sys || real_path.empty()) return false;
  std::vector<uint8_t> file;
  if (!platform::ReadWholeFile(real_path, &file, kMaxSoundFile)) return false;
  readers::WaveFile wave;
  if (!wave.Open(std::move(file))) return false;
  const readers::WaveFormat& f = wave.Format();
  if (f.FormatTag != readers::kWaveFormatPcm || wave.DataSize() == 0) return false;
  platform::AudioFormat format{f.Channels, static_cast<int>(f.SamplesPerSec), f.BitsPerSample};
  if (!format.Valid()) return false;
  const uint32_t frames = wave.DataSize() / format.BlockAlign();
  const uint32_t bytes = frames * format.BlockAlign();
  auto buffer = sys->Audio().CreateBuffer(format, bytes);
  if (!buffer) return false;
  std::vector<uint8_t> data(bytes);
  const uint32_t got = wave.Read(data.data(), bytes);
  if (got < bytes) std::memset(data.data() + got, wave.SilenceByte(), bytes - got);
  platform::AudioLock lock = buffer->Lock(0, bytes);
  if (!lock) return false;
  std::memcpy(lock.first.data(), data.data(), lock.first.size());
  lock.Unlock();
  if (!buffer->Play(false)) return false;
  *duration_ms = static_cast<uint32_t>(static_cast<uint64_t>(frames) * 1000 / format.rate);
  current_ = std::move(buffer);
  return true;
}

bool SoundPlayer::PlayAsync(const std::string& real_path) {
  uint32_t duration = 0;
  return Start(real_path, &duration);
}

bool SoundPlayer::PlayToEnd(const std::string& real_path) {
  uint32_t duration = 0;
  if (!Start(real_path, &duration)) return false;
  platform::System* sys = platform::Current();
  const uint32_t start = sys->Ticks();
  while (current_->Playing()) {
    const uint32_t spent = sys->Ticks() - start;
    if (spent >= duration + kGraceMs) break;
    // The messages wait meanwhile, as they did for the original's sound:
    // one sleep to the sound's end, short ones only if the device lags.
    sys->Sleep(spent < duration ? duration - spent : kPollMs);
  }
  Stop();
  return true;
}

}  // namespace launcher

/*
 * Advances a mixer by elapsed clock time. Each update turns the milliseconds since the last one
 * into frames and mixes them into the capture or a scratch buffer. The mixer's sync hook and the
 * capture readers all go through that update, which runs under the mixer's mutex.
 */
#include "platform/clocked_audio_device.h"

#include <algorithm>

#include "platform/audio_mixer.h"

namespace platform {

namespace {
AudioFormat MixFormat() { return AudioFormat{2, 22050, 16}; }
}  // namespace

// clock_ is declared before last_tick_, so it is already set when last_tick_ takes its first
// reading.
ClockedAudioDevice::ClockedAudioDevice(std::function<uint32_t()> clock, bool capture)
    : AudioDevice(MixFormat()), clock_(std::move(clock)), capture_(capture), last_tick_(clock_()) {
  Mixer().SetSync([this] { Update(); });
}

ClockedAudioDevice::~ClockedAudioDevice() { Mixer().SetSync(nullptr); }

void ClockedAudioDevice::Update() {
  // Captured, ClearCapture and FramesMixed already hold this mutex when they call here, so it must
  // allow relocking by the same thread.
  std::lock_guard lock(Mixer().Mutex());
  const uint32_t now = clock_();
  const uint32_t elapsed = now - last_tick_;
  last_tick_ = now;
  // A clock set backwards is a new start, not four billion milliseconds.
  if (elapsed == 0 || elapsed > 0x7FFFFFFFu) return;
  const AudioFormat& out = OutputFormat();
  // The remainder carries fractions over: 1 ms at 22050 Hz gives 22 frames and leaves 50, so
  // twenty such updates give 441 frames, not 440.
  const uint64_t scaled = static_cast<uint64_t>(elapsed) * static_cast<uint64_t>(out.rate) + remainder_;
  uint64_t frames = scaled / 1000;
  remainder_ = scaled % 1000;
  frames_mixed_ += frames;

  const uint64_t max_mix = static_cast<uint64_t>(kMaxMixSeconds) * out.rate;
  if (frames > max_mix) {
    Mixer().Skip(static_cast<size_t>(frames - max_mix));
    frames = max_mix;
  }
  const size_t channels = static_cast<size_t>(out.channels);
  if (!capture_) {
    // Nothing is kept, but the voices still move through the mix in
    // bounded chunks so that looping and ending behave as heard.
    scratch_.resize(4096 * channels);
    while (frames > 0) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(frames, 4096));
      Mixer().Mix(scratch_.data(), n);
      frames -= n;
    }
    return;
  }
  const size_t old = captured_.size();
  captured_.resize(old + static_cast<size_t>(frames) * channels);
  Mixer().Mix(captured_.data() + old, static_cast<size_t>(frames));
  const size_t cap = static_cast<size_t>(kCaptureSeconds) * out.rate * channels;
  if (captured_.size() > cap) {
    // Cutting to half the cap, the newest 60 seconds, spares an erase on every later update.
    captured_.erase(captured_.begin(), captured_.begin() + static_cast<std::ptrdiff_t>(captured_.size() - cap / 2));
  }
}

std::vector<int16_t> ClockedAudioDevice::Captured() {
  std::lock_guard lock(Mixer().Mutex());
  Update();
  return captured_;
}

void ClockedAudioDevice::ClearCapture() {
  std::lock_guard lock(Mixer().Mutex());
  Update();
  captured_.clear();
}

uint64_t ClockedAudioDevice::FramesMixed() {
  std::lock_guard lock(Mixer().Mutex());
  Update();
  return frames_mixed_;
}

}  // namespace platform

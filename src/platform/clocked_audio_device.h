#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/audio.h"

namespace platform {

// A device without a sound card: the buffers play by a millisecond clock, and
// whatever would have been heard is mixed when anyone looks at a buffer (or
// at the capture). With capture on, the mix is kept in memory so that tests
// can read what the game played; without it the device is the silent
// stand-in for a machine that has no sound.
class ClockedAudioDevice : public AudioDevice {
 public:
  // The capture keeps at most this many seconds; older output is dropped.
  static constexpr int kCaptureSeconds = 120;
  // A clock jump longer than this is skipped rather than mixed.
  static constexpr int kMaxMixSeconds = 30;

  ClockedAudioDevice(std::function<uint32_t()> clock, bool capture);
  ~ClockedAudioDevice() override;

  bool Audible() const override { return false; }

  // Mixes up to the clock's present time.
  void Update();

  // Interleaved stereo 16-bit frames mixed since the last ClearCapture,
  // brought up to the clock first.
  std::vector<int16_t> Captured();
  void ClearCapture();
  // Frames of output produced (or skipped) since the device was made.
  uint64_t FramesMixed();

 private:
  std::function<uint32_t()> clock_;
  bool capture_;
  uint32_t last_tick_;
  uint64_t remainder_ = 0;  // ms * rate not yet turned into a whole frame
  uint64_t frames_mixed_ = 0;
  std::vector<int16_t> captured_;
  std::vector<int16_t> scratch_;
};

}  // namespace platform

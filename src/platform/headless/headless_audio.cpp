/*
 * Builds the clocked audio device with capture on, driven by the caller's clock.
 */
#include "platform/headless/headless_audio.h"

namespace platform {

std::unique_ptr<AudioDevice> CreateHeadlessAudioDevice(std::function<uint32_t()> clock) {
  return std::make_unique<ClockedAudioDevice>(std::move(clock), true);
}

}  // namespace platform

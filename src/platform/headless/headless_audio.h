#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio.h"
#include "platform/clocked_audio_device.h"

namespace platform {

// The headless backend's sound: mixed into memory by the given clock. The
// device is a ClockedAudioDevice with capture on, so a test can read what
// would have been heard.
std::unique_ptr<AudioDevice> CreateHeadlessAudioDevice(std::function<uint32_t()> clock);

}  // namespace platform

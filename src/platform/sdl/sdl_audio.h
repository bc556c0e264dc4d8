#pragma once

#include <memory>

#include "platform/audio.h"

namespace platform {

// Sound through SDL's audio callback. When SDL audio cannot be opened the
// result is a silent device whose buffers still play by the clock, so the
// game runs the same without a sound card.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

}  // namespace platform

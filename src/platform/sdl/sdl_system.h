#pragma once

#include <memory>

#include "platform/system.h"

namespace platform {

// The backend for a real desktop: an SDL2 window that fills the screen with
// the 640x480 picture scaled, its aspect kept.
std::unique_ptr<System> CreateSdlSystem();

}  // namespace platform

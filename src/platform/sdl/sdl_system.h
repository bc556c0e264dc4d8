#pragma once

#include <memory>

#include "platform/system.h"

namespace platform {

// The backend for a real desktop: an SDL2 window that fills the screen with
// the 640x480 picture scaled, its aspect kept.
std::unique_ptr<System> CreateSdlSystem();

// What the window shows, read back from SDL's renderer into out (RGB565, the
// window's picture size) once every present made so far has reached it.
// False when system is not this backend or no window is open.
bool ReadScreen(System& system, Surface* out);

}  // namespace platform

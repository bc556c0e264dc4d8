#pragma once

namespace engine {

// The size of the window, the back buffer and the display mode the game needs.
inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;

}  // namespace engine

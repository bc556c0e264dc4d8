#pragma once

// Pictures shaped like the game's: keyed sprites with the outline of a
// soldier or of an effect piece, full-screen keyed layers, plain pictures.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/surface.h"

namespace bench {

inline constexpr uint32_t kKey = 0x001F;

// Soldier (kind 0) or effect piece (kind 1) of size x size pixels on the key.
std::unique_ptr<platform::Surface> Sprite(int size, int kind);
// A window frame (kind 0: opaque border and ornaments round a see-through
// middle) or a battlefield layer (kind 1: trees and rocks scattered over the
// field), 640x480 on the key.
std::unique_ptr<platform::Surface> Overlay(int kind);
// A full picture without key pixels.
std::unique_ptr<platform::Surface> Picture();

// A copy of s for SDL, in its own memory, with the same pixels and key.
SDL_Surface* SdlCopy(const platform::Surface& s, bool keyed_rle);

// Where the i-th of n sprites of size goes: spread over the whole screen,
// always fully on it.
inline void SpritePlace(int i, int size, int* x, int* y) {
  *x = (i * 97) % (640 - size);
  *y = (i * 61 + (i / 7) * 13) % (480 - size);
}

}  // namespace bench

#pragma once

// Pictures as surfaces in the display's format (RGB565), and colour keys
// given as 0x00BBGGRR colours.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/surface.h"

namespace engine {

using SurfacePtr = std::unique_ptr<platform::Surface>;

// A new surface holding the picture at path (width and height 0: its own
// size), or null. Missing files go through the substitute and the prompts of
// LoadImageFile. The surface has no colour key.
SurfacePtr LoadBitmapSurface(std::string_view path, int width = 0, int height = 0);
// The same for a bitmap resource of the program, by number.
SurfacePtr LoadBitmapSurface(int resource, int width = 0, int height = 0);

// Stretches the bitmap's rectangle (x, y, w, h; 0 for w or h: the bitmap's
// size) over the whole surface, converting the pixel format. 0 on success,
// -1 without a surface or bitmap.
int CopyBitmapToSurface(platform::Surface* surface, const platform::Surface* bitmap, int x, int y, int w, int h);

// The surface's pixel value for a colour, or for -1 the value of its
// top-left pixel; -1 without a surface.
int64_t MatchSurfaceColor(const platform::Surface* surface, int64_t color);

// Sets the source colour key to the surface's value for the colour.
void SetSurfaceColorKey(platform::Surface* surface, int64_t color);

}  // namespace engine

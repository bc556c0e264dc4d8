#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

namespace engine {

// Dialog pictures are keyed on pure blue.
inline constexpr platform::ColorRef kDialogKeyColor = platform::Rgb(0, 0, 255);

// The picture every dialog control draws its cells from, loaded once when
// the main window is made. Null while not loaded: controls then draw nothing
// and the windows still work.
platform::Surface* DialogSkin();
// "%sMap\Dialog\d1.BMP" of the Data1 bitmap folder; 0 when it cannot be read.
int LoadDialogSkin();
void FreeDialogSkin();

// Copies a cell of the skin with its colour key into dst_rect of dst,
// stretched when the sizes differ. 0 without a skin.
int DrawSkinCell(platform::Surface& dst, const platform::Rect& cell, const platform::Rect& dst_rect);

}  // namespace engine

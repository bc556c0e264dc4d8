#pragma once

// One cell of an effect's picture onto the screen, clipped to the view.

#include "platform/geometry.h"

namespace platform {
class Surface;
}

namespace effects {

// Copies the cell (a rectangle of art) with its left top at screen (sx, sy),
// keyed, or mixed at three quarters when blended. The part outside view is
// cut from both sides; false when nothing of it lies inside.
bool DrawCell(platform::Surface& surface, const platform::Surface& art, const platform::Rect& cell, int sx, int sy,
              const platform::Rect& view, bool blended = false);

}  // namespace effects

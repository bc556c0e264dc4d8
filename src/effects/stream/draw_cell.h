#pragma once

// One cell of an effect picture placed on the screen, clipped to the
// battle's view.

#include "platform/geometry.h"

namespace platform {
class Surface;
}

namespace effects {

// Draws cell (a rectangle of art) with its left top at screen (x, y), cut to
// view: a keyed copy, or mixed at three quarters when blended. False when
// nothing of it lies in view.
bool DrawCell(platform::Surface* surface, const platform::Surface* art, const platform::Rect& cell, int x, int y,
              const platform::Rect& view, bool blended = false);

}  // namespace effects

#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

namespace effects {

// Mixes the cell (src_left, src_top, w x h) of art onto the surface at
// (x, y) with BlendThreeQuarters, clipped to view; 0 when nothing of it
// shows.
int BlendCellClipped(platform::Surface* surface, const platform::Surface* art, int src_left, int src_top, int w, int h,
                     int x, int y, const platform::Rect& view);

}  // namespace effects

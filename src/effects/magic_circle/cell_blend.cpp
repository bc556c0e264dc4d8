/*
 * Blends one cell of a picture onto a surface, cut to the view.
 */
#include "effects/magic_circle/cell_blend.h"

#include "engine/display/pixel_effects.h"

namespace effects {

int BlendCellClipped(platform::Surface* surface, const platform::Surface* art, int src_left, int src_top, int w, int h,
                     int x, int y, const platform::Rect& view) {
  if (!surface || !art || w <= 0 || h <= 0) return 0;
  const platform::Rect shown = platform::Intersect({x, y, x + w, y + h}, view);
  if (shown.Empty()) return 0;
  // The source shrinks with the clipping: a cell with src_left 64 drawn at x -10 in a view
  // starting at 0 is read from 74.
  const platform::Rect src{src_left + shown.left - x, src_top + shown.top - y, src_left + shown.right - x,
                           src_top + shown.bottom - y};
  engine::BlendThreeQuarters(*surface, *art, shown, src);
  return 1;
}

}  // namespace effects

/*
 * Draws one picture cell, cut to the view, by intersecting on the screen and carrying the cut back
 * to the picture.
 */
#include "effects/pieces/cell_draw.h"

#include "engine/display/pixel_effects.h"
#include "platform/surface.h"

namespace effects {

bool DrawCell(platform::Surface& surface, const platform::Surface& art, const platform::Rect& cell, int sx, int sy,
              const platform::Rect& view, bool blended) {
  if (cell.Empty()) return false;
  const platform::Rect dst{sx, sy, sx + cell.Width(), sy + cell.Height()};
  const platform::Rect shown = platform::Intersect(dst, view);
  if (shown.Empty()) return false;
  // Screen offsets become picture offsets: a cell at left 64 drawn at sx -10 in a view starting at
  // 0 is read from 64 + 0 + 10 = 74.
  const platform::Rect src{cell.left + shown.left - sx, cell.top + shown.top - sy, cell.left + shown.right - sx,
                           cell.top + shown.bottom - sy};
  if (blended)
    engine::BlendThreeQuarters(surface, art, shown, src);
  else
    platform::Blit(surface, shown.left, shown.top, art, src, platform::kBlitColorKey);
  return true;
}

}  // namespace effects

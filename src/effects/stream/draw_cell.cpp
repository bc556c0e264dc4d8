/*
 * Clips a picture cell to the view and copies what remains, keyed or blended; a missing surface or
 * picture draws nothing.
 */
#include "effects/stream/draw_cell.h"

#include "engine/display/pixel_effects.h"
#include "platform/surface.h"

namespace effects {

bool DrawCell(platform::Surface* surface, const platform::Surface* art, const platform::Rect& cell, int x, int y,
              const platform::Rect& view, bool blended) {
  if (!surface || !art || cell.Empty()) return false;
  const platform::Rect dst{x, y, x + cell.Width(), y + cell.Height()};
  const platform::Rect shown = platform::Intersect(dst, view);
  if (shown.Empty()) return false;
  // Moves the visible part back into the picture: a cell at left 64 drawn at x -10 in a view from
  // 0 is read from 74.
  const platform::Rect src = shown.Offset(cell.left - x, cell.top - y);
  if (blended)
    engine::BlendThreeQuarters(*surface, *art, shown, src);
  else
    platform::Blit(*surface, shown.left, shown.top, *art, src, platform::kBlitColorKey);
  return true;
}

}  // namespace effects

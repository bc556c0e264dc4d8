/*
 * Clips a cell against a rectangle and draws what is left, returning 1 or 0 so that callers can
 * tell whether it was seen; the pointer form checks for null and hands over to the reference form.
 */
#include "effects/pieces/clipped_cell.h"

#include "engine/display/pixel_effects.h"
#include "platform/surface.h"

namespace effects {

int DrawClippedCell(platform::Surface& dst, const platform::Surface& art, const platform::Rect& cell, int x, int y,
                    const platform::Rect& clip, bool blended) {
  if (cell.Empty()) return 0;
  const platform::Rect shown = platform::Intersect(platform::MakeRect(x, y, cell.Width(), cell.Height()), clip);
  if (shown.Empty()) return 0;
  // Both rectangles keep the same size, so nothing is stretched: a 40 px cell at x 620 with clip
  // right 640 reads only its first 20 columns.
  const platform::Rect src{cell.left + shown.left - x, cell.top + shown.top - y, cell.left + shown.right - x,
                           cell.top + shown.bottom - y};
  if (blended)
    engine::BlendThreeQuarters(dst, art, shown, src);
  else
    platform::Blit(dst, shown.left, shown.top, art, src, platform::kBlitColorKey);
  return 1;
}

int DrawClippedCell(platform::Surface* dst, const platform::Surface* art, const platform::Rect& cell, int x, int y,
                    const platform::Rect& clip, bool blended) {
  return dst && art ? DrawClippedCell(*dst, *art, cell, x, y, clip, blended) : 0;
}

}  // namespace effects

#include "effects/pieces/clipped_cell.h"

#include "effects/pieces/projection.h"
#include "engine/display/pixel_effects.h"
#include "platform/surface.h"

namespace effects {

bool DrawClippedCell(platform::Surface* surface, const platform::Surface* art, const platform::Rect& cell, int x, int y,
                     const battle::BattleScene& battle, CellDraw how) {
  if (!surface || !art || cell.Empty()) return false;
  const platform::Rect dst{x, y, x + cell.right - cell.left, y + cell.bottom - cell.top};
  const platform::Rect shown = platform::Intersect(dst, ViewRect(battle));
  if (shown.Empty()) return false;
  const platform::Rect src{cell.left + shown.left - x, cell.top + shown.top - y, cell.left + shown.right - x,
                           cell.top + shown.bottom - y};
  if (how == CellDraw::kBlended)
    engine::BlendThreeQuarters(*surface, *art, shown, src);
  else
    platform::Blit(*surface, shown.left, shown.top, *art, src, platform::kBlitColorKey);
  return true;
}

}  // namespace effects

#pragma once

// A cell of a sheet of equal cells, and one drawn where the battle's view
// shows it: the families' short form of DrawClippedCell, which takes missing
// pictures and surfaces as nothing to draw.

#include "effects/pieces/clipped_cell.h"
#include "effects/pieces/projection.h"
#include "platform/geometry.h"

namespace effects {

// Cell (column, row) of a sheet of cells cell_width x cell_height.
inline platform::Rect SheetCell(int column, int row, int cell_width, int cell_height) {
  return {column * cell_width, row * cell_height, (column + 1) * cell_width, (row + 1) * cell_height};
}

// The cell with its left top at screen (x, y), cut to the view; 0 when
// nothing of it shows or there is no picture.
inline int DrawViewCell(platform::Surface* surface, const platform::Surface* art, const platform::Rect& cell, int x,
                        int y, const battle::BattleScene& battle, bool blended) {
  if (!surface || !art) return 0;
  return DrawClippedCell(*surface, *art, cell, x, y, ViewRect(battle), blended);
}

}  // namespace effects

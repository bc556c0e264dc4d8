#pragma once

// One cell of an effect's picture put on the screen and cut to the battle's
// view, keyed or mixed at three quarters.

#include "platform/geometry.h"

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects {

enum class CellDraw { kKeyed, kBlended };

// Draws cell (the source rectangle, in the picture) with its left top at
// screen (x, y), clipped to the view. False when nothing of it shows or
// there is no picture.
bool DrawClippedCell(platform::Surface* surface, const platform::Surface* art, const platform::Rect& cell, int x, int y,
                     const battle::BattleScene& battle, CellDraw how);

// Cell (column, row) of a sheet of cells cell_width x cell_height.
inline platform::Rect SheetCell(int column, int row, int cell_width, int cell_height) {
  return {column * cell_width, row * cell_height, (column + 1) * cell_width, (row + 1) * cell_height};
}

}  // namespace effects

#pragma once

// The battle calls an effect's DrawRow and ApplyRow only for depth rows where
// either army has soldiers. A part that belongs to a row the battle skips
// goes with the next row it visits (so it still stands behind the rows in
// front of it), and a part for the front of row 29 with the nearest row it
// visits; otherwise it would never be drawn nor strike.

#include "battle/field/battle_scene.h"

namespace effects {

inline bool RowVisited(const battle::BattleScene& battle, int row) {
  return battle.rowCountA[row] > 0 || battle.rowCountB[row] > 0;
}

// The nearest row the battle visits (29 when it visits none).
inline int FrontRow(const battle::BattleScene& battle) {
  for (int r = battle::kDepthRows - 1; r >= 0; --r)
    if (RowVisited(battle, r)) return r;
  return battle::kDepthRows - 1;
}

// The row in whose call a part of row `row` is drawn and acts.
inline int VisitedRowFor(const battle::BattleScene& battle, int row) {
  for (int r = row < 0 ? 0 : row; r < battle::kDepthRows; ++r)
    if (RowVisited(battle, r)) return r;
  return FrontRow(battle);
}

}  // namespace effects

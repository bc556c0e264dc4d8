/*
 * Searches from a row towards the front, then back: with soldiers only in rows 3 and 9, row 5
 * gives 9 and row 12 gives 3.
 */
#include "effects/pieces/called_row.h"

#include "battle/field/battle_scene.h"

namespace effects {

int CalledRow(const battle::BattleScene& battle, int row) {
  auto held = [&battle](int r) { return battle.rowCountA[r] > 0 || battle.rowCountB[r] > 0; };
  if (row < 0) row = 0;
  for (int r = row; r < battle::kDepthRows; ++r)
    if (held(r)) return r;
  for (int r = (row < battle::kDepthRows ? row : battle::kDepthRows) - 1; r >= 0; --r)
    if (held(r)) return r;
  return row;
}

}  // namespace effects

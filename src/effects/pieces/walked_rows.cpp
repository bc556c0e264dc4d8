/*
 * Searches backwards first, then forwards: with soldiers only in rows 3 and 9, row 5 gives 3 and
 * row 1 also gives 3.
 */
#include "effects/pieces/walked_rows.h"

#include "battle/field/battle_scene.h"

namespace effects {
namespace {

bool Walked(const battle::BattleScene& battle, int r) { return battle.rowCountA[r] > 0 || battle.rowCountB[r] > 0; }

}  // namespace

int WalkedRowFor(const battle::BattleScene& battle, int row) {
  // Rows off the field come back unchanged, which also keeps the count arrays from being read out
  // of bounds.
  if (row < 0 || row >= battle::kDepthRows) return row;
  for (int r = row; r >= 0; --r)
    if (Walked(battle, r)) return r;
  for (int r = row + 1; r < battle::kDepthRows; ++r)
    if (Walked(battle, r)) return r;
  return row;
}

}  // namespace effects

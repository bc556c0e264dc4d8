/*
 * Picks the army a move acts on and strikes its soldiers by chance. StrikeRows calls StrikeRow for
 * each row on the field, and that one rolls separately for each standing soldier within the x
 * range.
 */
#include "effects/pieces/strike.h"

#include <algorithm>

#include "engine/random.h"

namespace effects {

AffectedArmy AffectedArmyOf(battle::BattleScene& battle) {
  if (battle.affectedSide == battle.opponentKingdom) return {battle.soldiersB, battle.rowCountB, &battle.unitsB, false};
  return {battle.soldiersA, battle.rowCountA, &battle.unitsA, true};
}

bool IsMirrored(const battle::BattleScene& battle) { return battle.affectedSide == battle.playerKingdom; }

bool StrikeRoll(const battle::Soldier& soldier, int threshold) {
  // Morale 80 and guard 2 give 80 / 20 + 2 = 6, so Random(6) must come out below the threshold;
  // the floor of 1 keeps the argument positive.
  const int f = std::max(1, soldier.morale / 20 + soldier.guard);
  return engine::Random(f) < threshold;
}

int StrikeRow(battle::BattleScene& battle, int row, int left, int right, int threshold, int state, int tint) {
  if (row < 0 || row >= battle::kDepthRows) return 0;
  AffectedArmy army = AffectedArmyOf(battle);
  if (army.rowCount[row] == 0) return 0;
  int struck = 0;
  for (battle::Soldier& s : army.rows[row]) {
    if (s.state != battle::kSoldierStanding || s.x < left || s.x > right) continue;
    // The roll comes after the state and range tests, so soldiers out of reach use up no random
    // numbers.
    if (!StrikeRoll(s, threshold)) continue;
    battle.SetSoldierState(&s, state);
    if (tint == 0 || tint == 1) s.tinted = tint;
    ++struck;
  }
  return struck;
}

int StrikeRows(battle::BattleScene& battle, int first, int last, int left, int right, int threshold, int state,
               int tint) {
  int struck = 0;
  for (int r = std::max(first, 0); r <= std::min(last, battle::kDepthRows - 1); ++r)
    struck += StrikeRow(battle, r, left, right, threshold, state, tint);
  return struck;
}

}  // namespace effects

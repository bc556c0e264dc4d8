#pragma once

// The army a move acts on, whether its effect is mirrored, and the strike
// rule by which effects fling, blow up and stun soldiers.

#include "battle/field/battle_scene.h"

namespace effects {

struct AffectedArmy {
  battle::Soldier (*rows)[battle::kRowPlaces];  // [kDepthRows][kRowPlaces]
  int* rowCount;                                 // [kDepthRows]
  battle::BattleArmy* units;                     // its units and generals
  bool armyA;                                    // the player's army
};

// Army B when affectedSide is the opponent's kingdom, else army A.
AffectedArmy AffectedArmyOf(battle::BattleScene& battle);
// An effect on the player's army (A, on the right) runs mirrored.
bool IsMirrored(const battle::BattleScene& battle);

// One draw of the rule for a standing soldier: Random(morale / 20 + guard,
// at least 1) below threshold.
bool StrikeRoll(const battle::Soldier& soldier, int threshold);

// The rule over one depth row of the affected army: each standing soldier
// whose x lies in [left, right] (inclusive) that the roll strikes gets state
// (6 flung, 7 blown up, 8 stunned) through SetSoldierState, and tinted when
// tint is 0 or 1. A row whose count is 0 is not examined. The number struck.
int StrikeRow(battle::BattleScene& battle, int row, int left, int right, int threshold, int state, int tint = -1);
// StrikeRow over the rows first..last (inclusive) in that order; rows off
// the field are skipped. The number struck.
int StrikeRows(battle::BattleScene& battle, int first, int last, int left, int right, int threshold, int state,
               int tint = -1);

}  // namespace effects

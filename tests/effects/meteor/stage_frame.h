#pragma once

// Drives an effect one frame as the field battle does.

#include "art_folder.h"
#include "battle/field/battle_scene.h"
#include "battle/move_effect.h"

namespace effects_test {

// One frame as the field battle drives it: only rows where either army has
// soldiers are called. Tick's result.
inline int StageFrame(battle::SpecialMoveEffect& e, battle::BattleScene& battle, platform::Surface* back) {
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (battle.rowCountA[r] <= 0 && battle.rowCountB[r] <= 0) continue;
    e.DrawRow(back, r);
    e.ApplyRow(r, &battle);
  }
  return e.Tick();
}

}  // namespace effects_test

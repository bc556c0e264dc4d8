#pragma once

// The revive spell: new soldiers join the affected army in its empty
// places, up to a limit, under the rings of the guard spell, blinking
// darkened.

#include "effects/effect_table.h"
#include "effects/magic_circle/circle_spell.h"

namespace effects {

class ReviveEffect : public CircleSpellEffect {
 public:
  // level 3, 5 or 8: the circles, and how many may come back.
  explicit ReviveEffect(int level);

  int Init(battle::BattleScene* battle) override;
  int ApplyRow(int row, battle::BattleScene* battle) override;

  // Soldiers placed by Init.
  int added() const { return added_; }
  bool applyCalled() const { return applyCalled_ != 0; }

 protected:
  int MostSparkles() const override { return 4; }

 private:
  void AddSoldiers();

  int added_ = 0;
  int applyCalled_ = 0;
};

battle::SpecialMoveEffect* MakeReviveEffect(const MoveBinding& binding);

}  // namespace effects

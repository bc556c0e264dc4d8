#pragma once

// The guard spell: every standing soldier of the affected army is
// strengthened against special moves once, under turning rings and rising
// sparkles, blinking brightened.

#include "effects/effect_table.h"
#include "effects/magic_circle/circle_spell.h"

namespace effects {

class MagicCircleEffect : public CircleSpellEffect {
 public:
  // level 3, 5 or 8: the circles; the tier 1, 2 or 3 follows from it.
  explicit MagicCircleEffect(int level);

  int Init(battle::BattleScene* battle) override;

  int tier() const { return tier_; }
  int applied() const { return applied_; }

 protected:
  int MostSparkles() const override { return 8; }

 private:
  int tier_;
};

battle::SpecialMoveEffect* MakeMagicCircleEffect(const MoveBinding& binding);

}  // namespace effects

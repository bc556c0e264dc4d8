#pragma once

// Dark shapes rise from the lower half of the field and leave it at the top
// while the affected general and his soldiers lose heart: morale falls by 15
// a tier, once, the general's only for this battle.

#include "effects/effect_table.h"
#include "effects/portrait_spell/swarm_portrait.h"

namespace effects {

class CurseEffect : public SwarmPortraitEffect {
 public:
  explicit CurseEffect(int tier) : SwarmPortraitEffect(4, tier, PiecesOfTier(tier)) {}

  int Init(battle::BattleScene* battle) override;
  int Release() override;

  EffectSound sound13, sound16;

 protected:
  // Few at a time: at most 4 new pieces a Tick, each at a chance of 1 in 7.
  void FillPlace(int place, int* created) override;
  void Apply() override;
};

battle::SpecialMoveEffect* MakeCurseEffect(const MoveBinding& binding);

}  // namespace effects

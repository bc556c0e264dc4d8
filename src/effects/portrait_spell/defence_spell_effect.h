#pragma once

// Motes of light gather on the portrait while the affected army's soldiers
// grow stronger: attack and guard rise by 3 a tier, once.

#include "effects/effect_table.h"
#include "effects/portrait_spell/swarm_portrait.h"

namespace effects {

class DefenceSpellEffect : public SwarmPortraitEffect {
 public:
  explicit DefenceSpellEffect(int tier) : SwarmPortraitEffect(1, tier, PiecesOfTier(tier)) {}

  int Init(battle::BattleScene* battle) override;
  int Release() override;

  EffectSound sound;

 protected:
  void Apply() override;
};

battle::SpecialMoveEffect* MakeDefenceSpellEffect(const MoveBinding& binding);

}  // namespace effects

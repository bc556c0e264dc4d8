#pragma once

// Runes gather on the portrait while the affected army's guard against
// special moves rises: by 10 a tier, or by 200 for the strong seal, once.

#include "effects/effect_table.h"
#include "effects/portrait_spell/swarm_portrait.h"

namespace effects {

class SealEffect : public SwarmPortraitEffect {
 public:
  // flag 1: the strong seal (tier 4).
  SealEffect(int tier, int flag);

  int Init(battle::BattleScene* battle) override;
  int Release() override;

  int flag;
  EffectSound sound12, sound17;

 protected:
  std::unique_ptr<HomingPiece> NewPiece() override;
  void Apply() override;
};

battle::SpecialMoveEffect* MakeSealEffect(const MoveBinding& binding);

}  // namespace effects

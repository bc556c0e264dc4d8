#pragma once

// Strength: sparkles over the field and bursts on the ground among the
// affected army, whose standing soldiers gain attack once, at the start.

#include <memory>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"
#include "effects/shower/shower_piece.h"

namespace effects::shower {

class StrengthShowerEffect : public battle::SpecialMoveEffect {
 public:
  // pieces 32, 64 or 128; bursts 4, 8 or 12 (the tier is bursts / 4).
  StrengthShowerEffect(int pieces, int bursts);

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  std::unique_ptr<ShowerPiece> pieces[128];
  std::unique_ptr<GroundBurst> bursts[12];
  EffectArt pieceArt, burstArt;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  uint32_t startTick = 0;
  int pieceCount;
  int burstCount;
  int tier;
  int applied = 0;
  EffectSound sound07;

 private:
  void Raise();
};

battle::SpecialMoveEffect* MakeStrengthShowerEffect(const MoveBinding& binding);

}  // namespace effects::shower

#pragma once

// The reaper: red-tinted army, rising sparkles and ground bursts; standing
// soldiers are stunned at random, more readily early on, and the stunned
// ones flicker.

#include <memory>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"
#include "effects/shower/shower_piece.h"

namespace effects::shower {

class ReaperShowerEffect : public battle::SpecialMoveEffect {
 public:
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
  uint32_t lastFlicker = 0;
  int pieceCount = 64;
  int burstCount = 8;
  EffectSound sound10, sound13, sound16;

 private:
  void TintArmy();
  void Flicker();
  bool tinted_ = false;  // the battle's tinted sheets are ours to free
};

battle::SpecialMoveEffect* MakeReaperShowerEffect(const MoveBinding& binding);

}  // namespace effects::shower

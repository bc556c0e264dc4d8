#pragma once

// A prayer: sparkles over the field for about four seconds while the
// affected army's general regains morale lost in this war, and his standing
// soldiers with him.

#include <memory>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"
#include "effects/shower/shower_piece.h"

namespace effects::shower {

class PrayerShowerEffect : public battle::SpecialMoveEffect {
 public:
  // tier 1..3: 32, 64 or 128 pieces; a raise of 15, 30 or 45.
  explicit PrayerShowerEffect(int tier);

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  std::unique_ptr<ShowerPiece> pieces[128];
  EffectArt art;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  uint32_t startTick = 0;
  int pieceCount;
  int tier;
  EffectSound sound15;

 private:
  void RaiseMorale();
};

battle::SpecialMoveEffect* MakePrayerShowerEffect(const MoveBinding& binding);

}  // namespace effects::shower

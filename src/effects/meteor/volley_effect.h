/*
 * Owns the strips and the figures that borrow them: Init loads the art, Tick fills the slots, and
 * Release empties both.
 */
#pragma once

// Eight figures launched 200 ms apart, each diving onto the affected army.

#include <cstdint>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/meteor/volley_piece.h"
#include "effects/pieces/effect_art.h"

namespace effects {

class VolleyEffect : public battle::SpecialMoveEffect {
 public:
  static constexpr int kMaxVolleys = 8;

  VolleyEffect() = default;
  ~VolleyEffect() override;

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  EffectArt trailArt;
  EffectArt figureArt;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  // Owned; filled in launch order, and a finished figure keeps its slot until Release or
  // destruction.
  VolleyPiece* volleys[kMaxVolleys] = {};
  // Must not exceed kMaxVolleys, as it bounds the index into volleys.
  int maxCount = kMaxVolleys;
  int launched = 0;
  uint32_t lastLaunch = 0;

 private:
  void DeleteVolleys();
};

battle::SpecialMoveEffect* MakeVolleyEffect(const MoveBinding& binding);

}  // namespace effects

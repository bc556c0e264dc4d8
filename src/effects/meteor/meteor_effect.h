#pragma once

// One or three meteors dropped onto the affected army 200 ms apart; the view
// shakes while any of them bounces.

#include <cstdint>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/meteor/meteor_piece.h"
#include "effects/pieces/effect_art.h"

namespace effects {

class MeteorEffect : public battle::SpecialMoveEffect {
 public:
  static constexpr int kMaxMeteors = 3;

  MeteorEffect(int variant, int count);
  ~MeteorEffect() override;

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  // Also puts the view's offset back, whatever the shake left in it.
  int Release() override;

  EffectArt meteorArt;
  EffectArt pieceArt;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  MeteorPiece* meteors[kMaxMeteors] = {};
  int count = 1;
  int launched = 0;
  int variant = 0;
  uint32_t lastLaunch = 0;
  uint32_t lastShake = 0;
  int savedOffsetY = 0;
  int shake = 0;

 private:
  void DeleteMeteors();
  bool ready_ = false;  // Init succeeded and Release has not run
};

// The family's maker: arg the variant, arg2 the count.
battle::SpecialMoveEffect* MakeMeteorEffect(const MoveBinding& binding);

}  // namespace effects

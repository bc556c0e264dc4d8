#pragma once

// The portrait with sparks that spring out of its middle and fly outwards
// across the field; while it zooms and early in its hold the affected army
// is stunned, its struck soldiers drawn in blue.

#include <cstdint>
#include <memory>

#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"
#include "effects/portrait/homing_piece.h"
#include "effects/portrait/portrait_effect.h"

namespace effects {

class ScatterEffect : public PortraitEffect {
 public:
  static constexpr int kPlaces = 128;

  explicit ScatterEffect(int tier);

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  std::unique_ptr<ScatterPiece> pieces[kPlaces];
  int pieceCount;
  EffectArt art;
  engine::SurfacePtr mirroredArt;
  int strikeFactor = 0;
  EffectSound sound;
  uint32_t lastStrike = 0;

 private:
  void SpawnPiece(int place);
};

battle::SpecialMoveEffect* MakeScatterEffect(const MoveBinding& binding);

}  // namespace effects

#pragma once

// A large charging figure that sweeps across the whole screen towards the
// affected army, in front of every row: a diagonal column of copies from the
// middle of the field to its top, leaving trail pieces and rising smoke. The
// soldiers it has passed may be flung back and are shown darkened.

#include <cstdint>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"

namespace effects {

class TrailPiece;
struct SmokePuff;

class ChargeEffect : public battle::SpecialMoveEffect {
 public:
  static constexpr int kPlaces = 20;

  // variant 0 or 1: which figure charges.
  explicit ChargeEffect(int variant);
  ~ChargeEffect() override;

  int Init(battle::BattleScene* battle) override;
  // Both only for the front row, so that the whole effect lies in front
  // of every soldier.
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  // Row 29, or the deepest row either army mans when row 29 is empty.
  int Release() override;

  // 1 the figure charges, 3 it has left and the trail plays out.
  int state = 0;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  EffectArt trailArt;
  EffectArt smokeArt;
  EffectArt figureArt;  // three frames stacked
  int figureWidth = 0;
  int figureHeight = 0;
  int figureY = 0;  // screen y of the lowest copy's bottom edge
  int figureX = 0;  // screen x of the leading edge
  int variant = 0;
  int frame = 0;
  uint32_t stepTick = 0;
  TrailPiece* trails[kPlaces] = {};
  SmokePuff* smokes[kPlaces] = {};
  EffectSound rushSound;
  EffectSound stampSound;

 private:
  void StepPieces();
  void Spawn();
  void DrawFigure(platform::Surface& surface) const;
  void DeletePieces();
};

battle::SpecialMoveEffect* MakeChargeEffect(const MoveBinding& binding);

}  // namespace effects

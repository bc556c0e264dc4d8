#pragma once

// A dragon descends over the field, the battlefield flashes red, then six
// lines of fire run in an arrow; the dragon leaves once the middle line has
// stopped.

#include "effects/effect_table.h"
#include "effects/wave/dragon_figure.h"
#include "effects/wave/wave_effect.h"
#include "engine/picture/bitmap_surface.h"

namespace effects {

class DragonWaveEffect : public WaveEffect {
 public:
  static constexpr int kFadeSteps = 16;
  static constexpr int kMiddleRow = 14;

  DragonWaveEffect();
  ~DragonWaveEffect() override;

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int Release() override;

  EffectArt figureArt;
  // The red copy the battle shows while it flashes; while it does, the
  // battle's own picture waits in savedBattlefield and goes back after.
  engine::SurfacePtr ownBattlefield;
  engine::SurfacePtr savedBattlefield;
  int phase = 0;  // 1 start, 2 descending, 3 and on: the flash and the lines
  DragonFigure* figure = nullptr;
  int fadeStep = 0;
  EffectSound sound05;

 private:
  // Puts the battle's own picture back when the red copy stands in for it.
  void RestoreBattlefield();
};

battle::SpecialMoveEffect* MakeDragonWaveEffect(const MoveBinding& binding);

}  // namespace effects

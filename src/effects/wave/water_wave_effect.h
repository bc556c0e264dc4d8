#pragma once

// Lines of water.

#include "effects/effect_table.h"
#include "effects/wave/wave_effect.h"

namespace effects {

class WaterWaveEffect : public WaveEffect {
 public:
  // tier 1 one line, 2 a wedge of three, 3 an arrow of six.
  explicit WaterWaveEffect(int tier);

  int Init(battle::BattleScene* battle) override;
  int Release() override;

  EffectSound sound08;
};

const WavePlan& WaterWavePlan(int tier);

battle::SpecialMoveEffect* MakeWaterWaveEffect(const MoveBinding& binding);

}  // namespace effects

#pragma once

// Lines of fire; the affected army is drawn from darkened sheets while they
// burn.

#include "effects/effect_table.h"
#include "effects/wave/wave_effect.h"

namespace effects {

class FlameWaveEffect : public WaveEffect {
 public:
  // tier 1 one line, 2 a wedge of three, 3 an arrow of six, 4 the arrow with
  // every line from the start.
  explicit FlameWaveEffect(int tier);

  int Init(battle::BattleScene* battle) override;
  int Release() override;

  EffectSound sound05;
  EffectSound sound02;

 private:
  bool tinted_ = false;  // the battle's tinted sheets are ours to free
};

// The plan of a tier.
const WavePlan& FlameWavePlan(int tier);

battle::SpecialMoveEffect* MakeFlameWaveEffect(const MoveBinding& binding);

}  // namespace effects

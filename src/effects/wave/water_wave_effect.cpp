/*
 * Chooses a plan by tier and adds one sound to the base wave, opened after the base Init succeeds
 * and closed in Release.
 */
#include "effects/wave/water_wave_effect.h"

namespace effects {

const WavePlan& WaterWavePlan(int tier) {
  switch (tier) {
    case 1: return kOneLinePlan;
    case 2: return kWaterWedgePlan;
    // Tier 3 and any unlisted tier end up here.
    default: return kArrowPlan;
  }
}

WaterWaveEffect::WaterWaveEffect(int tier) : WaveEffect(1, WaterWavePlan(tier)) {}

int WaterWaveEffect::Init(battle::BattleScene* battle_) {
  if (!WaveEffect::Init(battle_)) return 0;
  if (sound08.Open("08")) sound08.Play(true);
  return 1;
}

int WaterWaveEffect::Release() {
  WaveEffect::Release();
  sound08.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeWaterWaveEffect(const MoveBinding& binding) {
  return new WaterWaveEffect(binding.tier);
}

}  // namespace effects

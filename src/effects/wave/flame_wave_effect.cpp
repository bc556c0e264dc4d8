/*
 * Chooses a plan by tier and adds two sounds and the battle's tinted sheets to what the base loads
 * and runs.
 */
#include "effects/wave/flame_wave_effect.h"

#include "battle/field/battle_scene.h"

namespace effects {

const WavePlan& FlameWavePlan(int tier) {
  switch (tier) {
    case 1: return kOneLinePlan;
    case 2: return kFlameWedgePlan;
    case 4: return kLongArrowPlan;
    // Tier 3 and any unlisted tier end up here.
    default: return kArrowPlan;
  }
}

FlameWaveEffect::FlameWaveEffect(int tier) : WaveEffect(0, FlameWavePlan(tier)) {}

int FlameWaveEffect::Init(battle::BattleScene* battle_) {
  if (!WaveEffect::Init(battle_)) return 0;
  if (sound05.slot() < 0 && sound05.Open("05")) sound05.Play(true);
  if (sound02.slot() < 0 && sound02.Open("02")) sound02.Play(true);
  battle->MakeTintedSheets(mirror);
  tinted_ = true;
  return 1;
}

int FlameWaveEffect::Release() {
  WaveEffect::Release();
  sound05.Close();
  sound02.Close();
  // Frees the sheets only if Init made them; clearing the flag keeps a second Release from freeing
  // them again.
  if (tinted_ && battle) battle->FreeTintedSheets();
  tinted_ = false;
  return 1;
}

battle::SpecialMoveEffect* MakeFlameWaveEffect(const MoveBinding& binding) {
  return new FlameWaveEffect(binding.tier);
}

}  // namespace effects

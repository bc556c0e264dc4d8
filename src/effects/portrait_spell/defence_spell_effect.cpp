/*
 * Adds one sound and a single rise of attack and guard to the portrait swarm, whose ApplyRow calls
 * Apply once.
 */
#include "effects/portrait_spell/defence_spell_effect.h"

namespace effects {

int DefenceSpellEffect::Init(battle::BattleScene* battle_) {
  if (!InitSwarm(battle_, "21d")) return 0;
  sound.Open("12");
  sound.Play(true);
  return 1;
}

void DefenceSpellEffect::Apply() {
  // Tier 2 adds 6 to each, on top of what a soldier already has.
  const int rise = 3 * tier;
  ForEachStanding(*battle, [rise](battle::Soldier& s) {
    s.attack += rise;
    s.guard += rise;
  });
}

int DefenceSpellEffect::Release() {
  SwarmPortraitEffect::Release();
  sound.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeDefenceSpellEffect(const MoveBinding& binding) {
  return new DefenceSpellEffect(binding.tier);
}

}  // namespace effects

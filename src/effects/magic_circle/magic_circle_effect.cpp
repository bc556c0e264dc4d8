/*
 * Raises the guard of the affected army's standing soldiers in Init, a single time, and then
 * brightens them. Begin must succeed first, because it stores the battle_ that the later steps
 * read.
 */
#include "effects/magic_circle/magic_circle_effect.h"

#include <new>

#include "battle/field/battle_scene.h"
#include "effects/pieces/army_tint.h"
#include "effects/pieces/strike.h"

namespace effects {

// Any level gives a tier from 1 to 3; level 5 gives tier 2, which adds 6 to guard.
MagicCircleEffect::MagicCircleEffect(int level) : CircleSpellEffect(level), tier_(level <= 4 ? 1 : level > 7 ? 3 : 2) {}

int MagicCircleEffect::Init(battle::BattleScene* battle) {
  if (!Begin(battle, "21", "05b")) return 0;
  AffectedArmy army = AffectedArmyOf(*battle_);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r])
      if (s.state == battle::kSoldierStanding) s.guard += 3 * tier_;
  }
  applied_ = 1;
  if (MakeArmyTint(*battle_, SheetTint::kBrighten)) MarkStanding(*battle_, 1);
  static const char* const kSounds[] = {"17", "15"};
  OpenSounds(kSounds, 2);
  return 1;
}

battle::SpecialMoveEffect* MakeMagicCircleEffect(const MoveBinding& binding) {
  return new (std::nothrow) MagicCircleEffect(binding.arg);
}

}  // namespace effects

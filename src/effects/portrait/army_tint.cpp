/*
 * Makes recoloured copies of an army's sheets and switches the battle to them once all five exist,
 * with standing soldiers reset so that each turns coloured by its own flag later.
 */
#include "effects/portrait/army_tint.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/army_tint.h"
#include "engine/display/pixel_effects.h"
#include "platform/surface.h"

namespace effects {

bool TintArmy(battle::BattleScene& battle, bool armyA, unsigned flags) {
  const int made = CopyTintedSheets(battle, armyA, [flags](platform::Surface& sheet) {
    engine::FilterChannels(sheet, sheet.Bounds(), flags, 0);
  });
  // With fewer than five copies the soldiers' flags stay untouched.
  if (made < 5) return false;
  battle.tintedInUse = 1;
  UntintStanding(battle, armyA);
  return true;
}

void ClearTints(battle::BattleScene& battle) { battle.FreeTintedSheets(); }

void UntintStanding(battle::BattleScene& battle, bool armyA) { MarkStanding(battle, armyA, 0); }

}  // namespace effects

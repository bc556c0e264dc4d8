#pragma once

// The affected army drawn from changed copies of its soldier sheets: the
// battle's tinted sheets, made by an effect and given up at its Release.

#include <functional>

#include "battle/field/battle_scene.h"

namespace effects {

enum class SheetTint {
  kBrighten,  // each channel doubled
  kDarken,    // each channel halved
  kRed,       // green and blue taken out
};

// Frees all ten tinted sheets, then copies an army's soldier sheets (armyA:
// the player's) into its tinted slots, each copy changed by change and keyed
// black. A missing sheet or a copy that cannot be made stops there: its slot
// and the later ones stay empty, and the battle draws those sizes from the
// plain sheets. tintedInUse is left 0. The number of sheets made, 0..5.
int CopyTintedSheets(battle::BattleScene& battle, bool armyA, const std::function<void(platform::Surface&)>& change);

// Frees all ten tinted sheets, then makes the affected army's five from its
// soldier sheets and sets tintedInUse. When a sheet is missing or a copy
// cannot be made, no tinted sheet is left and tintedInUse stays 0; false.
bool MakeArmyTint(battle::BattleScene& battle, SheetTint tint);

// Sets tinted of every standing soldier of an army.
void MarkStanding(battle::BattleScene& battle, bool armyA, int tinted);
// Sets tinted of every standing soldier of the affected army.
void MarkStanding(battle::BattleScene& battle, int tinted);
// Flips tinted of every standing soldier of the affected army.
void ToggleStanding(battle::BattleScene& battle);

}  // namespace effects

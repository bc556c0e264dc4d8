#pragma once

// The affected army drawn from changed copies of its soldier sheets: the
// battle's tinted sheets, made by an effect and given up at its Release.

#include "battle/field/battle_scene.h"

namespace effects {

enum class SheetTint {
  kBrighten,  // each channel doubled
  kDarken,    // each channel halved
  kRed,       // green and blue taken out
};

// Frees all ten tinted sheets, then makes the affected army's five from its
// soldier sheets and sets tintedInUse. When a sheet is missing or a copy
// cannot be made, no tinted sheet is left and tintedInUse stays 0; false.
bool MakeArmyTint(battle::BattleScene& battle, SheetTint tint);

// Sets tinted of every standing soldier of the affected army.
void MarkStanding(battle::BattleScene& battle, int tinted);
// Flips tinted of every standing soldier of the affected army.
void ToggleStanding(battle::BattleScene& battle);

}  // namespace effects

#pragma once

// The affected army's soldiers drawn in another colour: a recoloured copy of
// each of its five sheets in the battle's tinted slots. A soldier shows its
// tinted copy while the battle's tintedInUse is 1 and its own tinted is 1.

namespace battle {
class BattleScene;
}

namespace effects {

// Frees all ten tinted copies, then recolours the affected army's sheets
// (armyA: the player's) with FilterChannels flags (1 red, 2 green, 4 blue
// set to black). A sheet that cannot be copied stops the tinting there: its
// slot and the later ones stay empty (the battle then draws the plain sheet)
// and false is returned. Otherwise tintedInUse is 1 and every standing
// soldier of the army starts untinted.
bool TintArmy(battle::BattleScene& battle, bool armyA, unsigned flags);

// Every tinted copy freed and tintedInUse 0.
void ClearTints(battle::BattleScene& battle);

// tinted 0 for each standing soldier of the army in rows with soldiers.
void UntintStanding(battle::BattleScene& battle, bool armyA);

}  // namespace effects

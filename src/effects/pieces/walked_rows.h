#pragma once

// The battle walks only the depth rows that hold soldiers of either army
// while an effect runs; what belongs in front of an empty row is drawn after
// the row walked just before it, which shows it in the same order.

namespace battle {
class BattleScene;
}

namespace effects {

// The row whose DrawRow and ApplyRow come just before the soldiers in front
// of row: the nearest row at or behind it holding soldiers of either army;
// when none lies behind, the first that holds any; row itself when no row
// holds any.
int WalkedRowFor(const battle::BattleScene& battle, int row);

}  // namespace effects

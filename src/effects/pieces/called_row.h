#pragma once

// The field battle calls an effect's DrawRow and ApplyRow only for the depth
// rows where either army has soldiers. What belongs in front of a row that
// is skipped goes with the next row that is called (nothing is drawn between
// them), or with the last one called when none follows.

namespace battle {
class BattleScene;
}

namespace effects {

// The row whose call carries row's part of an effect; row itself when no row
// holds soldiers.
int CalledRow(const battle::BattleScene& battle, int row);

}  // namespace effects

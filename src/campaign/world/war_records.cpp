#include "campaign/world/war_records.h"

#include "campaign/world/world.h"

namespace campaign {

BattleArmy FillBattleArmy(const World& world, int k) {
  BattleArmy army = {};
  for (BattleUnit& unit : army.units) unit.general = kEmptyUnit;
  const Kingdom* kingdom = FindKingdom(world, k);
  if (kingdom == nullptr) return army;
  for (int i = 0; i < kArmyUnits; ++i) {
    // A damaged table may name a number past the generals: an empty unit.
    const General* general = FindGeneral(world, kingdom->members[i]);
    if (general == nullptr) continue;
    BattleUnit& unit = army.units[i];
    unit.general = kingdom->members[i];
    unit.able = general->soldiers > 0 ? 1 : 0;
    unit.startSoldiers = general->soldiers;
    unit.startMorale = general->morale;
  }
  return army;
}

}  // namespace campaign

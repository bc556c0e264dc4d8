/*
 * Checks how a kingdom's member slots become the units of a battle army. Each test edits its own
 * copy of the start world, fills an army from it and inspects the units, including those from
 * numbers outside the tables.
 */
#include "campaign/world/war_records.h"

#include <gtest/gtest.h>

#include "campaign/world/world.h"

namespace campaign {
namespace {

TEST(FillBattleArmy, TakesTheFirstFiveSlotsAsUnits) {
  World world = StartWorld();
  Kingdom& k = world.KingdomTable[3];
  // The start world already gives this kingdom members, and the test needs slots 1 and 3 empty.
  for (int i = 0; i < kMemberSlots; ++i) k.members[i] = kNoGeneral;
  k.members[0] = 17;
  k.members[2] = 30;
  k.members[4] = 216;
  k.members[5] = 40;  // standby: never in the army
  world.GeneralTable[17].soldiers = 120;
  world.GeneralTable[17].morale = 77;
  world.GeneralTable[30].soldiers = 0;
  world.GeneralTable[216].soldiers = 5;

  const BattleArmy army = FillBattleArmy(world, 3);
  EXPECT_EQ(army.units[0].general, 17);
  EXPECT_EQ(army.units[0].able, 1);
  EXPECT_EQ(army.units[0].startSoldiers, 120);
  EXPECT_EQ(army.units[0].startMorale, 77);
  // Units keep their slot index: the gap at slot 1 stays, and general 30 is not moved up into it.
  EXPECT_EQ(army.units[1].general, kEmptyUnit);
  EXPECT_EQ(army.units[1].able, 0);
  EXPECT_EQ(army.units[2].general, 30);
  EXPECT_EQ(army.units[2].able, 0) << "no soldiers, not able";
  EXPECT_EQ(army.units[3].general, kEmptyUnit);
  EXPECT_EQ(army.units[4].general, 216);
  for (const BattleUnit& u : army.units) {
    EXPECT_EQ(u.moveUsed[0] | u.moveUsed[1] | u.moveUsed[2], 0);
    EXPECT_EQ(u.moveStatus[0] | u.moveStatus[1] | u.moveStatus[2], 0);
    EXPECT_EQ(u.restrictedRounds | u.moralePenalty, 0);
  }
}

TEST(FillBattleArmy, DamagedSlotsAndKingdomsGiveEmptyUnits) {
  World world = StartWorld();
  Kingdom& k = world.KingdomTable[5];
  k.members[0] = 217;  // past the generals
  k.members[1] = -3;
  k.members[2] = 998;
  for (int slot : {0, 1, 2}) EXPECT_EQ(FillBattleArmy(world, 5).units[slot].general, kEmptyUnit) << slot;
  // Kingdom records end at 41, so 42 is the first number past them.
  for (int bad : {-1, 42, 1000}) {
    for (const BattleUnit& u : FillBattleArmy(world, bad).units) EXPECT_EQ(u.general, kEmptyUnit) << bad;
  }
}

}  // namespace
}  // namespace campaign

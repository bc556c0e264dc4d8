#include "battle/records.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace battle {
namespace {

// The war record crosses to the map and into nothing else as bytes; its
// fields sit where the sixty ints put them.
TEST(WarRecords, FieldsSitAtTheirInts) {
  EXPECT_EQ(offsetof(BattleHandover, opponentKingdom), 4 * 4u);
  EXPECT_EQ(offsetof(BattleHandover, actedFlags), 6 * 4u);
  EXPECT_EQ(offsetof(BattleHandover, turnOrder), 16 * 4u);
  EXPECT_EQ(offsetof(BattleHandover, turnIndex), 56 * 4u);
  EXPECT_EQ(offsetof(BattleHandover, pendingEvent), 59 * 4u);
  EXPECT_EQ(offsetof(BattleUnit, startSoldiers), 8 * 4u);
  EXPECT_EQ(offsetof(BattleUnit, moralePenalty), 11 * 4u);
}

}  // namespace
}  // namespace battle

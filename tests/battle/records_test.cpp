/*
 * Checks the int layout of the war records, the table that makes a scene for a war scene kind, and
 * the opening built from a finished step. The table is global, so its test clears it before and
 * after use.
 */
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
  // Int 59 is the last of the sixty, so a field added before it shows up here.
  EXPECT_EQ(offsetof(BattleHandover, pendingEvent), 59 * 4u);
  EXPECT_EQ(offsetof(BattleUnit, startSoldiers), 8 * 4u);
  EXPECT_EQ(offsetof(BattleUnit, moralePenalty), 11 * 4u);
}

}  // namespace
}  // namespace battle

#include "battle/war_scenes.h"

namespace battle {
namespace {

TEST(WarScenes, AKindGivesItsSceneOrNothing) {
  ClearWarScenes();
  EXPECT_EQ(CreateWarScene(WarSceneKind::kFieldBattle), nullptr);
  int made = 0;
  RegisterWarScene(WarSceneKind::kFieldBattle, [&made] {
    ++made;
    return new engine::Scene;
  });
  engine::Scene* scene = CreateWarScene(WarSceneKind::kFieldBattle);
  ASSERT_NE(scene, nullptr);
  delete scene;
  EXPECT_EQ(made, 1);
  EXPECT_EQ(CreateWarScene(WarSceneKind::kSiege), nullptr);
  EXPECT_EQ(CreateWarScene(WarSceneKind::kCount), nullptr);
  // The factory refers to the local counter, so it must leave the global table before the test
  // returns.
  ClearWarScenes();
  EXPECT_EQ(CreateWarScene(WarSceneKind::kFieldBattle), nullptr);
}

TEST(WarScenes, TheRoundIsEnteredAgainWithTheStepsValues) {
  WarStep step = {};
  // Seven different values, so that two swapped fields cannot go unnoticed.
  step.setup = {7, 12, 30, 8, 3, 44, 5};
  step.unitsA.units[2].general = 150;
  step.unitsB.units[4].able = 1;
  const WarOpening opening = OpeningOf(step);
  EXPECT_EQ(opening.opponentKingdom, 12);
  EXPECT_EQ(opening.province, 30);
  EXPECT_EQ(opening.playerKingdom, 3);
  EXPECT_EQ(opening.leadingGeneral, 44);
  EXPECT_EQ(opening.weather, 5);
  EXPECT_EQ(opening.unitsA.units[2].general, 150);
  EXPECT_EQ(opening.unitsB.units[4].able, 1);
}

}  // namespace
}  // namespace battle

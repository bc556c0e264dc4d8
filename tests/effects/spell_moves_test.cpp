// Every move of the spells and big pictures, on either army of a full
// battle: it is made, runs to its end within a bound of frames, draws only
// inside the view, and leaves no sound open and the battle's drawing as it
// was.
#include <gtest/gtest.h>

#include "spell_fixture.h"

namespace {

class SpellMovesTest : public effects_test::SpellTest {};

TEST_F(SpellMovesTest, EveryMoveRunsToItsEndInsideTheView) {
  const int moves[] = {64, 65, 66, 6, 20, 67, 68, 69, 126, 2, 15, 25, 49, 50, 51, 73, 74, 75};
  for (const bool onPlayer : {false, true})
    for (const int move : moves) {
      SCOPED_TRACE(testing::Message() << "move " << move << (onPlayer ? " on army A" : " on army B"));
      ClearArmies();
      FillRows(0, 0, 29, 40, 150);
      FillRows(1, 0, 29, 40, -180);
      A().soldiers = B().soldiers = 1200;
      scene->unitsA.units[0].startSoldiers = scene->unitsB.units[0].startSoldiers = 1500;
      Affect(onPlayer);
      platform::Surface* field = scene->battlefield.get();
      platform::Surface* sheets[2] = {scene->sheetsA[0].get(), scene->sheetsB[0].get()};
      battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(move, scene.get());
      ASSERT_NE(e, nullptr);
      MarkOutsideView();
      EXPECT_GT(RunToEnd(e, 1000), 0);
      delete e;
      EXPECT_EQ(ChangedOutsideView(), 0);
      EXPECT_EQ(OpenSlots(), 0);
      EXPECT_EQ(scene->battlefield.get(), field);
      EXPECT_EQ(scene->sheetsA[0].get(), sheets[0]);
      EXPECT_EQ(scene->sheetsB[0].get(), sheets[1]);
      EXPECT_EQ(scene->tintedInUse, 0);
      for (int i = 0; i < 5; ++i) EXPECT_TRUE(!scene->tintedA[i] && !scene->tintedB[i]);
    }
}

}  // namespace

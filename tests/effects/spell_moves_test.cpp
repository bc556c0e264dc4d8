// Every move of the spells and big pictures, on either army of a full
// battle: it is made, runs to its end within a bound of frames, draws only
// inside the view, and leaves no sound open and the battle's drawing as it
// was.
#include <gtest/gtest.h>

#include <cstring>

#include "effects/effect_media.h"
#include "spell_fixture.h"

namespace {

class SpellMovesTest : public effects_test::SpellTest {
 protected:
  void RunEveryMove();
};

void SpellMovesTest::RunEveryMove() {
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

TEST_F(SpellMovesTest, EveryMoveRunsToItsEndInsideTheView) { RunEveryMove(); }

TEST_F(SpellMovesTest, EveryMoveRunsOnTheGeneratedMedia) {
  ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
  RunEveryMove();
}

// The cells these effects cut their pictures into, as the media are drawn.
TEST(SpellMedia, ThePicturesHaveTheCellsTheEffectsCut) {
  struct Case {
    const char* name;
    int columns, rows;
  };
  for (const Case c :
       {Case{"05b", 16, 1}, Case{"05c", 16, 1}, Case{"21", 4, 1}, Case{"21c", 4, 1}, Case{"08c", 1, 1}}) {
    const effects::media::MagicPicture* found = nullptr;
    for (const auto& p : effects::media::kMagicPictures)
      if (std::strcmp(p.name, c.name) == 0) found = &p;
    ASSERT_NE(found, nullptr) << c.name;
    EXPECT_EQ(found->columns, c.columns) << c.name;
    EXPECT_EQ(found->rows, c.rows) << c.name;
    EXPECT_EQ(found->width % c.columns, 0) << c.name;
  }
}

}  // namespace

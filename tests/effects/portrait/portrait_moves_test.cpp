// Every move of the portrait families, on either army: made for a standard
// battle, played to its end within a bounded number of frames, drawn inside
// the view only, and leaving no sound open and the battle's drawing as it
// was.
#include <gtest/gtest.h>

#include "portrait/portrait_fixture.h"

namespace portrait_test {
namespace {

struct MoveCase {
  int move;
  int mostFrames;  // 25 ms frames; the hold alone is 160
};

class PortraitMovesTest : public PortraitTest {
 protected:
  void PlayEveryMove();
};

// The same over the pictures and sounds the game is shipped with.
class PortraitMovesOnGameMediaTest : public PortraitMovesTest {
 protected:
  void SetUp() override {
    PortraitMovesTest::SetUp();
    ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
  }
};

TEST_F(PortraitMovesTest, EveryMovePlaysToItsEndAndLeavesTheBattleAsItFoundIt) { PlayEveryMove(); }
TEST_F(PortraitMovesOnGameMediaTest, EveryMovePlaysToItsEndAndLeavesTheBattleAsItFoundIt) { PlayEveryMove(); }

void PortraitMovesTest::PlayEveryMove() {
  const MoveCase cases[] = {
      {4, 300},   {23, 300},  {125, 300}, {88, 400}, {89, 400}, {90, 400}, {61, 400},
      {62, 400},  {63, 400},  {119, 800}, {70, 400}, {71, 400}, {11, 400}, {16, 400},
      {72, 400},  {97, 400},  {98, 400},  {99, 400}, {123, 400},
  };
  for (bool onPlayer : {false, true})
    for (const MoveCase& c : cases) {
      for (auto* grid : {&scene->soldiersA, &scene->soldiersB})
        for (auto& row : *grid)
          for (auto& s : row) s = {};
      for (int r = 0; r < battle::kDepthRows; ++r) scene->rowCountA[r] = scene->rowCountB[r] = 0;
      FillRows(0, 0, battle::kDepthRows - 1, 20, 40);
      FillRows(1, 0, battle::kDepthRows - 1, 20, -60);
      Affect(onPlayer);
      platform::Fill(*engine::BackBuffer(), engine::BackBuffer()->Bounds(), 0);
      platform::Surface* field = scene->battlefield.get();
      battle::SpecialMoveEffect* e = Create(c.move);
      ASSERT_NE(e, nullptr) << c.move;
      const int frames = RunToEnd(e, c.mostFrames);
      delete e;
      EXPECT_GT(frames, 0) << "move " << c.move << " still running after " << c.mostFrames << " frames";
      EXPECT_TRUE(NothingOutsideTheView()) << c.move;
      EXPECT_EQ(OpenSlots(), 0) << c.move;
      EXPECT_EQ(scene->battlefield.get(), field) << c.move;
      EXPECT_EQ(scene->tintedInUse, 0) << c.move;
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(scene->tintedA[i], nullptr) << c.move;
        EXPECT_EQ(scene->tintedB[i], nullptr) << c.move;
      }
      // The other army stands as it stood.
      EXPECT_EQ(CountState(onPlayer ? 1 : 0, battle::kSoldierStanding), 600) << c.move;
    }
}

}  // namespace
}  // namespace portrait_test

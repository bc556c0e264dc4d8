// Every shower and particle move, end to end on a full battle: created by the
// factory, run to its end within a frame cap, drawn only inside the view,
// every sound slot closed and the battle's tinted sheets given back.
#include <gtest/gtest.h>

#include "effects/effect_table.h"
#include "magic_media_fixture.h"

namespace effects_test {
namespace {

constexpr int kMoves[] = {58, 59, 7,  60, 100, 101, 102, 120, 37, 38, 39, 40,  41,  3,  42, 43, 44, 10, 45,
                          103, 104, 14, 105, 106, 107, 108, 46, 47, 48, 76, 77, 78, 8, 9};

class ShowerMovesTest : public MagicMediaTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShowerMovesTest, RunsToItsEndInsideTheViewAndClosesEverything) {
  const int move = GetParam();
  for (const bool onPlayer : {false, true}) {
    SCOPED_TRACE(onPlayer ? "army A" : "army B");
    for (int side = 0; side < 2; ++side)
      for (int r = 0; r < battle::kDepthRows; ++r) {
        (side == 0 ? scene->rowCountA : scene->rowCountB)[r] = 0;
      }
    FillRows(0, 0, battle::kDepthRows - 1, battle::kRowPlaces, 100);
    FillRows(1, 0, battle::kDepthRows - 1, battle::kRowPlaces, -100);
    Affect(onPlayer);
    FillBack();
    battle::SpecialMoveEffect* effect = effects::CreateSpecialMoveEffect(move, scene.get());
    ASSERT_NE(effect, nullptr) << "move " << move;
    const int frames = RunToEnd(effect, 400);
    delete effect;
    EXPECT_GT(frames, 0) << "move " << move << " still running after 400 frames";
    EXPECT_FALSE(ChangedOutsideView()) << "move " << move;
    EXPECT_EQ(OpenSlots(), 0) << "move " << move;
    EXPECT_EQ(scene->tintedInUse, 0) << "move " << move;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(scene->tintedA[i], nullptr);
      EXPECT_EQ(scene->tintedB[i], nullptr);
    }
    // The unaffected army is never touched.
    EXPECT_EQ(CountState(onPlayer ? 1 : 0, battle::kSoldierStanding), battle::kDepthRows * battle::kRowPlaces);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMove, ShowerMovesTest, ::testing::ValuesIn(kMoves));

}  // namespace
}  // namespace effects_test

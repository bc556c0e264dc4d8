// Every shower and particle move, end to end on a full battle: created by the
// factory, run to its end within a frame cap, drawn only inside the view,
// every sound slot closed and the battle's tinted sheets given back.
#include <gtest/gtest.h>

#include <string>

#include "effects/effect_media.h"
#include "effects/effect_table.h"
#include "magic_media_fixture.h"

namespace effects_test {
namespace {

constexpr int kMoves[] = {58, 59, 7,   60,  100, 101, 102, 120, 37,  38, 39, 40, 41, 3,  42, 43, 44,
                          10, 45, 103, 104, 14,  105, 106, 107, 108, 46, 47, 48, 76, 77, 78, 8,  9};

// Both armies full and standing, the effect run to its end: what every run
// must leave behind, on whichever media the fixture reads.
template <class Fixture>
void RunMoveOnBothArmies(Fixture& t, int move, bool expectDrawing) {
  for (const bool onPlayer : {false, true}) {
    SCOPED_TRACE(onPlayer ? "army A" : "army B");
    for (int r = 0; r < battle::kDepthRows; ++r) t.scene->rowCountA[r] = t.scene->rowCountB[r] = 0;
    t.FillRows(0, 0, battle::kDepthRows - 1, battle::kRowPlaces, 100);
    t.FillRows(1, 0, battle::kDepthRows - 1, battle::kRowPlaces, -100);
    t.Affect(onPlayer);
    // The camera on the affected army, as the stage places it.
    t.scene->view.cameraX = onPlayer ? (625 - 18) / 2 + 200 : (18 - 625) / 2 - 190;
    t.FillBack();
    battle::SpecialMoveEffect* effect = effects::CreateSpecialMoveEffect(move, t.scene.get());
    ASSERT_NE(effect, nullptr) << "move " << move;
    const int frames = t.RunToEnd(effect, 400);
    delete effect;
    EXPECT_GT(frames, 0) << "move " << move << " still running after 400 frames";
    EXPECT_FALSE(t.ChangedOutsideView()) << "move " << move;
    if (expectDrawing) {
      EXPECT_GT(t.ChangedInsideView(), 0) << "move " << move << " drew nothing";
    }
    EXPECT_EQ(t.OpenSlots(), 0) << "move " << move;
    EXPECT_EQ(t.scene->tintedInUse, 0) << "move " << move;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(t.scene->tintedA[i], nullptr);
      EXPECT_EQ(t.scene->tintedB[i], nullptr);
    }
    // The unaffected army is never touched.
    EXPECT_EQ(t.CountState(onPlayer ? 1 : 0, battle::kSoldierStanding), battle::kDepthRows * battle::kRowPlaces);
  }
}

class ShowerMovesTest : public MagicMediaTest, public ::testing::WithParamInterface<int> {
 public:
  using MagicMediaTest::Affect;
  using MagicMediaTest::ChangedInsideView;
  using MagicMediaTest::ChangedOutsideView;
  using MagicMediaTest::CountState;
  using MagicMediaTest::FillBack;
  using MagicMediaTest::FillRows;
  using MagicMediaTest::OpenSlots;
  using MagicMediaTest::RunToEnd;
  using MagicMediaTest::scene;
};

TEST_P(ShowerMovesTest, RunsToItsEndInsideTheViewAndClosesEverything) { RunMoveOnBothArmies(*this, GetParam(), false); }

INSTANTIATE_TEST_SUITE_P(EveryMove, ShowerMovesTest, ::testing::ValuesIn(kMoves));

// The same over the media generated beside the tests, where every effect
// also shows itself.
class GeneratedMediaMovesTest : public ShowerMovesTest {
 protected:
  void SetUp() override {
    ShowerMovesTest::SetUp();
    ASSERT_TRUE(engine::SetupMediaFoldersIn(platform::ProgramFolder()));
  }
};

TEST_P(GeneratedMediaMovesTest, RunsToItsEndAndShowsItselfInsideTheView) {
  RunMoveOnBothArmies(*this, GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(EveryMove, GeneratedMediaMovesTest, ::testing::ValuesIn(kMoves));

// The generated pictures have the layouts these families cut them into.
TEST(ShowerParticleMedia, EveryPictureHasTheCellsItsReadersCut) {
  struct Layout {
    const char* name;
    int columns, rows;
    int mirroredCell;  // 64 when some reader mirrors it with that cell width, else 0
  };
  const Layout layouts[] = {
      {"21b", 4, 1, 0}, {"21", 4, 1, 0},  {"09b", 4, 1, 0}, {"09", 4, 1, 0}, {"01", 8, 1, 64}, {"04", 8, 2, 64},
      {"12", 4, 1, 64}, {"11", 4, 1, 64}, {"13", 4, 1, 64}, {"14", 1, 1, 0}, {"03", 8, 2, 64}, {"04b", 8, 2, 0},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    const effects::media::MagicPicture* found = nullptr;
    for (const auto& p : effects::media::kMagicPictures)
      if (std::string(p.name) == l.name) found = &p;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->columns, l.columns);
    EXPECT_EQ(found->rows, l.rows);
    EXPECT_EQ(found->width % l.columns, 0);
    EXPECT_EQ(found->height % l.rows, 0);
    if (l.mirroredCell) {
      EXPECT_EQ(found->width / l.columns, l.mirroredCell);
    }
    // The Parts' loops assume real art, never a few pixels.
    EXPECT_GE(found->width / l.columns, 24);
    EXPECT_GE(found->height / l.rows, 24);
  }
  EXPECT_EQ(effects::media::kWhirlPictures, 9);
  EXPECT_EQ(effects::media::kWhirlFrames, 4);
  for (const char* sound : kMagicSounds) {
    bool listed = false;
    for (const char* s : effects::media::kSoundNames) listed |= std::string(s) == sound;
    EXPECT_TRUE(listed) << sound;
  }
}

}  // namespace
}  // namespace effects_test

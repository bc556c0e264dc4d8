// The sparkles and ground bursts of the showers: where they appear, how they
// step, when they end, and pictures that are missing.
#include "effects/shower/shower_piece.h"

#include <gtest/gtest.h>

#include "effects/pieces/effect_art.h"
#include "effects/pieces/projection.h"
#include "magic_media_fixture.h"
#include "scripted_random.h"

namespace effects_test {
namespace {

using effects::shower::GroundBurst;
using effects::shower::RisingShowerPiece;
using effects::shower::ShowerPiece;

// Supplies the two strips that the pieces are started with, and the tick that stands for the start
// of the shower. Lifetimes are measured from that tick, so tests set the clock back to it before
// each new case.
class ShowerPieceTest : public MagicMediaTest {
 protected:
  void SetUp() override {
    MagicMediaTest::SetUp();
    // The strips can only be loaded after the base SetUp, which writes the picture files and
    // points the media folder at them.
    ASSERT_TRUE(strip.Load("21b"));
    ASSERT_TRUE(burstStrip.Load("09b"));
    start = platform::Ticks();
  }
  // These own the surfaces; the pieces are handed plain pointers from get().
  effects::EffectArt strip, burstStrip;
  uint32_t start = 0;
};

TEST_F(ShowerPieceTest, TheFirstStepPlacesThePieceInTheLowerField) {
  ShowerPiece p;
  p.Start(start, strip.get(), scene.get());
  // Cells run from 0 to 7, so 8 means a finished round. That makes the first Step choose a place,
  // just as it does after each later round.
  EXPECT_EQ(p.frame, 8);
  EXPECT_EQ(p.cellWidth, 32);
  EXPECT_EQ(p.cellHeight, 32);
  EXPECT_EQ(p.Draw(engine::BackBuffer()), 0) << "nothing shows before the first appearance";
  {
    // The height is drawn first, then x. The x range is the clip width, 625 - 18 = 607, less a 32
    // px cell, so the largest draw, 574, gives 592 and the cell ends at 624, inside the clip.
    ScriptedRandom draws({{180, 179}, {607 - 32, 574}});
    EXPECT_EQ(p.Step(), 1);
  }
  EXPECT_EQ(p.frame, 0);
  EXPECT_EQ(p.y, 179 + 256);
  EXPECT_EQ(p.x, 18 + 574);
  FillBack();
  EXPECT_EQ(p.Draw(engine::BackBuffer()), 1);
  EXPECT_FALSE(ChangedOutsideView());
  EXPECT_GT(ChangedInsideView(), 0);
}

// One cell per more than 30 ms; after the eighth the piece moves on or, from
// 4000 ms after the effect's start, ends.
TEST_F(ShowerPieceTest, GrowsAndShrinksInEightStepsThenMovesOnUntilTheShowerEnds) {
  struct Case {
    uint32_t sinceStart;  // when the eighth cell has run out
    bool ends;
  };
  for (const Case c : {Case{3999, false}, Case{4000, true}, Case{4500, true}}) {
    SCOPED_TRACE(c.sinceStart);
    sys().SetTicks(start);
    ShowerPiece p;
    p.Start(start, strip.get(), scene.get());
    {
      ScriptedRandom draws({{180, 0}, {575, 0}});
      p.Step();
    }
    // The Step at exactly 30 ms must not restart the cell's timer, or the single millisecond after
    // it would not bring the next cell.
    for (int f = 1; f <= 7; ++f) {
      Wait(30);
      EXPECT_EQ(p.Step(), 1);
      EXPECT_EQ(p.frame, f - 1) << "exactly 30 ms is not enough";
      Wait(1);
      EXPECT_EQ(p.Step(), 1);
      EXPECT_EQ(p.frame, f);
    }
    // Jumps the clock while the last cell is showing, so the next Step finds the round over and
    // decides between a new place and the end.
    sys().SetTicks(start + c.sinceStart);
    if (c.ends) {
      EXPECT_EQ(p.Step(), 0);
      EXPECT_EQ(p.IsFinished(), 1);
      EXPECT_EQ(p.Draw(engine::BackBuffer()), 0);
    } else {
      ScriptedRandom draws({{180, 5}, {575, 6}});
      EXPECT_EQ(p.Step(), 1);
      EXPECT_EQ(p.frame, 0);
      EXPECT_EQ(p.y, 261);
      EXPECT_EQ(p.x, 24);
    }
  }
}

TEST_F(ShowerPieceTest, AMissingPictureLeavesThePieceRunningUnseen) {
  for (const bool rising : {false, true}) {
    std::unique_ptr<ShowerPiece> p = rising ? std::make_unique<RisingShowerPiece>() : std::make_unique<ShowerPiece>();
    EXPECT_EQ(p->Start(start, nullptr, scene.get()), 1);
    EXPECT_EQ(p->cellWidth, 0);
    EXPECT_EQ(p->cellHeight, 0);
    {
      // The x range is still 607 - 32 = 575 although cellWidth is 0, so a missing picture does not
      // change the sequence of random draws.
      ScriptedRandom draws({{180, 3}, {575, 3}});
      EXPECT_EQ(p->Step(), 1);
    }
    FillBack();
    EXPECT_EQ(p->Draw(engine::BackBuffer()), 0);
    EXPECT_EQ(ChangedInsideView() + ChangedOutsideView(), 0);
  }
}

TEST_F(ShowerPieceTest, AClipNoWiderThanAPieceTakesNoDrawForX) {
  // The clip is 132 - 100 = 32 px wide, which leaves a range of 0 for x. The piece then takes the
  // clip's left edge, and the script lists the height draw alone.
  scene->clipRect = {100, 80, 132, 426};
  ShowerPiece p;
  p.Start(start, strip.get(), scene.get());
  ScriptedRandom draws({{180, 7}});
  p.Step();
  EXPECT_EQ(p.x, 100);
}

// The rising pieces appear at their spot on the first step wherever the
// clip's top lies, then rise 7 px a step until they pass 64 px above it.
TEST_F(ShowerPieceTest, RisingPiecesAppearOnTheirFirstStepAndRiseAboveTheClip) {
  for (const int top : {0, 40, 57, 58, 80}) {
    SCOPED_TRACE(top);
    scene->clipRect.top = top;
    sys().SetTicks(start);
    RisingShowerPiece p;
    p.Start(start, strip.get(), scene.get());
    {
      ScriptedRandom draws({{180, 0}, {575, 10}});
      EXPECT_EQ(p.Step(), 1);
    }
    EXPECT_EQ(p.y, 256);
    EXPECT_EQ(p.x, 28);
    EXPECT_EQ(p.frame, 0);
    int steps = 0;
    // Runs as long as the next rise stays within the limit. For a top of 80 the limit is 16: 34
    // steps reach 256 - 238 = 18, and the next would give 11, so the piece starts again. The cells
    // wrap every eight steps on the way without a new place being drawn.
    while (p.y - 7 >= top - 64) {
      Wait(31);
      ASSERT_EQ(p.Step(), 1);
      ++steps;
      EXPECT_EQ(p.y, 256 - 7 * steps);
      EXPECT_EQ(p.frame, steps % 8);
    }
    Wait(31);
    ScriptedRandom draws({{180, 1}, {575, 2}});
    EXPECT_EQ(p.Step(), 1);
    EXPECT_EQ(p.y, 257) << "starts again below";
    EXPECT_EQ(p.frame, 0);
  }
}

TEST_F(ShowerPieceTest, GroundBurstsStandAmongTheAffectedArmy) {
  struct Case {
    bool mirrored;
    int v;
    int r;
    int row;  // the first row whose line lies below v
  };
  // rowY: 0, 0, 1, 2, 3, 5, 7, 9, 13, ..., 160
  int first_below_50 = 0;
  while (scene->rowY[first_below_50] <= 50) ++first_below_50;
  // A v of 0 gives row 2, because rows 0 and 1 both have their line at 0 and the line must lie
  // strictly beyond v. A v of 159 reaches the last row, whose line is at 160.
  const Case cases[] = {{false, 0, 0, 2}, {true, 50, 300, first_below_50}, {false, 159, 549, 29}};
  for (const Case& c : cases) {
    Affect(c.mirrored);
    GroundBurst b;
    const int bound = static_cast<int>(550 / effects::RowScale(c.row));
    {
      // The starting cell comes first, then the depth, then the distance sideways. The depth must
      // precede the distance, whose range is 550 divided by the scale of the chosen row.
      ScriptedRandom draws({{4, 3}, {160, c.v}, {bound, c.r}});
      b.Start(start, burstStrip.get(), scene.get());
    }
    EXPECT_EQ(b.frame, 3);
    EXPECT_EQ(b.row, c.row) << c.v;
    EXPECT_EQ(b.y, c.v + 251);
    // Army A stands on the positive side and army B on the negative, each from 150 outwards: a
    // draw of 300 gives 450 for A, and 549 gives -699 for B.
    EXPECT_EQ(b.x, c.mirrored ? 150 + c.r : -150 - c.r);
    EXPECT_EQ(b.mirror, c.mirrored ? 1 : 0);
    EXPECT_EQ(b.cellWidth, 48);
    EXPECT_EQ(b.cellHeight, 48);
  }
}

TEST_F(ShowerPieceTest, GroundBurstsLoopFourCellsUntilTheShowerEndsAndMayLackAPicture) {
  for (platform::Surface* art : {burstStrip.get(), static_cast<platform::Surface*>(nullptr)}) {
    sys().SetTicks(start);
    GroundBurst b;
    b.Start(start, art, scene.get());
    EXPECT_EQ(b.cellWidth, art ? 48 : 0);
    EXPECT_EQ(b.cellHeight, art ? 48 : 0);
    // Start has chosen these at random; fixed values put the burst in view and start the count of
    // cells at 0.
    b.frame = 0;
    b.x = 0;
    b.row = 29;
    b.y = 300;
    FillBack();
    EXPECT_EQ(b.Draw(engine::BackBuffer()), art ? 1 : 0);
    EXPECT_EQ(ChangedInsideView() > 0, art != nullptr);
    for (int f = 1; f <= 3; ++f) {
      Wait(21);
      EXPECT_EQ(b.Step(), 1);
      EXPECT_EQ(b.frame, f);
    }
    Wait(20);
    b.Step();
    EXPECT_EQ(b.frame, 3) << "exactly 20 ms is not enough";
    Wait(1);
    EXPECT_EQ(b.Step(), 1);
    EXPECT_EQ(b.frame, 0) << "before 4000 ms it loops";
    // Passing 4000 ms does not stop the burst at once. It still steps through cells 1 to 3 and
    // ends only when the last has run out, at 4084 ms.
    sys().SetTicks(start + 4000);
    for (int f = 1; f <= 3; ++f) {
      Wait(21);
      b.Step();
    }
    Wait(21);
    EXPECT_EQ(b.Step(), 0);
    EXPECT_EQ(b.state, 2);
  }
}

}  // namespace
}  // namespace effects_test

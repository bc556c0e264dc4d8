// The portrait families' sprites: how a homing piece flies at its target and
// starts again, how a scatter piece flies away from its centre, their
// timing, and a strip that could not be read.
#include <gtest/gtest.h>

#include <memory>

#include "effects/portrait/homing_piece.h"
#include "portrait/portrait_fixture.h"
#include "scripted_random.h"

namespace portrait_test {
namespace {

using effects::HomingPiece;
using effects::ScatterPiece;
using platform::Rect;

// Starts pieces at chosen points and checks the exact pixels they reach. Starting a piece takes
// one scripted draw for its first cell; after that a test either calls Move, which steps at once,
// or pairs Wait with Tick, which steps only once the piece's period has passed. A script lists
// each draw as its range and its result, in the order the piece asks for them.
class HomingPieceTest : public PortraitTest {
 protected:
  // Each cell keeps a 1 px black border that the colour key makes transparent, and the shift gives
  // four cells distinct nonzero colours: 0xF800, 0x7C00, 0x3E00, 0x1F00.
  engine::SurfacePtr Strip(int cells, int cell) {
    engine::SurfacePtr s = platform::Surface::Create(cells * cell, cell);
    for (int k = 0; k < cells; ++k) platform::Fill(*s, {k * cell + 1, 1, k * cell + cell - 1, cell - 1}, 0xF800 >> k);
    s->SetColorKey(0);
    return s;
  }
};

struct FlightCase {
  const char* what;
  int x, y;
  Rect target;
  int x1, y1;  // after one step
};

TEST_F(HomingPieceTest, APieceMovesNinePixelsAStepTowardsTheTargetCentre) {
  const Rect t{300, 200, 340, 240};  // centre (320, 220)
  const FlightCase cases[] = {
      {"level with the centre, from the left", 100, 220, t, 109, 220},
      {"level with the centre, from the right", 500, 220, t, 491, 220},
      {"straight above", 320, 50, t, 320, 59},
      {"straight below", 320, 400, t, 320, 391},
      // dx 220, dy 20: x leads, y follows the line (20 * 9 / 220 = 0).
      {"mostly across", 100, 200, t, 109, 200},
      // dx -20, dy -180: y leads, x = 340 + (-20) * (-9) / (-180) = 339.
      {"mostly up", 340, 400, t, 339, 391},
  };
  for (const FlightCase& c : cases) {
    HomingPiece p(4);
    ScriptedRandom draws({{4, 0}});
    p.Start(c.target, c.target, c.x, c.y, 0, nullptr, scene.get());
    EXPECT_EQ(p.Move(), 1) << c.what;
    EXPECT_EQ(p.x, c.x1) << c.what;
    EXPECT_EQ(p.y, c.y1) << c.what;
  }
}

TEST_F(HomingPieceTest, AFlightEndsInsideTheTargetAndAPieceThatStepsPastKeepsFlying) {
  HomingPiece p(4);
  ScriptedRandom draws({{4, 2}});
  p.Start({300, 200, 340, 240}, {}, 100, 220, 0, nullptr, scene.get());
  EXPECT_EQ(p.frame, 2);
  // Move tests for arrival before it steps, so the 24th call returns 0 and leaves x at 307. The
  // cap of 100 keeps a piece that misses from hanging the test.
  int moves = 0;
  while (p.Move() && moves < 100) ++moves;
  EXPECT_EQ(moves, 23);  // 100 + 23 * 9 = 307, the first x inside
  EXPECT_TRUE(p.target.Contains(p.x, p.y));

  // A target 2 px wide that the 9 px steps jump over.
  HomingPiece q(4);
  ScriptedRandom more({{4, 0}});
  // The steps go from 316 to 325, over the target's 320 and 321. The line is taken from the start
  // point, so the piece flies on; one that aimed afresh at each step would swing between 325 and
  // 316 and be back at 316 after 100 moves.
  q.Start({320, 200, 322, 240}, {}, 100, 220, 0, nullptr, scene.get());
  for (int k = 0; k < 100; ++k) ASSERT_EQ(q.Move(), 1);
  EXPECT_GT(q.x, 322);
}

TEST_F(HomingPieceTest, ItStepsOnlyAfterMoreThanItsPeriodAndFinishesWithoutLoop) {
  HomingPiece p(4);
  ScriptedRandom draws({{4, 3}});
  // One 9 px step from 291 lands on the target's left edge, 300, which counts as inside.
  p.Start({300, 200, 340, 240}, {}, 291, 220, 0, nullptr, scene.get());
  Wait(30);
  EXPECT_EQ(p.Tick(), 1);
  EXPECT_EQ(p.x, 291) << "30 ms is not more than 30";
  Wait(1);
  EXPECT_EQ(p.Tick(), 1);
  EXPECT_EQ(p.x, 300);
  EXPECT_EQ(p.frame, 0) << "the cell wraps after the last";
  Wait(31);
  // The call that finds the piece arrived still returns 1; only the next one reports the end with
  // 0.
  EXPECT_EQ(p.Tick(), 1);  // arrived: finished
  EXPECT_EQ(p.state, 2);
  Wait(31);
  EXPECT_EQ(p.Tick(), 0);
  p.SetFramePeriod(60);
  EXPECT_EQ(p.framePeriod, 60);
}

TEST_F(HomingPieceTest, ALoopingPieceStartsAgainInItsSpawnOrAtZeroWhenItHasNoWidth) {
  struct Case {
    Rect spawn;
    std::vector<ScriptedDraw> respawn;
    int x, y;
  };
  // An axis whose spawn side is empty or negative takes no draw and restarts at 0. Otherwise x is
  // drawn before y: 50 + 7 = 57, 60 + 9 = 69.
  const Case cases[] = {
      {{50, 60, 150, 260}, {{100, 7}, {200, 9}}, 57, 69},
      {{50, 60, 50, 260}, {{200, 9}}, 0, 69},
      {{50, 60, 150, 60}, {{100, 7}}, 57, 0},
      {{50, 60, 40, 50}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    HomingPiece p(4);
    {
      ScriptedRandom start({{4, 1}});
      // (305, 205) is already inside the target, so the first due Tick restarts the piece instead
      // of moving it.
      p.Start({300, 200, 340, 240}, c.spawn, 305, 205, 1, nullptr, scene.get());
    }
    ScriptedRandom draws(c.respawn);
    Wait(31);
    EXPECT_EQ(p.Tick(), 1);
    EXPECT_EQ(p.state, 1);
    // A restart sets the cell to 0 without a draw; merely advancing from cell 1 would give 2.
    EXPECT_EQ(p.frame, 0);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    // The start point moves too, because the next flight's line is measured from it.
    EXPECT_EQ(p.startX, c.x);
    EXPECT_EQ(p.startY, c.y);
  }
}

TEST_F(HomingPieceTest, APieceDrawsItsCellBlendedInsideTheViewAndAMissingStripDrawsNothing) {
  engine::SurfacePtr strip = Strip(4, 24);
  platform::Surface* back = engine::BackBuffer();
  HomingPiece p(4);
  {
    ScriptedRandom draws({{4, 1}});
    // The cell covers 10 to 33 across and 70 to 93 down, so it straddles the view's corner at (18,
    // 80) and has to be cut on two sides.
    p.Start({300, 200, 340, 240}, {}, 10, 70, 0, strip.get(), scene.get());
  }
  EXPECT_EQ(p.cellWidth, 24);
  EXPECT_EQ(p.cellHeight, 24);
  EXPECT_EQ(p.Draw(back), 1);
  EXPECT_TRUE(NothingOutsideTheView());
  EXPECT_NE(back->GetPixel(20, 85), 0u);

  platform::Fill(*back, back->Bounds(), 0);
  HomingPiece blind(4);
  {
    ScriptedRandom draws({{4, 1}});
    blind.Start({300, 200, 340, 240}, {}, 100, 100, 0, nullptr, scene.get());
  }
  EXPECT_EQ(blind.cellWidth, 0);
  EXPECT_EQ(blind.cellHeight, 0);
  EXPECT_EQ(blind.Draw(back), 1);
  for (int y = 95; y < 130; ++y)
    for (int x = 95; x < 130; ++x) ASSERT_EQ(back->GetPixel(x, y), 0u);
}

TEST_F(HomingPieceTest, AScatterPieceFliesAwayFromItsCentreAndFacesAway) {
  engine::SurfacePtr plain = Strip(4, 32), mirrored = Strip(4, 32);
  const Rect middle{300, 200, 340, 240};  // centre x 320, centre y its top: 200
  struct Case {
    int x, y;
    int x1, y1;
    // A piece exactly on the centre's x, such as (320, 230), counts as not right of it and keeps
    // the plain strip.
    bool facesMirrored;
  };
  // Right of the centre the mirrored strip is shown. Off the axes the
  // larger offset leads and the other follows the line from the centre:
  // (330, 220) moves down to 223 and out to 320 + 10 * 23 / 20 = 331.
  for (const Case c : {Case{330, 200, 333, 200, true}, Case{310, 200, 307, 200, false},
                       Case{320, 230, 320, 233, false}, Case{330, 220, 331, 223, true},
                       Case{340, 205, 343, 205, true}, Case{300, 230, 298, 233, false}}) {
    ScatterPiece p(4);
    ScriptedRandom draws({{4, 0}});
    p.StartScatter(middle, middle, c.x, c.y, 1, plain.get(), mirrored.get(), scene.get());
    EXPECT_EQ(p.centreY, 200);
    EXPECT_EQ(p.art, c.facesMirrored ? mirrored.get() : plain.get()) << c.x;
    EXPECT_EQ(p.Move(), 1);
    EXPECT_EQ(p.x, c.x1) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.y1) << c.x << "," << c.y;
  }
}

TEST_F(HomingPieceTest, AScatterPieceStepsAfterMoreThan50MsAndStartsAgainInTheMiddleWhenItLeavesTheClip) {
  engine::SurfacePtr plain = Strip(4, 32), mirrored = Strip(4, 32);
  const Rect middle{300, 200, 340, 240};
  ScatterPiece p(4);
  {
    ScriptedRandom draws({{4, 0}});
    p.StartScatter(middle, middle, 622, 200, 1, plain.get(), mirrored.get(), scene.get());
  }
  p.SetFramePeriod(10);  // not used by scatter pieces
  // With a period of 10 ms in force this wait would already cause a step.
  Wait(50);
  p.Tick();
  EXPECT_EQ(p.x, 622);
  Wait(1);
  p.Tick();
  EXPECT_EQ(p.x, 625);  // now outside the clip
  // Leaving the clip is noticed on the Tick after the step that crossed its edge. Only then are
  // the two draws taken, over the middle's 40 px width and height: 300 + 5 and 200 + 3.
  ScriptedRandom respawn({{40, 5}, {40, 3}});
  Wait(51);
  EXPECT_EQ(p.Tick(), 1);
  EXPECT_EQ(p.x, 305);
  EXPECT_EQ(p.y, 203);
  EXPECT_EQ(p.art, plain.get()) << "left of the centre the plain strip";
}

}  // namespace
}  // namespace portrait_test

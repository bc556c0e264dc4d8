// The guard spell: the raise by tier, the brightened blinking army, the
// rings and their sparkles on the clock, where the circles stand, the ring
// sound, and what Release gives back.
#include "effects/magic_circle/magic_circle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/magic_circle/magic_circle_effect.h"
#include "effects/magic_circle/sparkle.h"
#include "effects/pieces/projection.h"
#include "engine/display/pixel_effects.h"
#include "scripted_random.h"
#include "spell_fixture.h"

namespace {

using effects::MagicCircleEffect;

class MagicCircleTest : public effects_test::SpellTest {
 protected:
  // The cast is unchecked, so only the guard spell's moves may be passed. A refusal by the factory
  // comes through as an empty pointer. Deleting the effect is separate from Release, which the
  // tests call themselves or through RunToEnd.
  std::unique_ptr<MagicCircleEffect> Make(int move) {
    return std::unique_ptr<MagicCircleEffect>(
        static_cast<MagicCircleEffect*>(effects::CreateSpecialMoveEffect(move, scene.get())));
  }
  battle::Soldier& SoldierOf(int side, int row, int col) {
    return side == 0 ? scene->soldiersA[row][col] : scene->soldiersB[row][col];
  }
};

// The raise is three points of guard for each tier.
struct LevelCase {
  int move, level, tier, raise;
};

TEST_F(MagicCircleTest, EachLevelRaisesTheStandingSoldiersOnceByItsTier) {
  for (const LevelCase c : {LevelCase{64, 3, 1, 3}, LevelCase{65, 5, 2, 6}, LevelCase{66, 8, 3, 9}}) {
    SCOPED_TRACE(c.move);
    // Each case needs fresh soldiers, or the raise of the previous case would still be in their
    // guard.
    ClearArmies();
    FillRows(1, 0, 1, 4);
    FillRows(0, 0, 1, 4);
    // The state has to be set before Make, because the raise is given while the effect is being
    // created.
    SoldierOf(1, 1, 2).state = battle::kSoldierStunned;
    Affect(false);
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->level(), c.level);
    EXPECT_EQ(e->tier(), c.tier);
    // No row or tick has run yet, so the raise is already done when the factory returns. With a
    // starting guard of 50, move 66 gives 59.
    EXPECT_EQ(e->applied(), 1);
    EXPECT_EQ(SoldierOf(1, 0, 0).guard, 50 + c.raise);
    EXPECT_EQ(SoldierOf(1, 1, 3).guard, 50 + c.raise);
    EXPECT_EQ(SoldierOf(1, 1, 2).guard, 50) << "a stunned soldier keeps his guard";
    EXPECT_EQ(SoldierOf(0, 0, 0).guard, 50) << "the other army is not touched";
    // Ticks and rows change no guard again.
    for (int f = 0; f < 10; ++f) {
      for (int r = 0; r < battle::kDepthRows; ++r) e->ApplyRow(r, scene.get());
      e->Tick();
      Wait(25);
    }
    EXPECT_EQ(SoldierOf(1, 0, 0).guard, 50 + c.raise);
    int circles = 0;
    // Counting over every possible place, not just the first level places, would also show a
    // circle too many.
    for (int i = 0; i < effects::CircleSpellEffect::kMostCircles; ++i) circles += e->circle(i) != nullptr;
    EXPECT_EQ(circles, c.level);
    e->Release();
  }
}

TEST_F(MagicCircleTest, AMissingPictureLeavesTheSoldiersAsTheyWere) {
  FillRows(1, 0, 2, 5);
  Affect(false);
  for (const char* name : {"21", "05b"}) {
    SCOPED_TRACE(name);
    RemoveArt(name);
    // Creation fails as a whole: no guard raised, no tinted look left in use and no sound slot
    // held.
    EXPECT_EQ(Make(64), nullptr);
    EXPECT_EQ(SoldierOf(1, 1, 1).guard, 50);
    EXPECT_EQ(SoldierOf(1, 1, 1).tinted, 0);
    EXPECT_EQ(scene->tintedInUse, 0);
    EXPECT_EQ(OpenSlots(), 0);
    // Only "21" begins with a 2. It is written back so that the second round lacks "05b" alone and
    // tests that picture by itself.
    if (name[0] == '2') WriteArt(name, 4 * kSparkleCellW, kSparkleH, SparklePixel);
  }
}

TEST_F(MagicCircleTest, TheArmyBlinksBrightenedAtLeastEvery200Ms) {
  FillRows(0, 3, 3, 6);
  Affect(true);
  auto e = Make(65);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(scene->tintedInUse, 1);
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(scene->tintedA[i], nullptr);
    EXPECT_EQ(scene->tintedB[i], nullptr);
    // The expected look is made here by brightening a copy of the army's own sheet, so the test
    // doesn't depend on particular colour values.
    auto expected = platform::Surface::Create(64, 16);
    platform::Blit(*expected, 0, 0, *scene->sheetsA[i], expected->Bounds());
    engine::BrightenRect(*expected, expected->Bounds());
    EXPECT_EQ(scene->tintedA[i]->GetPixel(5, 5), expected->GetPixel(5, 5));
    EXPECT_NE(scene->tintedA[i]->GetPixel(5, 5), kSheetPixel);
    EXPECT_EQ(scene->tintedA[i]->GetPixel(0, 0), 0u) << "the key stays black";
  }
  // The blink begins in the bright phase as soon as the effect exists. The look changes at 200 ms,
  // and the next change needs a further 200 ms counted from that one.
  EXPECT_EQ(SoldierOf(0, 3, 0).tinted, 1);
  e->Tick();
  EXPECT_EQ(SoldierOf(0, 3, 0).tinted, 1);
  Wait(199);
  e->Tick();
  EXPECT_EQ(SoldierOf(0, 3, 0).tinted, 1) << "199 ms is not yet a blink";
  Wait(1);
  e->Tick();
  EXPECT_EQ(SoldierOf(0, 3, 0).tinted, 0);
  Wait(200);
  e->Tick();
  EXPECT_EQ(SoldierOf(0, 3, 5).tinted, 1);
  e->Release();
}

TEST_F(MagicCircleTest, WithoutSheetsTheArmyKeepsItsOwnLook) {
  FillRows(1, 3, 3, 6);
  Affect(false);
  // One missing sheet of the five is enough to give up the blinking for the whole army. The raise
  // still comes, 50 + 3 for tier 1, and the spell runs to its end.
  scene->sheetsB[2].reset();
  auto e = Make(64);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(scene->tintedInUse, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->tintedB[i], nullptr);
  EXPECT_EQ(SoldierOf(1, 3, 0).guard, 53);
  EXPECT_EQ(RunToEnd(e.get()) > 0, true);
}

// Where the circles stand: row 8 + Random(20), and a spread of 550 / level
// drawn over by the row's scale, from 250 on army A's side and from -210
// on army B's.
TEST_F(MagicCircleTest, CirclesStandSpreadOverTheAffectedArmy) {
  struct Case {
    bool onPlayer;
    int x0, x1, x2;
  };
  // level 3: c = 183; row 13 has scale 0.7241 -> Random(252); row 8 0.6379 -> Random(286);
  // row 27 0.9655 -> Random(189).
  for (const Case c : {Case{true, 250 + 10, 183 + 250 + 0, 366 + 250 + 188},
                       Case{false, -210 - 10, -183 - 210 - 0, -366 - 210 - 188}}) {
    SCOPED_TRACE(c.onPlayer);
    FillRows(c.onPlayer ? 0 : 1, 10, 10, 3);
    Affect(c.onPlayer);
    auto e = Make(64);
    ASSERT_NE(e, nullptr);
    // Each entry is a bound and the value to return for it, in the order the effect draws: row,
    // place along the row, sparkle limit, then the eight points.
    std::vector<ScriptedDraw> draws;
    auto circle = [&](int row_draw, int span, int d) {
      draws.push_back({20, row_draw});
      draws.push_back({span, d});
      draws.push_back({8, 0});  // two sparkles at most
      for (int p = 0; p < 8; ++p) {
        // A draw of 7 leaves the point empty and 2 fills it. Only a filled point draws a starting
        // frame, here p / 2: 1 for point 2 and 3 for point 6.
        draws.push_back({8, p == 2 || p == 6 ? 2 : 7});
        if (p == 2 || p == 6) draws.push_back({4, p / 2});
      }
    };
    circle(5, 252, 10);
    circle(0, 286, 0);
    circle(19, 189, 188);
    {
      // The script covers just this tick, in which all three circles start. Draws made by Make or
      // Release fall outside it.
      ScriptedRandom script(draws);
      EXPECT_EQ(e->Tick(), 1);
    }
    // The rows are 8 plus the scripted draw: 8 + 5, 8 + 0 and 8 + 19. The places step by 183 per
    // circle, so the third on army A's side is 366 + 250 + 188 = 804.
    const int xs[] = {c.x0, c.x1, c.x2}, rows[] = {13, 8, 27};
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(e->circle(i), nullptr);
      EXPECT_EQ(e->circle(i)->row, rows[i]);
      EXPECT_EQ(e->circle(i)->x, xs[i]);
      EXPECT_EQ(e->circle(i)->state, 1);
      EXPECT_EQ(e->circle(i)->sparkleCount, 2);
      // The circle's centre is 226 below its row line, and the two sparkles sit 32 px above and
      // below that centre.
      EXPECT_EQ(e->circle(i)->y, scene->rowY[rows[i]] + 226);
      // The sparkles at the top and the bottom point, nowhere else.
      for (int p = 0; p < 8; ++p) EXPECT_EQ(e->circle(i)->sparkles[p] != nullptr, p == 2 || p == 6) << p;
      EXPECT_EQ(e->circle(i)->sparkles[2]->x, xs[i]);
      EXPECT_EQ(e->circle(i)->sparkles[2]->y, scene->rowY[rows[i]] + 226 - 32);
      EXPECT_EQ(e->circle(i)->sparkles[6]->y, scene->rowY[rows[i]] + 226 + 32);
      EXPECT_EQ(e->circle(i)->sparkles[6]->frame, 3);
    }
    e->Release();
    ClearArmies();
  }
}

// A circle on a row no army holds shows on that row's turn.
TEST_F(MagicCircleTest, ACircleOnAnEmptyRowIsDrawnOnItsOwnRow) {
  // Soldiers stand on rows 5 and 20 only, so row 13, where all three circles are sent, is empty.
  FillRows(1, 5, 5, 10);
  FillRows(1, 20, 20, 10);
  Affect(false);
  auto e = Make(64);
  ASSERT_NE(e, nullptr);
  std::vector<ScriptedDraw> draws;
  for (int i = 0; i < 3; ++i) {
    // The bound has to match what the effect asks for: 183 / 0.7241, cut to 252. With every point
    // drawing 7 there are no sparkles, so whatever is drawn comes from the rings.
    const int span = static_cast<int>(183 / effects::RowScale(13));
    draws.insert(draws.end(), {{20, 5}, {span, 0}, {8, 0}});
    for (int p = 0; p < 8; ++p) draws.push_back({8, 7});
  }
  {
    ScriptedRandom script(draws);
    e->Tick();
  }
  ASSERT_EQ(e->circle(0)->row, 13);
  platform::Surface* back = engine::BackBuffer();
  for (int r = 0; r < battle::kDepthRows; ++r) {
    // The back buffer is cleared for each row, so any pixel found was drawn by this row's call and
    // not by an earlier one.
    platform::Fill(*back, back->Bounds(), 0);
    e->DrawRow(back, r);
    bool drawn = false;
    for (int y = 80; y < 426 && !drawn; ++y)
      for (int x = 18; x < 625 && !drawn; ++x) drawn = back->GetPixel(x, y) != 0;
    EXPECT_EQ(drawn, r == 13) << r;
  }
  e->Release();
}

TEST_F(MagicCircleTest, ARingTurnsSixteenTimesThenItsSparklesStayForMoreThanASecondAndAHalf) {
  Affect(false);
  // The ring picture holds 16 cells side by side, so 512 px gives the cell width of 32 checked
  // below.
  auto ring = platform::Surface::Create(16 * 32, 32), sparkle = platform::Surface::Create(4 * 16, 32);
  effects::MagicCircle c;
  ASSERT_EQ(c.Start(8, 12, 0, ring.get(), sparkle.get(), scene.get()), 1);
  EXPECT_EQ(c.ringCellWidth, 32);
  EXPECT_EQ(c.ringHeight, 32);
  EXPECT_EQ(c.mirror, 0);
  // A turn needs more than 120 ms since the last one: nothing moves at 120 and the step goes up at
  // 121. The sixteenth turn takes the circle from state 1 to state 2.
  for (int step = 1; step <= 16; ++step) {
    Wait(120);
    EXPECT_EQ(c.Tick(), 1);
    EXPECT_EQ(c.step, step - 1) << "120 ms is not yet a turn";
    Wait(1);
    EXPECT_EQ(c.Tick(), 1);
    EXPECT_EQ(c.step, step);
    EXPECT_EQ(c.state, step < 16 ? 1 : 2);
  }
  // The same strict comparison ends the circle: 1500 ms keeps it in state 2 and 1501 moves it to
  // state 3. From then on Tick keeps returning 0.
  Wait(1500);
  EXPECT_EQ(c.Tick(), 1);
  EXPECT_EQ(c.state, 2);
  Wait(1);
  EXPECT_EQ(c.Tick(), 0);
  EXPECT_EQ(c.state, 3);
  EXPECT_EQ(c.Tick(), 0);
}

TEST_F(MagicCircleTest, ACircleNeedsBothPicturesAndTheBattle) {
  // One surface serves for both pictures, since only a null argument matters here. A refused Start
  // leaves the circle in state 0.
  auto art = platform::Surface::Create(64, 16);
  effects::MagicCircle c;
  EXPECT_EQ(c.Start(8, 10, 0, nullptr, art.get(), scene.get()), 0);
  EXPECT_EQ(c.Start(8, 10, 0, art.get(), nullptr, scene.get()), 0);
  EXPECT_EQ(c.Start(8, 10, 0, art.get(), art.get(), nullptr), 0);
  EXPECT_EQ(c.state, 0);
  effects::Sparkle s;
  EXPECT_EQ(s.Start(0, 0, 10, nullptr, scene.get()), 0);
  EXPECT_EQ(s.Start(0, 0, 10, art.get(), nullptr), 0);
}

TEST_F(MagicCircleTest, ASparkleColumnGrowsToFivePartsOneEveryMoreThan70Ms) {
  auto art = platform::Surface::Create(4 * 16, 32);
  effects::Sparkle s;
  {
    // The only draw is the starting frame out of four, fixed at 2 so that the frames below can be
    // foretold.
    ScriptedRandom script({{4, 2}});
    ASSERT_EQ(s.Start(0, 300, 20, art.get(), scene.get()), 1);
  }
  EXPECT_EQ(s.cellWidth, 16);
  EXPECT_EQ(s.height, 32);
  struct Step {
    uint32_t wait;
    int parts, frame;
  };
  // Exactly 70 ms changes nothing; 71 ms adds a part and moves the frame on, wrapping from 3 to 0.
  // In the last step the parts stay at five while the frame still turns.
  for (const Step st : {Step{70, 0, 2}, Step{1, 1, 3}, Step{71, 2, 0}, Step{71, 3, 1}, Step{71, 4, 2}, Step{71, 5, 3},
                        Step{71, 5, 0}}) {
    Wait(st.wait);
    EXPECT_EQ(s.Tick(), 1);
    EXPECT_EQ(s.parts, st.parts);
    EXPECT_EQ(s.frame, st.frame);
  }
}

// The parts stand 64 px apart upward from the sparkle's y, each centred.
TEST_F(MagicCircleTest, ASparkleDrawsItsColumnUpwardInsideTheView) {
  auto art = platform::Surface::Create(4 * 16, 32);
  platform::Fill(*art, art->Bounds(), 0xFFFF);
  effects::Sparkle s;
  s.Start(0, 300, 29, art.get(), scene.get());
  // Setting the parts by hand gives the full column without ticking it up.
  s.parts = 5;
  MarkOutsideView();
  platform::Surface* back = engine::BackBuffer();
  platform::Fill(*back, {18, 80, 625, 426}, 0);
  EXPECT_EQ(s.Draw(back), 1);
  // The parts are centred at y 300, 236, 172 and 108. Each is 16 px wide about x 320, covering 312
  // to 327, so 328 and 311 must stay blank.
  for (int i = 0; i < 4; ++i) EXPECT_NE(back->GetPixel(320, 300 - 64 * i), 0u) << i;
  EXPECT_EQ(back->GetPixel(320 + 8, 300), 0u);
  EXPECT_EQ(back->GetPixel(320 - 9, 300), 0u);
  // The fifth part, 28..60, lies above the view's top at 80.
  EXPECT_EQ(back->GetPixel(320, 44), kOutside);
  EXPECT_EQ(ChangedOutsideView(), 0);
}

TEST_F(MagicCircleTest, TheRingSoundStopsWhenTheLastRingHasTurnedAndReleaseClosesBoth) {
  FillRows(1, 0, 29, 10);
  Affect(false);
  auto e = Make(64);
  ASSERT_NE(e, nullptr);
  // Two sounds loop, the ring's in place 0 and the hum's in place 1. The third place is unused by
  // this spell and stays at -1.
  ASSERT_GE(e->sound(0).slot(), 0);
  ASSERT_GE(e->sound(1).slot(), 0);
  EXPECT_EQ(e->sound(2).slot(), -1);
  EXPECT_EQ(OpenSlots(), 2);
  EXPECT_TRUE(e->sound(0).Playing());
  EXPECT_TRUE(e->sound(1).Playing());
  EXPECT_TRUE(e->ringSoundOn());
  int frames = 0;
  while (frames < 1000) {
    ++frames;
    // Tick comes before the circles are read because they start in the first tick; until then the
    // pointers are null.
    ASSERT_EQ(e->Tick(), 1);
    Wait(25);
    bool turning = false;
    for (int i = 0; i < e->level(); ++i) turning |= e->circle(i)->state == 1;
    if (!turning) break;
    EXPECT_TRUE(e->ringSoundOn());
  }
  // The loop leaves in the frame where the last ring stopped turning. The sound is checked after
  // one more tick, so it may stop a frame later than the ring.
  e->Tick();
  EXPECT_FALSE(e->ringSoundOn());
  EXPECT_FALSE(e->sound(0).Playing());
  EXPECT_TRUE(e->sound(1).Playing()) << "the hum goes on with the sparkles";
  // RunToEnd has already called Release, so the call below is the second one.
  EXPECT_GT(RunToEnd(e.get()), 0);
  EXPECT_EQ(OpenSlots(), 0);
  EXPECT_EQ(e->sound(0).slot(), -1);
  e->Release();  // a second Release closes nothing again
  EXPECT_EQ(OpenSlots(), 0);
}

TEST_F(MagicCircleTest, AMissingSoundLeavesTheSpellSilentButWhole) {
  // The sound has to go before Make, which opens the slots. Its place then stays at -1 while the
  // hum still opens.
  RemoveSound("17");
  FillRows(1, 0, 29, 10);
  Affect(false);
  auto e = Make(66);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->sound(0).slot(), -1);
  EXPECT_GE(e->sound(1).slot(), 0);
  const int frames = RunToEnd(e.get());
  EXPECT_GT(frames, 0);
  EXPECT_EQ(OpenSlots(), 0);
}

TEST_F(MagicCircleTest, ReleaseEndsTheBlinkingButKeepsTheRaise) {
  FillRows(0, 0, 29, 10);
  // This flung soldier stands beyond the ten filled columns and is tinted by hand. Blinking, raise
  // and Release must all pass him over, so his mark and his guard of 50 survive.
  Put(0, 5, 20, 700, battle::kSoldierFlung).tinted = 1;
  Affect(true);
  auto e = Make(66);
  ASSERT_NE(e, nullptr);
  const int frames = RunToEnd(e.get());
  // 16 turns of more than 120 ms at 25 ms a frame, then more than 1.5 s.
  EXPECT_GE(frames, 16 * 5 + 60);
  EXPECT_LE(frames, 16 * 5 + 62 + 2);
  EXPECT_EQ(scene->tintedInUse, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->tintedA[i], nullptr);
  for (int r = 0; r < 30; ++r)
    for (int k = 0; k < 10; ++k) {
      EXPECT_EQ(SoldierOf(0, r, k).tinted, 0);
      // Tier 3 raised the guard from 50 to 59. Release takes back the tint but not this.
      EXPECT_EQ(SoldierOf(0, r, k).guard, 59);
    }
  EXPECT_EQ(SoldierOf(0, 5, 20).tinted, 1) << "only standing soldiers blink";
  EXPECT_EQ(SoldierOf(0, 5, 20).guard, 50);
}

}  // namespace

// The three showers: what each changes in the battle, its sounds, how long it
// lasts and what Release gives back.
#include <gtest/gtest.h>

#include <memory>

#include "effects/shower/prayer_shower_effect.h"
#include "effects/shower/reaper_shower_effect.h"
#include "effects/shower/strength_shower_effect.h"
#include "magic_media_fixture.h"
#include "scripted_random.h"

namespace effects_test {
namespace {

using effects::shower::PrayerShowerEffect;
using effects::shower::ReaperShowerEffect;
using effects::shower::StrengthShowerEffect;

// The tests that walk through several moves reuse one scene, so they call Clear between cases when
// values left in the soldiers would spoil the next one. Make goes through the factory, while the
// later tests build an effect class directly and then have to call Init themselves.
class ShowerEffectTest : public MagicMediaTest {
 protected:
  // The factory hands over a bare pointer that the unique_ptr owns from here on. Callers assert
  // that it is not null before they use it.
  std::unique_ptr<battle::SpecialMoveEffect> Make(int move) {
    return std::unique_ptr<battle::SpecialMoveEffect>(effects::CreateSpecialMoveEffect(move, scene.get()));
  }
  // Both armies gone.
  void Clear() {
    // Resets the places as well as the row counts, because the tests read places directly.
    // Otherwise a soldier would keep the morale of the case before, and the army left unfilled
    // would not read 0.
    for (int r = 0; r < battle::kDepthRows; ++r) {
      scene->rowCountA[r] = scene->rowCountB[r] = 0;
      for (int c = 0; c < battle::kRowPlaces; ++c) scene->soldiersA[r][c] = scene->soldiersB[r][c] = {};
    }
  }
};

// The prayer gives the general back morale lost in this war, at most the
// tier's amount, and his standing soldiers take his new morale.
TEST_F(ShowerEffectTest, PrayerRaisesTheGeneralsMoraleTowardsItsStartOfWar) {
  struct Case {
    int move;
    bool onPlayer;
    int startMorale, morale;
    int penalty;
    int expected, expectedPenalty;
  };
  // The result is the smaller of startMorale and morale plus the tier's amount, and never less
  // than the old morale. The penalty drops by the raise actually given and stops at 0: from 40 to
  // 55 is 15, so 25 becomes 10, while from 40 to 70 is 30, which takes 10 to 0 and not to -20.
  const Case cases[] = {
      {60, false, 70, 50, 0, 70, 0},    // tier 3 raises by 20, not 45
      {58, false, 70, 50, 0, 65, 0},    // tier 1: 15
      {59, true, 90, 50, 0, 80, 0},     // tier 2: 30, army A
      {7, false, 70, 70, 0, 70, 0},     // at its start: nothing changes
      {7, false, 60, 80, 0, 80, 0},     // above it: nothing changes
      {58, false, 70, 40, 25, 55, 10},  // a curse's pending loss shrinks by the raise
      {60, false, 70, 40, 10, 70, 0},   // and never turns into a gain
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "move " << c.move << " morale " << c.morale);
    Clear();
    const int side = c.onPlayer ? 0 : 1;
    FillRows(side, 0, 3);
    // A flung soldier outside the filled rows, with a morale that no case produces, so a write to
    // him cannot go unnoticed.
    Put(side, 4, 0, 0, battle::kSoldierFlung).morale = 33;
    Affect(c.onPlayer);
    campaign::General& g = c.onPlayer ? A() : B();
    battle::BattleUnit& u = (c.onPlayer ? scene->unitsA : scene->unitsB).units[0];
    g.morale = static_cast<int16_t>(c.morale);
    u.startMorale = c.startMorale;
    u.moralePenalty = c.penalty;
    // Everything the effect reads must be set before this call: the checks follow without a Tick
    // or ApplyRow, so the raise has to be complete when the factory returns.
    auto effect = Make(c.move);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(g.morale, c.expected);
    EXPECT_EQ(u.moralePenalty, c.expectedPenalty);
    // Soldiers are rewritten only if the general's morale moved. In the case that starts at 80
    // above a start of 60 nothing is raised, so they keep the 50 they were filled with and do not
    // take his 80.
    const int soldierMorale = c.expected != c.morale ? c.expected : 50;
    auto& grid = c.onPlayer ? scene->soldiersA : scene->soldiersB;
    EXPECT_EQ(grid[0][0].morale, soldierMorale);
    EXPECT_EQ(grid[3][65].morale, soldierMorale);
    EXPECT_EQ(grid[4][0].morale, 33) << "only standing soldiers";
    // The other army was emptied by Clear, so a morale other than 0 here would mean that the
    // effect wrote to the wrong side.
    auto& other = c.onPlayer ? scene->soldiersB : scene->soldiersA;
    EXPECT_EQ(other[0][0].morale, 0);
    effect->Release();
  }
}

TEST_F(ShowerEffectTest, PrayerWithoutTheGeneralsUnitChangesNothing) {
  FillRows(1, 0, 2);
  Affect(false);
  // With the unit marked empty, its startMorale must not be used. The numbers leave room for a
  // visible raise: move 60 would otherwise take 10 to 55 and hand that to the soldiers.
  scene->unitsB.units[0].general = campaign::kEmptyUnit;
  scene->unitsB.units[0].startMorale = 90;
  B().morale = 10;
  auto effect = Make(60);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(B().morale, 10);
  EXPECT_EQ(scene->soldiersB[0][0].morale, 50);
  effect->Release();
}

TEST_F(ShowerEffectTest, StrengthRaisesAttackOnceAtTheStart) {
  struct Case {
    int move;
    int raise;
  };
  for (const Case c : {Case{100, 3}, Case{101, 6}, Case{102, 9}}) {
    SCOPED_TRACE(c.move);
    Clear();
    FillRows(1, 0, 29);
    // Puts a stunned soldier among the standing ones, to show that the raise passes over him
    // although his row is manned.
    Put(1, 5, 3, -60, battle::kSoldierStunned);
    Affect(false);
    auto effect = Make(c.move);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(scene->soldiersB[0][0].attack, 50 + c.raise);
    EXPECT_EQ(scene->soldiersB[29][65].attack, 50 + c.raise);
    EXPECT_EQ(scene->soldiersB[5][3].attack, 50);
    // The raise was already given at creation, so a full round of rows must add nothing. If
    // ApplyRow raised too, move 100 would give 56 or more instead of 53.
    for (int r = 0; r < battle::kDepthRows; ++r) EXPECT_EQ(effect->ApplyRow(r, scene.get()), 0);
    RunToEnd(effect.get(), 400);
    EXPECT_EQ(scene->soldiersB[0][0].attack, 50 + c.raise) << "whatever ApplyRow is called with";
    EXPECT_EQ(scene->soldiersA[0][0].attack, 0);
  }
}

TEST_F(ShowerEffectTest, EachShowerPlaysItsSoundsAndClosesThemOnRelease) {
  struct Case {
    int move;
    int slots;
    bool loops;
  };
  for (const Case c : {Case{58, 1, true}, Case{101, 1, false}, Case{120, 3, true}}) {
    SCOPED_TRACE(c.move);
    FillRows(1, 0, 2);
    Affect(false);
    auto effect = Make(c.move);
    ASSERT_NE(effect, nullptr);
    // The count covers every slot of the sound system, so it holds only if nothing else is open,
    // including slots from the case before.
    EXPECT_EQ(OpenSlots(), c.slots);
    int playing = 0;
    // SoundIsPlaying is compared with 1 and the matches are added up; equality with the slot count
    // means that each opened sound was also started during creation.
    for (int h = 0; h < engine::kSoundSlotCount; ++h) playing += engine::SoundIsPlaying(h) == 1;
    EXPECT_EQ(playing, c.slots);
    effect->Release();
    EXPECT_EQ(OpenSlots(), 0);
    effect->Release();  // a second Release closes nothing twice
    EXPECT_EQ(OpenSlots(), 0);
  }
}

// A shower lasts at least 4000 ms and ends once every place is filled and
// has run out; without pictures it runs the same, unseen.
TEST_F(ShowerEffectTest, ShowersLastAtLeastFourSecondsWithOrWithoutPictures) {
  // The run with pictures has to come first, because the files are written once in SetUp and stay
  // deleted after RemovePicture.
  for (const bool pictures : {true, false}) {
    if (!pictures)
      for (const char* name : {"21b", "21", "09b", "09"}) RemovePicture(name);
    for (const int move : {58, 102, 120}) {
      SCOPED_TRACE(testing::Message() << "move " << move << (pictures ? "" : " without pictures"));
      FillRows(1, 0, 29, 66, -200);
      Affect(false);
      // The background is laid before the effect exists, since both checks after the run compare
      // pixels with this colour.
      FillBack();
      auto effect = Make(move);
      ASSERT_NE(effect, nullptr) << "a missing picture never fails Init";
      const int frames = RunToEnd(effect.get(), 1000);
      // A frame counts as 25 ms, so 4000 ms means at least 160 frames. The upper bounds allow
      // fewer than 240 frames, or fewer than 320 for move 120, well under the cap of 1000.
      EXPECT_GE(frames * 25, 4000);
      // Rising pieces finish their climb first: up to 60 steps of 50 ms.
      EXPECT_LT(frames * 25, move == 120 ? 8000 : 6000);
      EXPECT_EQ(ChangedInsideView() > 0, pictures);
      EXPECT_FALSE(ChangedOutsideView());
    }
  }
}

TEST_F(ShowerEffectTest, ShowersDrawTheirSparklesInFrontOfTheNearestRowOnly) {
  Affect(false);
  PrayerShowerEffect effect(3);
  ASSERT_EQ(effect.Init(scene.get()), 1);
  // A piece shows nothing until its first step has placed it, so the effect is ticked before any
  // drawing is checked. Ten waits of 31 ms make 310 ms, far from the 4000 ms at which pieces begin
  // to end.
  for (int f = 0; f < 10; ++f) {
    effect.Tick();
    Wait(31);
  }
  FillBack();
  // Rows 0 to 28 are drawn over the same background without refilling it, so the single check
  // afterwards covers them all.
  for (int r = 0; r < battle::kDepthRows - 1; ++r) EXPECT_EQ(effect.DrawRow(engine::BackBuffer(), r), 0);
  EXPECT_EQ(ChangedInsideView(), 0);
  EXPECT_EQ(effect.DrawRow(engine::BackBuffer(), 29), 1);
  EXPECT_GT(ChangedInsideView(), 0);
  EXPECT_EQ(effect.ApplyRow(29, scene.get()), 0);
  effect.Release();
}

// The battle gives every row its turn, manned or not: each burst is drawn
// on its own row and the front part on row 29, even where no army stands.
TEST_F(ShowerEffectTest, BurstsDrawOnTheirOwnRowsAndTheFrontOnRow29EvenWhenEmpty) {
  FillRows(1, 0, 9, 66, -100);
  FillRows(0, 12, 17, 66, 100);
  Affect(false);
  StrengthShowerEffect effect(128, 12);
  ASSERT_EQ(effect.Init(scene.get()), 1);
  // Lets the effect run before its parts are altered: the code below follows all twelve burst
  // pointers without a null check, whereas a piece may still be null and is tested first.
  for (int f = 0; f < 10; ++f) {
    effect.Tick();
    Wait(31);
  }
  // Bursts on row 5 (manned), 10 and 25 (empty in both armies).
  const int rows[3] = {5, 10, 25};
  for (int k = 0; k < 3; ++k) {
    effects::shower::GroundBurst& b = *effect.bursts[k];
    b.row = rows[k];
    // With the camera at 0, an x of 0 and a y of 300 put the burst well inside the view, so the
    // row alone decides whether it is drawn.
    b.x = 0;
    b.y = 300;
    b.state = 1;
  }
  // State 2 is the finished state, in which nothing is drawn. Retiring the other bursts and all
  // pieces leaves three bursts as the only source of pixels, which is why row 29 can return 1 and
  // yet draw nothing.
  for (int k = 3; k < 12; ++k) effect.bursts[k]->state = 2;
  for (auto& p : effect.pieces)
    if (p) p->state = 2;
  struct Call {
    int row;
    int expected;  // DrawRow's result
    bool draws;
  };
  scene->view.cameraX = 0;
  // Rows 9 and 17 are manned but hold no burst, rows 10 and 25 are the reverse. Together they show
  // that drawing follows the burst's row and not the soldiers.
  for (const Call c : {Call{5, 0, true}, Call{9, 0, false}, Call{10, 0, true}, Call{17, 0, false}, Call{25, 0, true},
                       Call{29, 1, false}}) {
    SCOPED_TRACE(c.row);
    FillBack();
    EXPECT_EQ(effect.DrawRow(engine::BackBuffer(), c.row), c.expected);
    EXPECT_EQ(ChangedInsideView() > 0, c.draws);
  }
  effect.Release();
}

// Gives both armies five sheets, each 16 px wider than the last, so that a tinted copy can be
// matched to its source by width. They are white with one black pixel, which shows both what the
// tint removes and that the key colour survives.
class ReaperTest : public ShowerEffectTest {
 protected:
  void SetUp() override {
    ShowerEffectTest::SetUp();
    for (int i = 0; i < 5; ++i) {
      for (engine::SurfacePtr* sheets : {scene->sheetsA, scene->sheetsB}) {
        sheets[i] = platform::Surface::Create(16 * (i + 1), 16);
        platform::Fill(*sheets[i], sheets[i]->Bounds(), 0xFFFF);
        sheets[i]->SetPixel(0, 0, 0);
      }
    }
  }
};

TEST_F(ReaperTest, TintsTheAffectedArmyRedAndGivesTheSheetsBackOnRelease) {
  for (const bool onPlayer : {false, true}) {
    SCOPED_TRACE(onPlayer ? "army A" : "army B");
    const int side = onPlayer ? 0 : 1;
    FillRows(side, 0, 2);
    // Flags left set from before must be cleared by Init; place 5 of this row is checked below.
    for (int c = 0; c < 66; ++c) (onPlayer ? scene->soldiersA : scene->soldiersB)[0][c].tinted = 1;
    Affect(onPlayer);
    ReaperShowerEffect effect;
    ASSERT_EQ(effect.Init(scene.get()), 1);
    EXPECT_EQ(scene->tintedInUse, 1);
    engine::SurfacePtr* tinted = onPlayer ? scene->tintedA : scene->tintedB;
    engine::SurfacePtr* untouched = onPlayer ? scene->tintedB : scene->tintedA;
    for (int i = 0; i < 5; ++i) {
      ASSERT_NE(tinted[i], nullptr);
      EXPECT_EQ(tinted[i]->Width(), 16 * (i + 1));
      // White is 0xFFFF in 5-6-5 pixels; keeping just the top five bits gives 0xF800.
      EXPECT_EQ(tinted[i]->GetPixel(5, 5), 0xF800u) << "only red is left";
      EXPECT_EQ(tinted[i]->GetPixel(0, 0), 0u) << "black stays the key";
      EXPECT_EQ(untouched[i], nullptr);
    }
    EXPECT_EQ((onPlayer ? scene->soldiersA : scene->soldiersB)[0][5].tinted, 0);
    // The second pass depends on this: it expects army B's tinted sheets to be null, and those are
    // the ones the first pass made.
    effect.Release();
    EXPECT_EQ(scene->tintedInUse, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tinted[i], nullptr);
    EXPECT_NE(scene->sheetsA[0], nullptr) << "the army's own sheets stay";
  }
}

TEST_F(ReaperTest, AMissingSheetEndsTheTintingThere) {
  // Sheets 0 and 1 are still tinted. Sheet 3 has a source but gets no copy, because the work stops
  // at the first gap, and Init succeeds all the same.
  scene->sheetsB[2].reset();
  Affect(false);
  ReaperShowerEffect effect;
  ASSERT_EQ(effect.Init(scene.get()), 1);
  EXPECT_NE(scene->tintedB[1], nullptr);
  EXPECT_EQ(scene->tintedB[2], nullptr);
  EXPECT_EQ(scene->tintedB[3], nullptr);
  effect.Release();
}

// Every standing soldier of the army is rolled on row 29's call against
// morale / 20 + guard + the tenths of seconds since the start; below 3 stuns.
TEST_F(ReaperTest, StunsAtRandomWithAChanceThatFallsAsTheEffectGoesOn) {
  Put(1, 0, 0, -100, battle::kSoldierStanding);    // morale 50, guard 50: 52
  Put(1, 29, 65, -900, battle::kSoldierStanding);  // the last place of the nearest row
  Put(1, 12, 4, -300, battle::kSoldierFlung);
  Affect(false);
  ReaperShowerEffect effect;
  ASSERT_EQ(effect.Init(scene.get()), 1);
  for (int r = 0; r < battle::kDepthRows - 1; ++r) EXPECT_EQ(effect.ApplyRow(r, scene.get()), 1);
  {
    // Each pair is the expected bound and the value to return. Two standing soldiers make two
    // rolls, and the flung one makes none.
    ScriptedRandom draws({{52, 3}, {52, 3}});
    EXPECT_EQ(effect.ApplyRow(29, scene.get()), 1);
  }
  EXPECT_EQ(CountState(1, battle::kSoldierStunned), 0) << "3 is not below 3";
  // The elapsed time adds 1 to the bound for each 10 ms: 3000 ms adds 300, so 52 becomes 352 and
  // the chance falls from 3 in 52 to 3 in 352.
  Wait(3000);
  {
    // The order is part of the check: the soldier on row 0 is rolled and stunned, his frame is
    // drawn at once, and only then is the one on row 29 rolled.
    ScriptedRandom draws({{352, 2}, {2, 1}, {352, 3}});  // a stun draws its frame
    effect.ApplyRow(29, scene.get());
  }
  EXPECT_EQ(scene->soldiersB[0][0].state, battle::kSoldierStunned);
  EXPECT_EQ(scene->soldiersB[0][0].tinted, 1);
  EXPECT_EQ(scene->soldiersB[29][65].state, battle::kSoldierStanding);
  EXPECT_EQ(scene->soldiersB[12][4].state, battle::kSoldierFlung);
  effect.Release();
}

// The strike runs on row 29's turn, which the battle gives even when no
// army stands there.
TEST_F(ReaperTest, WithRow29EmptyTheStrikeRunsOnRow29sTurn) {
  Put(1, 3, 0, -100, battle::kSoldierStanding);
  Put(0, 7, 0, 100, battle::kSoldierStanding);
  Affect(false);
  ReaperShowerEffect effect;
  ASSERT_EQ(effect.Init(scene.get()), 1);
  {
    // An empty script: the turns of manned rows 3 and 7 are expected to draw no random number.
    ScriptedRandom none({});
    for (const int r : {3, 7}) EXPECT_EQ(effect.ApplyRow(r, scene.get()), 1);
  }
  {
    // One roll and one frame draw, both for army B's soldier. Army A's man on row 7 is not rolled,
    // as his army is not the affected one.
    ScriptedRandom draws({{52, 0}, {2, 0}});
    EXPECT_EQ(effect.ApplyRow(29, scene.get()), 1);
  }
  EXPECT_EQ(scene->soldiersB[3][0].state, battle::kSoldierStunned);
  effect.Release();
}

TEST_F(ReaperTest, StunnedSoldiersFlickerEveryMoreThan200Ms) {
  FillRows(1, 0, 1);
  Put(1, 2, 65, -500, battle::kSoldierStunned).tinted = 1;
  Put(1, 3, 0, -500, battle::kSoldierFlung).tinted = 1;
  Affect(false);
  ReaperShowerEffect effect;
  ASSERT_EQ(effect.Init(scene.get()), 1);
  battle::Soldier& stunned = scene->soldiersB[2][65];
  Wait(200);
  effect.Tick();
  EXPECT_EQ(stunned.tinted, 1) << "exactly 200 ms is not enough";
  // One more millisecond is enough only because the Tick at 200 ms left the timer alone; it
  // restarts when the flag flips, so the next flip needs another 201 ms.
  Wait(1);
  effect.Tick();
  EXPECT_EQ(stunned.tinted, 0);
  Wait(201);
  effect.Tick();
  EXPECT_EQ(stunned.tinted, 1);
  EXPECT_EQ(scene->soldiersB[3][0].tinted, 1) << "only the stunned flicker";
  EXPECT_EQ(scene->soldiersB[0][0].tinted, 0);
  effect.Release();
}

}  // namespace
}  // namespace effects_test

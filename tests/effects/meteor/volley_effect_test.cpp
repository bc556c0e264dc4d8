// Volleys: where each figure starts, its dive and trail, its landing, the
// soldiers it flings while it lands, and the move run to its end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effect_fixture.h"
#include "effects/meteor/volley_effect.h"
#include "effects/meteor/volley_piece.h"
#include "effects/pieces/projection.h"
#include "art_folder.h"
#include "scripted_random.h"

namespace {

using effects::VolleyEffect;
using effects::VolleyPiece;

// Checks a volley of eight diving figures, from one figure's start under scripted draws to the
// whole move on a filled field. A figure dives in state 1 and leaves a trail piece with each step,
// plays its landing in state 2, and in state 3 waits for its trail to run out. The fixture paints
// the two sheets and the sounds, and keeps the effect whose art the figure under test uses. Time
// passes only through Wait, so each limit is tried at its exact value and one millisecond later.
// The last tests drive the effect itself and look at the soldiers, the sounds and the changed
// pixels.
class VolleyTest : public effects_test::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    art = std::make_unique<effects_test::ArtFolder>("volley-art");
    art->Picture("03", 8, 2, 64, 64);
    art->Picture("04", 8, 2, 64, 64);
    art->Sounds({"18", "08"});
  }
  void TearDown() override {
    art.reset();
    EffectTest::TearDown();
  }

  std::unique_ptr<VolleyPiece> Started(bool mirror, std::vector<ScriptedDraw> draws) {
    // The effect stays in the fixture because the figure draws from its two sheets through plain
    // pointers. Calling Started again replaces it, so the figure of the earlier call must not be
    // used afterwards.
    effect = std::make_unique<VolleyEffect>();
    EXPECT_EQ(effect->Init(scene.get()), 1);
    auto v = std::make_unique<VolleyPiece>();
    ScriptedRandom random(std::move(draws));
    v->Start(mirror, effect->trailArt.get(), effect->figureArt.get(), scene.get());
    return v;
  }
  static int Trails(const VolleyPiece& v) {
    int n = 0;
    // Finished trail pieces leave null slots, so this is the number still present and not the
    // number ever made.
    for (const auto* t : v.trails) n += t != nullptr;
    return n;
  }

  std::unique_ptr<effects_test::ArtFolder> art;
  std::unique_ptr<VolleyEffect> effect;
};

TEST_F(VolleyTest, AMissingPictureFailsInitAndTouchesNoSoldier) {
  for (const char* missing : {"03", "04"}) {
    SCOPED_TRACE(missing);
    art->Remove(missing);
    FillRows(1, 0, 29, 10, -200);
    Affect(false);
    EXPECT_EQ(effects::CreateSpecialMoveEffect(122, scene.get()), nullptr);
    EXPECT_EQ(CountState(1, battle::kSoldierStanding), 300);
    EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
    // Restored before the next round, where the other sheet alone must be what makes the start
    // fail.
    art->Picture(missing, 8, 2, 64, 64);
  }
}

TEST_F(VolleyTest, AFigureDivesTowardsTheArmyItFallsOnLeavingATrail) {
  struct Case {
    bool mirror;
    std::vector<ScriptedDraw> draws;
    int x, row, stepX, diveSteps;
  };
  // The view is 607 wide from 18; the figure starts a cell above the clip
  // top (80) and lands 20 above its row's ground line.
  const Case cases[] = {
      {true, {{607, 300}, {23, 10}}, 115, 12, 32, 7},   // ground 254: 16 + 7 x 32 >= 234
      {false, {{607, 0}, {23, 22}}, 222, 24, -32, 10},  // ground 336: 16 + 10 x 32 >= 316
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mirror);
    auto v = Started(c.mirror, c.draws);
    EXPECT_EQ(v->x, c.x);
    EXPECT_EQ(v->row, c.row);
    EXPECT_EQ(v->y, 80 - 64);
    EXPECT_EQ(v->ground, scene->rowY[c.row] + 226);
    EXPECT_EQ(v->stepX, c.stepX);
    // The first step comes at once, the others more than 40 ms apart.
    EXPECT_EQ(v->Step(), 1);
    EXPECT_EQ(Trails(*v), 1);
    // The trail piece is left where the figure stood before the step, so the first one lies
    // exactly at the starting point.
    EXPECT_EQ(v->trails[0]->x, c.x);
    EXPECT_EQ(v->trails[0]->y, 16);
    EXPECT_TRUE(v->sound18.Playing());
    // Exactly 40 ms adds neither a step nor a trail piece. The loop below therefore starts at 1,
    // with only the immediate first step counted.
    Wait(40);
    v->Step();
    EXPECT_EQ(Trails(*v), 1);
    for (int k = 1; k < c.diveSteps; ++k) {
      // Checked before each step, so the landing has to come on the last one: after 6 steps y is
      // 16 + 192 = 208, still above 234, and the seventh reaches 240.
      EXPECT_EQ(v->state, 1);
      Wait(41);
      v->Step();
    }
    EXPECT_EQ(v->state, 2);
    EXPECT_EQ(v->frame, 0);
    EXPECT_EQ(v->x, c.x + c.diveSteps * c.stepX);
    EXPECT_EQ(v->y, 16 + c.diveSteps * 32);
    // One piece for each step of the dive, and none of them has run out by the time of the
    // landing.
    EXPECT_EQ(Trails(*v), c.diveSteps);
    EXPECT_TRUE(v->sound08.Playing());
  }
}

TEST_F(VolleyTest, EightFiguresLaunchMoreThanTwoHundredMillisecondsApart) {
  Affect(false);
  VolleyEffect e;
  ASSERT_EQ(e.Init(scene.get()), 1);
  e.Tick();
  EXPECT_EQ(e.launched, 1);
  for (int k = 2; k <= 8; ++k) {
    // Each launch is tried at 200 ms and again at 201 ms. A Tick that comes too early must not
    // move the launch time, or the second try would fail.
    Wait(200);
    e.Tick();
    EXPECT_EQ(e.launched, k - 1);
    Wait(1);
    e.Tick();
    EXPECT_EQ(e.launched, k);
  }
  // Long enough for another launch, so only the limit of eight holds the count.
  Wait(201);
  e.Tick();
  EXPECT_EQ(e.launched, 8);
  e.Release();
  EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
}

// A view without width gives nothing to draw across: no Random(0).
TEST_F(VolleyTest, AViewWithoutWidthStartsTheFigureAtItsEdgeWithoutADraw) {
  // Right edge equal to left edge makes the width 0. The script then holds the row draw alone, 4
  // for row 6, so a draw for x would be out of step with it.
  scene->view.viewRect[2] = scene->view.viewRect[0];
  auto v = Started(false, {{23, 4}});
  EXPECT_EQ(v->x, 18 - 100);
  EXPECT_EQ(v->row, 6);
}

TEST_F(VolleyTest, TheLandingPlaysSixteenFramesThenTheFigureEndsWithItsTrail) {
  auto v = Started(true, {{607, 300}, {23, 10}});
  for (int k = 0; k < 50 && v->state == 1; ++k) {
    Wait(41);
    v->Step();
  }
  ASSERT_EQ(v->state, 2);
  // 35 ms is not enough for a landing frame, and 36 ms below is.
  Wait(35);
  v->Step();
  EXPECT_EQ(v->frame, 0);
  // Frame 0 shows from the touchdown on, so fifteen steps lead to frame 15 and the sixteenth ends
  // the landing. Step then returns 0, though the figure is not finished until its trail is.
  for (int k = 1; k <= 15; ++k) {
    Wait(36);
    EXPECT_EQ(v->Step(), 1);
    EXPECT_EQ(v->frame, k);
  }
  Wait(36);
  EXPECT_EQ(v->Step(), 0);
  EXPECT_EQ(v->state, 3);
  int steps = 0;
  // Step must still be called after it has returned 0, because the remaining trail pieces move on
  // only through it.
  for (; !v->IsFinished() && steps < 100; ++steps) {
    Wait(101);
    v->Step();
  }
  EXPECT_EQ(v->IsFinished(), 1);
  v->Step();  // finished trails go on the next step
  EXPECT_EQ(Trails(*v), 0);
}

TEST_F(VolleyTest, ALandingFigureFlingsAroundItOnEveryCall) {
  Affect(false);
  VolleyPiece v;
  v.battle = scene.get();
  v.row = 12;
  v.cellWidth = 64;
  v.x = 320;  // world x 0 at camera 0, whatever the row's scale
  v.y = 200;  // below it, the first ground line past 264 is row 15's
  // The reach goes 40 beyond the 64 pixel cell on both sides, from -40 to 104, edges included.
  // Each row has a soldier on either edge and one a unit outside it.
  for (int r = 9; r <= 15; ++r) {
    Put(1, r, 0, -41, battle::kSoldierStanding);
    Put(1, r, 1, -40, battle::kSoldierStanding);
    Put(1, r, 2, 104, battle::kSoldierStanding);
    Put(1, r, 3, 105, battle::kSoldierStanding);
  }
  v.state = 1;
  v.Strike();  // diving: nothing
  v.state = 2;
  {
    std::vector<ScriptedDraw> draws;
    // On the first call 9 flings one soldier of each row and 10 spares the other. On the second
    // only the spared one still draws, and its 9 flings it, so a row needs three draws over the
    // two calls.
    for (int r = 10; r <= 14; ++r) draws.insert(draws.end(), {{52, 9}, {52, 10}});
    for (int r = 10; r <= 14; ++r) draws.push_back({52, 9});
    ScriptedRandom random(draws);
    v.Strike();
    v.Strike();
  }
  for (int r = 9; r <= 15; ++r) {
    const int in = r >= 10 && r <= 14 ? battle::kSoldierFlung : battle::kSoldierStanding;
    EXPECT_EQ(scene->soldiersB[r][0].state, battle::kSoldierStanding) << r;
    EXPECT_EQ(scene->soldiersB[r][1].state, in) << r;
    EXPECT_EQ(scene->soldiersB[r][2].state, in) << r;
    EXPECT_EQ(scene->soldiersB[r][3].state, battle::kSoldierStanding) << r;
  }
}

TEST_F(VolleyTest, TheVolleyRunsToItsEndOnTheAffectedArmyOnly) {
  for (bool onPlayer : {false, true}) {
    SCOPED_TRACE(onPlayer);
    for (auto* grid : {&scene->soldiersA, &scene->soldiersB})
      for (auto& row : *grid)
        for (auto& s : row) s = {};
    for (int r = 0; r < battle::kDepthRows; ++r) scene->rowCountA[r] = scene->rowCountB[r] = 0;
    FillRows(0);
    FillRows(1);
    Affect(onPlayer);
    platform::Surface* back = engine::BackBuffer();
    const uint32_t fill = 0x0801;
    platform::Fill(*back, back->Bounds(), fill);
    battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(122, scene.get());
    ASSERT_NE(e, nullptr);
    auto* volley = dynamic_cast<VolleyEffect*>(e);
    ASSERT_NE(volley, nullptr);
    // Launches the first figure, whose step shows the side before the run begins.
    e->Tick();
    ASSERT_NE(volley->volleys[0], nullptr);
    EXPECT_EQ(volley->volleys[0]->stepX, onPlayer ? 32 : -32);
    EXPECT_GT(RunToEnd(e, 2000), 0);
    EXPECT_EQ(volley->launched, 8);
    EXPECT_FALSE(effects_test::ChangedOutside(*back, fill, effects::ViewRect(*scene)));
    // An empty rectangle leaves no pixel out, so this asks whether anything was drawn at all.
    // Without it the check above would also pass for an effect that draws nothing.
    EXPECT_TRUE(effects_test::ChangedOutside(*back, fill, platform::Rect{}));
    EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
    const int hit = onPlayer ? 0 : 1;
    EXPECT_GT(CountState(hit, battle::kSoldierFlung), 0);
    EXPECT_EQ(CountState(1 - hit, battle::kSoldierFlung), 0);
    // Deleted last, since the launch count is read from the effect after its run.
    delete e;
  }
}

// The field battle skips rows without soldiers; the figures, drawn in front
// of row 29, still show when the front rows are empty.
TEST_F(VolleyTest, TheFiguresShowWhenTheFrontRowsAreEmpty) {
  // Soldiers stand in rows 5 to 20 only, so StageFrame passes over the rows in front of them, row
  // 29 included.
  FillRows(1, 5, 20);
  Affect(false);
  platform::Surface* back = engine::BackBuffer();
  const uint32_t fill = 0x0801;
  platform::Fill(*back, back->Bounds(), fill);
  battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(122, scene.get());
  ASSERT_NE(e, nullptr);
  int frames = 0;
  // The bound turns an effect that never ends into a failed check instead of a hang.
  for (; frames < 2000 && effects_test::StageFrame(*e, *scene, back); ++frames) Wait(25);
  EXPECT_LT(frames, 2000);
  e->Release();
  delete e;
  EXPECT_TRUE(effects_test::ChangedOutside(*back, fill, platform::Rect{}));
  EXPECT_GT(CountState(1, battle::kSoldierFlung), 0);
}

}  // namespace

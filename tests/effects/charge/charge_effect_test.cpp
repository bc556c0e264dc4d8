// The charge: a figure that crosses the screen towards the affected army in
// front of every row, its trail and smoke, the soldiers it flings behind it,
// and what it leaves when it is gone.
#include "effects/charge/charge_effect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "charge/family_fixture.h"
#include "effects/charge/smoke_puff.h"
#include "effects/pieces/effect_piece.h"
#include "scripted_random.h"
#include "surface_copies.h"

namespace effects_test {
namespace {

class ChargeTest : public FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    WriteArt();
  }
  void WriteArt() {
    ASSERT_TRUE(art.Picture("03", 512, 128, 64));
    ASSERT_TRUE(art.Picture("01", 512, 32, 64));
    ASSERT_TRUE(art.Picture("19", 80, 3 * 64, 80));
    ASSERT_TRUE(art.Picture("19b", 96, 3 * 56, 96));
    ASSERT_TRUE(art.Sound("18"));
    ASSERT_TRUE(art.Sound("08"));
  }

  std::unique_ptr<effects::ChargeEffect> Make(int move = 117) {
    return std::unique_ptr<effects::ChargeEffect>(
        static_cast<effects::ChargeEffect*>(effects::CreateSpecialMoveEffect(move, scene.get())));
  }

  // Sheets for the affected army, so that the darkened copies can be made.
  void GiveSheets() {
    for (int i = 0; i < 5; ++i) {
      scene->sheetsA[i] = platform::Surface::Create(32, 16);
      scene->sheetsB[i] = platform::Surface::Create(32, 16);
    }
  }
};

TEST_F(ChargeTest, BothMovesRunToTheirEndInsideTheView) {
  for (int move : {117, 121}) ExpectCleanRun(move, 1000);
}

TEST_F(ChargeTest, AMissingPictureLeavesNoEffectAndTheSoldiersUntouched) {
  struct Case {
    int move;
    const char* missing;
  };
  for (const Case c : {Case{117, "03"}, Case{117, "01"}, Case{117, "19"}, Case{121, "19b"}}) {
    SCOPED_TRACE(c.missing);
    WriteArt();
    ASSERT_TRUE(art.Remove(c.missing));
    FillRows(1, 0, 29, 10, -100);
    GiveSheets();
    battle::SoldierGrid before;
    std::memcpy(before, scene->soldiersB, sizeof before);
    EXPECT_EQ(effects::CreateSpecialMoveEffect(c.move, scene.get()), nullptr);
    EXPECT_EQ(std::memcmp(before, scene->soldiersB, sizeof before), 0);
    EXPECT_EQ(scene->tintedInUse, 0);
    EXPECT_EQ(OpenSlots(), 0);
  }
}

TEST_F(ChargeTest, TheVariantPicksTheFigure) {
  struct Case {
    int move, width, height;
  };
  for (const Case c : {Case{117, 80, 64}, Case{121, 96, 56}}) {
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr) << c.move;
    EXPECT_EQ(e->figureWidth, c.width) << c.move;
    EXPECT_EQ(e->figureHeight, c.height) << c.move;
    e->Release();
  }
}

// Army B is charged from the right edge leftwards with the pictures as
// stored; army A from the left edge rightwards, every cell mirrored.
TEST_F(ChargeTest, TheFigureStartsAtTheNearEdgeAndChargesTowardsTheAffectedArmy) {
  struct Case {
    bool onPlayer;
    int startX, stepX;
  };
  for (const Case c : {Case{false, 625, -12}, Case{true, 18, 12}}) {
    SCOPED_TRACE(c.onPlayer);
    Affect(c.onPlayer);
    auto e = Make();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->mirror, c.onPlayer ? 1 : 0);
    EXPECT_EQ(e->state, 1);
    EXPECT_EQ(e->figureX, c.startX);
    EXPECT_EQ(e->figureY, (80 + 426) / 2 + 20);
    // Each picture mirrored cell by cell: the lead quarter moves to the
    // cell's right edge.
    struct Art {
      const effects::EffectArt& art;
      int cell;
    };
    for (const Art a : {Art{e->trailArt, 64}, Art{e->smokeArt, 64}, Art{e->figureArt, 80}}) {
      const platform::Surface* s = a.art.get();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->GetPixel(a.cell - 1, 0), c.onPlayer ? kLead16 : kBody16) << a.cell;
      EXPECT_EQ(s->GetPixel(0, 0), c.onPlayer ? kBody16 : kLead16) << a.cell;
    }
    // A step needs at least 30 ms.
    Wait(29);
    EXPECT_EQ(e->Tick(), 1);
    EXPECT_EQ(e->figureX, c.startX);
    Wait(1);
    EXPECT_EQ(e->Tick(), 1);
    EXPECT_EQ(e->figureX, c.startX + c.stepX);
    EXPECT_EQ(e->figureY, (80 + 426) / 2 + 22);
    EXPECT_EQ(e->frame, 1);
    e->Release();
  }
}

TEST_F(ChargeTest, AtBattleFramesTheFigureStepsEveryOtherFrameAndLeavesItsTrailEveryThirdStep) {
  auto e = Make();
  ASSERT_NE(e, nullptr);
  auto live = [](auto& places) {
    int n = 0;
    for (auto* p : places) n += p != nullptr;
    return n;
  };
  struct Expect {
    int x, frame, trails;
  };
  // One row a 25 ms frame, the first 25 ms after Init.
  const Expect frames[] = {{625, 0, 0}, {613, 1, 1}, {613, 1, 1}, {601, 2, 1}, {601, 2, 1},
                           {589, 0, 1}, {589, 0, 1}, {577, 1, 2}, {577, 1, 2}, {565, 2, 2}};
  for (const Expect& f : frames) {
    Wait(25);
    e->Tick();
    EXPECT_EQ(e->figureX, f.x);
    EXPECT_EQ(e->frame, f.frame);
    EXPECT_EQ(live(e->trails), f.trails);
    EXPECT_EQ(live(e->smokes), f.trails);
  }
  // Each piece starts centred on the leading edge where it was left.
  ASSERT_NE(e->trails[1], nullptr);
  EXPECT_EQ(e->trails[1]->x, 577 - 32);
  EXPECT_EQ(e->trails[1]->y, 273 + 8 - 32);
  ASSERT_NE(e->smokes[1], nullptr);
  EXPECT_EQ(e->smokes[1]->x, 577 - 32);
  EXPECT_EQ(e->smokes[1]->baseY, 273 + 8 - 64);
  e->Release();
}

TEST_F(ChargeTest, WithEveryPlaceTakenNoPieceIsSpawnedAndNoneLeaks) {
  auto e = Make();
  ASSERT_NE(e, nullptr);
  for (int k = 0; k < effects::ChargeEffect::kPlaces; ++k) {
    e->trails[k] = new effects::TrailPiece();
    e->trails[k]->Start(100, 100, 0, e->trailArt.get(), scene.get());
    e->smokes[k] = new effects::SmokePuff();
    e->smokes[k]->Start(100, 100, 8, e->smokeArt.get(), scene.get());
  }
  effects::TrailPiece* first = e->trails[0];
  Wait(30);
  e->Tick();
  ASSERT_EQ(e->frame, 1);  // a spawning step
  EXPECT_EQ(e->trails[0], first);
  EXPECT_EQ(e->trails[0]->x, 100);
  e->Release();
  for (auto* t : e->trails) EXPECT_EQ(t, nullptr);
  for (auto* s : e->smokes) EXPECT_EQ(s, nullptr);
}

// The whole effect lies in front of every soldier: it draws and strikes
// only for row 29, whether or not any army mans that row.
TEST_F(ChargeTest, OnlyTheFrontRowDrawsAndStrikes) {
  struct Case {
    int lastA, lastB;  // the deepest manned row of each army, -1 none
    int front;
  };
  for (const Case c : {Case{29, 29, 29}, Case{20, 12, 29}, Case{-1, 7, 29}, Case{0, -1, 29}, Case{-1, -1, 29}}) {
    SCOPED_TRACE(c.front);
    for (int r = 0; r < battle::kDepthRows; ++r) {
      scene->rowCountA[r] = scene->rowCountB[r] = 0;
      for (auto& s : scene->soldiersA[r]) s = {};
      for (auto& s : scene->soldiersB[r]) s = {};
    }
    if (c.lastA >= 0) FillRows(0, 0, c.lastA, 10, 0);
    if (c.lastB >= 0) FillRows(1, 0, c.lastB, 10, 0);
    auto e = Make();
    ASSERT_NE(e, nullptr);
    e->figureX = 300;  // in the middle, with soldiers behind it
    platform::Surface* back = engine::BackBuffer();
    platform::Fill(*back, back->Bounds(), 0);
    const auto before = CopyOf(*back);
    {
      ScriptedRandom none({});
      for (int r = 0; r < battle::kDepthRows; ++r) {
        if (r == c.front) continue;
        EXPECT_EQ(e->DrawRow(back, r), 0) << r;
        EXPECT_EQ(e->ApplyRow(r, scene.get()), 0) << r;
      }
    }
    EXPECT_TRUE(SamePixels(*before, *back));
    EXPECT_EQ(e->DrawRow(back, c.front), 1);
    EXPECT_FALSE(SamePixels(*before, *back));
    if (c.lastB >= 0) {
      // Army B's soldiers behind the figure are examined.
      std::vector<ScriptedDraw> draws(static_cast<size_t>(c.lastB + 1) * 2, ScriptedDraw{52, 1});
      ScriptedRandom some(draws);
      EXPECT_EQ(e->ApplyRow(c.front, scene.get()), 1);
    }
    e->Release();
  }
}

// The figure is a diagonal column of copies from its bottom line up to the
// clip rectangle's top, each moved back by its width less 16 px.
TEST_F(ChargeTest, TheFigureIsAColumnOfCopiesUpToTheClipTop) {
  struct Case {
    bool onPlayer;
    int figureX;
    int lead;  // x of the first copy's lead quarter; further copies 64 px back
  };
  for (const Case c : {Case{false, 200, 200}, Case{true, 420, 420 - 1}}) {
    SCOPED_TRACE(c.onPlayer);
    Affect(c.onPlayer);
    auto e = Make();
    ASSERT_NE(e, nullptr);
    e->figureX = c.figureX;
    platform::Surface* back = engine::BackBuffer();
    platform::Fill(*back, back->Bounds(), 0);
    e->DrawRow(back, 29);
    // Bottoms at 273, 209, 145, 81: four copies, the fifth would end above
    // the clip top at 80.
    const int back_step = c.onPlayer ? 64 : -64;
    for (int k = 0; k < 5; ++k) {
      const int x = c.lead - back_step * k, y = 273 - 64 * k - 1;
      EXPECT_EQ(back->GetPixel(x, y), k < 4 ? kLead16 : 0u) << k;
    }
    e->Release();
  }
}

// Mend: art under three pixels has a figure height of 0, and the column
// still climbs a pixel a copy and ends.
TEST_F(ChargeTest, ATinyFigureStillEndsItsColumn) {
  ASSERT_TRUE(art.Picture("19", 80, 2, 80));
  auto e = Make();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->figureHeight, 0);
  EXPECT_EQ(e->DrawRow(engine::BackBuffer(), 29), 1);
  EXPECT_GT(RunToEnd(e.get()), 0);
}

// The figure flings the standing soldiers between the centre line and
// itself: one chance in f while it charges, one in 3f once it has gone.
TEST_F(ChargeTest, TheStrikeSpanRunsFromTheCentreLineToTheFigure) {
  struct Case {
    bool onPlayer;
    int state;
    int bound;  // of a soldier with morale 50 and guard 50 (f = 52)
    int inside[2], outside[2];
  };
  // Figure x 260: world x (260 - 320) / 0.6034... = -99 (camera 0); 380: 99.
  const Case cases[] = {
      {false, 1, 52, {-99, 0}, {-100, 1}},
      {false, 3, 156, {-99, 0}, {-100, 1}},
      {true, 1, 52, {0, 99}, {-1, 100}},
      {true, 3, 156, {0, 99}, {-1, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.onPlayer << " " << c.state);
    const int side = c.onPlayer ? 0 : 1;
    for (int r = 0; r < battle::kDepthRows; ++r) {
      (side == 0 ? scene->rowCountA : scene->rowCountB)[r] = 0;
      for (auto& s : (side == 0 ? scene->soldiersA : scene->soldiersB)[r]) s = {};
    }
    Affect(c.onPlayer);
    auto e = Make();
    ASSERT_NE(e, nullptr);
    e->state = c.state;
    e->figureX = c.onPlayer ? 380 : 260;
    battle::Soldier& in0 = Put(side, 4, 0, c.inside[0], battle::kSoldierStanding);
    battle::Soldier& in1 = Put(side, 20, 0, c.inside[1], battle::kSoldierStanding);
    battle::Soldier& out0 = Put(side, 4, 1, c.outside[0], battle::kSoldierStanding);
    battle::Soldier& out1 = Put(side, 20, 1, c.outside[1], battle::kSoldierStanding);
    battle::Soldier& moving = Put(side, 20, 2, c.inside[0], battle::kSoldierAdvancing);
    battle::Soldier& weak = Put(side, 29, 0, c.inside[1], battle::kSoldierStanding);
    weak.guard = 0;
    weak.morale = 19;  // f = 0, taken as 1: always falls
    {
      ScriptedRandom draws({{c.bound, 0}, {c.bound, 1}, {c.state == 3 ? 3 : 1, 0}});
      EXPECT_EQ(e->ApplyRow(29, scene.get()), 1);
    }
    EXPECT_EQ(in0.state, battle::kSoldierFlung);
    EXPECT_EQ(in0.tinted, 1);
    EXPECT_EQ(in1.state, battle::kSoldierStanding);
    EXPECT_EQ(in1.tinted, 0);
    EXPECT_EQ(weak.state, battle::kSoldierFlung);
    EXPECT_EQ(out0.state, battle::kSoldierStanding);
    EXPECT_EQ(out1.state, battle::kSoldierStanding);
    EXPECT_EQ(moving.state, battle::kSoldierAdvancing);
    e->Release();
  }
}

// After the figure has left the view the trail plays out; then both sounds
// stop, and Release closes them, frees the darkened sheets and every piece.
TEST_F(ChargeTest, TheEffectEndsWithItsTrailAndLeavesNothingBehind) {
  for (bool onPlayer : {false, true}) {
    SCOPED_TRACE(onPlayer);
    Affect(onPlayer);
    GiveSheets();
    auto e = Make();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(scene->tintedInUse, 1);
    EXPECT_NE((onPlayer ? scene->tintedA : scene->tintedB)[0], nullptr);
    EXPECT_EQ(OpenSlots(), 2);
    EXPECT_TRUE(e->rushSound.Playing());
    EXPECT_TRUE(e->stampSound.Playing());
    int frames = 0;
    while (e->state == 1 && frames < 1000) {
      Wait(25);
      e->Tick();
      ++frames;
    }
    ASSERT_EQ(e->state, 3);
    EXPECT_TRUE(onPlayer ? e->figureX > 625 + 10 : e->figureX < 18 - 10);
    // 617 px and a little more at 12 px every second frame.
    EXPECT_LE(frames, 2 * (617 + 22) / 12 + 2);
    EXPECT_TRUE(e->rushSound.Playing());
    int more = 0;
    while (e->Tick() && more < 1000) {
      Wait(25);
      ++more;
    }
    EXPECT_GT(more, 0);
    EXPECT_LT(more, 1000);
    for (auto* t : e->trails) EXPECT_TRUE(t == nullptr || t->IsFinished());
    for (auto* s : e->smokes) EXPECT_TRUE(s == nullptr || s->IsFinished());
    EXPECT_FALSE(e->rushSound.Playing());
    EXPECT_FALSE(e->stampSound.Playing());
    e->Release();
    EXPECT_EQ(OpenSlots(), 0);
    EXPECT_EQ(scene->tintedInUse, 0);
    EXPECT_EQ(scene->tintedA[0], nullptr);
    EXPECT_EQ(scene->tintedB[0], nullptr);
    EXPECT_EQ(e->figureArt.get(), nullptr);
  }
}

// --- the smoke column ---

class SmokePuffTest : public ChargeTest {
 protected:
  engine::SurfacePtr Strip() { return engine::LoadBitmapSurface(effects::MagicArtPath("01")); }
};

TEST_F(SmokePuffTest, StartRefusesWithoutArtOrBattle) {
  engine::SurfacePtr strip = Strip();
  ASSERT_NE(strip, nullptr);
  effects::SmokePuff p;
  EXPECT_EQ(p.Start(0, 0, 8, nullptr, scene.get()), 0);
  EXPECT_EQ(p.Start(0, 0, 8, strip.get(), nullptr), 0);
  EXPECT_EQ(p.state, 0);
  EXPECT_EQ(p.Start(0, 0, 8, strip.get(), scene.get()), 1);
  EXPECT_EQ(p.cellWidth, 64);
  EXPECT_EQ(p.cellHeight, 32);
}

// It grows for its rise steps, plays five loops of eight cells, one step
// every more than 45 ms, and reports finished on the step after.
TEST_F(SmokePuffTest, ItRisesThenPlaysFiveLoops) {
  engine::SurfacePtr strip = Strip();
  effects::SmokePuff p;
  p.Start(100, 300, 8, strip.get(), scene.get());
  Wait(45);
  EXPECT_EQ(p.Step(), 1);
  EXPECT_EQ(p.rise, 0);
  int steps = 0;
  for (;;) {
    Wait(46);
    if (!p.Step()) break;
    ++steps;
    if (steps <= 8) {
      EXPECT_EQ(p.rise, steps);
      EXPECT_EQ(p.frame, 0);
    }
    ASSERT_LT(steps, 100);
  }
  EXPECT_EQ(steps, 8 + 5 * 8);
  EXPECT_TRUE(p.IsFinished());
  EXPECT_EQ(p.Draw(engine::BackBuffer()), 0);
}

// Parts stand 32 px apart above the base; in the last loop the parts whose
// cell count has run past the strip are left out, from the bottom up.
TEST_F(SmokePuffTest, ThePartsShownByRiseAndLoop) {
  engine::SurfacePtr strip = Strip();
  struct Case {
    int rise, frame, loops;
    const char* shown;  // part i from the base up: '1' drawn
  };
  for (const Case c : {Case{3, 0, 0, "111100000"}, Case{8, 6, 2, "111111111"}, Case{8, 5, 4, "000000111"},
                       Case{8, 0, 4, "011111111"}}) {
    SCOPED_TRACE(c.shown);
    effects::SmokePuff p;
    p.Start(100, 380, 8, strip.get(), scene.get());
    p.rise = c.rise;
    p.frame = c.frame;
    p.loops = c.loops;
    platform::Surface* back = engine::BackBuffer();
    platform::Fill(*back, back->Bounds(), 0);
    p.Draw(back);
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(back->GetPixel(101, 380 - 32 * i + 1) != 0, c.shown[i] == '1') << i;
  }
}

}  // namespace
}  // namespace effects_test

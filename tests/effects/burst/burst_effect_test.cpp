// Bursts: lines of flame that roll along their rows, a flame 64 px further
// every step, and fling the soldiers of the four rows in front under their
// newest flames.
#include "effects/burst/burst_effect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "charge/family_fixture.h"
#include "effects/burst/burst_line.h"
#include "effects/pieces/projection.h"
#include "scripted_random.h"

namespace effects_test {
namespace {

class BurstTest : public FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    ASSERT_TRUE(art.Picture("02", 8 * 64, 64, 64));
    ASSERT_TRUE(art.Sound("10"));
  }

  std::unique_ptr<effects::BurstEffect> Make(int move) {
    return std::unique_ptr<effects::BurstEffect>(
        static_cast<effects::BurstEffect*>(effects::CreateSpecialMoveEffect(move, scene.get())));
  }

  effects::BurstLine& Line(int mirror, int startX, int row) {
    flames = engine::LoadBitmapSurface(effects::MagicArtPath("02"));
    line = std::make_unique<effects::BurstLine>();
    EXPECT_EQ(line->Start(mirror, 0, startX, row, flames.get(), scene.get()), 1);
    return *line;
  }

  engine::SurfacePtr flames;
  std::unique_ptr<effects::BurstLine> line;
};

TEST_F(BurstTest, EveryMoveRunsToItsEndInsideTheView) {
  for (int move : {34, 35, 36}) ExpectCleanRun(move, 400);
}

TEST_F(BurstTest, AMissingPictureLeavesNoEffectAndTheSoldiersUntouched) {
  ASSERT_TRUE(art.Remove("02"));
  FillRows(1, 0, 29, 10, -100);
  battle::SoldierGrid before;
  std::memcpy(before, scene->soldiersB, sizeof before);
  for (int move : {34, 35, 36}) EXPECT_EQ(effects::CreateSpecialMoveEffect(move, scene.get()), nullptr) << move;
  EXPECT_EQ(std::memcmp(before, scene->soldiersB, sizeof before), 0);
  EXPECT_EQ(OpenSlots(), 0);
}

TEST_F(BurstTest, ArmyAIsStruckFromTheOtherSideWithTheCellsMirrored) {
  for (bool onPlayer : {false, true}) {
    Affect(onPlayer);
    auto e = Make(34);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Tick(), 1);
    ASSERT_NE(e->lines[0], nullptr);
    EXPECT_EQ(e->lines[0]->startX, onPlayer ? -180 : 150);
    EXPECT_EQ(e->lines[0]->mirror, onPlayer ? 1 : 0);
    EXPECT_EQ(e->art.get()->GetPixel(63, 0), onPlayer ? kLead16 : kBody16);
    EXPECT_EQ(e->art.get()->GetPixel(64, 0), onPlayer ? kBody16 : kLead16);
    e->Release();
  }
}

// The lead line starts on the first frame; the others once it is burning
// past a count, and the outer rows of the third tier last.
TEST_F(BurstTest, TheLinesStartAfterTheLeadLine) {
  struct Case {
    int move;
    std::vector<effects::BurstEffect::LinePlan> plan;
  };
  const Case cases[] = {
      {34, {{15, -1}}},
      {35, {{15, -1}, {5, 2}, {25, 2}}},
      {36, {{14, -1}, {8, 2}, {20, 2}, {2, 5}, {26, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->Plan().size(), c.plan.size());
    for (int tick = 0; tick < 10; ++tick) {
      EXPECT_EQ(e->Tick(), 1);
      const effects::BurstLine* lead = e->lines[0];
      ASSERT_NE(lead, nullptr);
      for (size_t k = 0; k < c.plan.size(); ++k) {
        const bool due = c.plan[k].after < 0 || lead->count > c.plan[k].after;
        ASSERT_EQ(e->lines[k] != nullptr, due) << "line " << k << " at lead count " << lead->count;
        if (due) {
          EXPECT_EQ(e->lines[k]->row, c.plan[k].row);
        }
      }
      Wait(66);
    }
    EXPECT_EQ(OpenSlots(), static_cast<int>(c.plan.size()));
    e->Release();
    EXPECT_EQ(OpenSlots(), 0);
  }
}

// A step every more than 65 ms; four loops of eight steps, then the sound
// stops and the line is done.
TEST_F(BurstTest, ALineBurnsFor32Steps) {
  effects::BurstLine& l = Line(0, 150, 15);
  EXPECT_TRUE(l.sound.Playing());
  Wait(65);
  EXPECT_EQ(l.Tick(), 1);
  EXPECT_EQ(l.count, 0);
  for (int step = 1; step <= 32; ++step) {
    Wait(step == 1 ? 1 : 66);
    EXPECT_EQ(l.Tick(), 1);
    EXPECT_EQ(l.count, step);
    EXPECT_EQ(l.frame, step % 8);
    EXPECT_EQ(l.loops, step / 8);
    EXPECT_EQ(l.IsRunning(), step < 32);
  }
  EXPECT_FALSE(l.sound.Playing());
  Wait(66);
  EXPECT_EQ(l.Tick(), 0);
  EXPECT_EQ(l.count, 32);
}

// The first tier answers with its line: it ends on the frame after the
// line is done; the others once every line is done.
TEST_F(BurstTest, TheEffectEndsWithItsLines) {
  for (int move : {34, 35, 36}) {
    SCOPED_TRACE(move);
    auto e = Make(move);
    ASSERT_NE(e, nullptr);
    int frames = 0;
    while (e->Tick() && frames < 1000) {
      Wait(66);
      ++frames;
    }
    EXPECT_LT(frames, 1000);
    for (int k = 0; k < static_cast<int>(e->Plan().size()); ++k) {
      ASSERT_NE(e->lines[k], nullptr);
      EXPECT_EQ(e->lines[k]->state, effects::BurstLine::kDone);
    }
    // The lead line's 32 steps, plus the steps the last lines started late.
    const int late = move == 34 ? 0 : move == 35 ? 3 : 6;
    EXPECT_EQ(frames, 1 + 32 + late);
    e->Release();
  }
}

// The four rows in front of the line, never its own; the newest flame's
// place at first, the three newest places afterwards.
TEST_F(BurstTest, TheStrikeSpansTheNewestFlamesInTheFourRowsInFront) {
  struct Case {
    int mirror, count;
    int left, right;
  };
  const Case cases[] = {
      {0, 0, 150, 214},
      {0, 3, -42, 150},
      {1, 0, -180, -116},
      {1, 3, -116, 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mirror << " " << c.count);
    const int side = c.mirror ? 0 : 1;
    for (int r = 0; r < battle::kDepthRows; ++r) {
      scene->rowCountA[r] = scene->rowCountB[r] = 0;
      for (auto& s : scene->soldiersA[r]) s = {};
      for (auto& s : scene->soldiersB[r]) s = {};
    }
    Affect(c.mirror == 1);
    effects::BurstLine& l = Line(c.mirror, c.mirror ? -180 : 150, 10);
    l.count = c.count;
    std::vector<battle::Soldier*> in, out;
    for (int row = 10; row <= 15; ++row) {
      const bool struck = row >= 11 && row <= 14;
      (struck ? in : out).push_back(&Put(side, row, 0, c.left, battle::kSoldierStanding));
      (struck ? in : out).push_back(&Put(side, row, 1, c.right, battle::kSoldierStanding));
      out.push_back(&Put(side, row, 2, c.left - 1, battle::kSoldierStanding));
      out.push_back(&Put(side, row, 3, c.right + 1, battle::kSoldierStanding));
    }
    {
      // Threshold 8: a 7 flings, an 8 does not.
      std::vector<ScriptedDraw> draws;
      for (size_t k = 0; k < in.size(); ++k) draws.push_back({52, k % 2 ? 8 : 7});
      ScriptedRandom script(draws);
      EXPECT_EQ(l.Strike(), static_cast<int>(in.size() / 2));
    }
    for (size_t k = 0; k < in.size(); ++k)
      EXPECT_EQ(in[k]->state, k % 2 ? battle::kSoldierStanding : battle::kSoldierFlung) << k;
    for (battle::Soldier* s : out) EXPECT_EQ(s->state, battle::kSoldierStanding);
  }
}

// Each flame plays through its cells and the flames fade from the oldest in
// the last loop; the flames stand 64 px apart on the row's ground line.
TEST_F(BurstTest, TheOldestFlamesFadeInTheLastLoop) {
  struct Case {
    int count, loops;
    bool firstShown;  // the flame at the first position
  };
  // Row 15, camera 0: the first position at world 150 is drawn from screen
  // 433; only it reaches x 490.
  for (const Case c : {Case{0, 0, true}, Case{10, 2, true}, Case{10, 3, false}}) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.loops);
    effects::BurstLine& l = Line(0, 150, 15);
    l.count = c.count;
    l.loops = c.loops;
    platform::Surface* back = engine::BackBuffer();
    platform::Fill(*back, back->Bounds(), 0);
    EXPECT_EQ(l.Draw(back), 1);
    const int ground = effects::GroundY(*scene, 15);
    EXPECT_EQ(back->GetPixel(490, ground + 20) != 0, c.firstShown);
  }
}

// The two newest places carry a second flame 32 px behind and 8 px up: the
// first place's, drawn from screen 458, reaches x 480 above the ground line
// until two more places are laid.
TEST_F(BurstTest, TheTwoNewestPlacesCarryASecondFlame) {
  for (int count : {0, 1, 2}) {
    SCOPED_TRACE(count);
    effects::BurstLine& l = Line(0, 150, 15);
    l.count = count;
    platform::Surface* back = engine::BackBuffer();
    platform::Fill(*back, back->Bounds(), 0);
    l.Draw(back);
    EXPECT_EQ(back->GetPixel(480, effects::GroundY(*scene, 15) - 4) != 0, count < 2);
  }
}

// A line is drawn after the deepest row whose ground line lies above its
// flames' lower edge, so that the rows in front of the flames cover them;
// only rows that either army mans are walked by the battle.
TEST_F(BurstTest, ALineIsDrawnAfterTheRowsItsFlamesCover) {
  struct Case {
    int row, height;
    int mannedFrom, mannedTo, mannedFrom2;  // rows manned: [from, to] and [from2, 29]
    int drawRow;
  };
  // Row 5's ground line is at 231; with 64 px flames the edge at 295 lies
  // between rows 18 (294) and 19 (295).
  const Case cases[] = {
      {5, 64, 0, 29, 30, 18},  {5, 64, 0, 12, 20, 12},  {5, 64, 30, 30, 22, 22},
      {5, 64, 30, 30, 30, 29}, {25, 64, 0, 29, 30, 29}, {15, 8, 0, 29, 30, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " " << c.height << " " << c.mannedFrom2);
    for (int r = 0; r < battle::kDepthRows; ++r) {
      const bool manned = (r >= c.mannedFrom && r <= c.mannedTo) || r >= c.mannedFrom2;
      scene->rowCountA[r] = 0;
      scene->rowCountB[r] = manned ? 1 : 0;
    }
    EXPECT_EQ(effects::ChooseDrawRow(*scene, c.row, c.height), c.drawRow);
  }
  ASSERT_TRUE(art.Picture("02", 8 * 64, 64, 64));
  effects::BurstLine& l = Line(0, 150, 5);
  EXPECT_EQ(l.drawRow, effects::ChooseDrawRow(*scene, 5, 64));
}

// The first tier keeps its line after row 15; the others draw each line
// after its own draw row.
TEST_F(BurstTest, EachLineIsDrawnOnceAFrameAfterItsDrawRow) {
  FillRows(1, 0, 29, 10, -100);
  for (int move : {34, 35, 36}) {
    SCOPED_TRACE(move);
    auto e = Make(move);
    ASSERT_NE(e, nullptr);
    for (int k = 0; k < 12; ++k) {
      e->Tick();
      Wait(66);
    }
    std::vector<int> expected(battle::kDepthRows, 0);
    for (int k = 0; k < static_cast<int>(e->Plan().size()); ++k) {
      ASSERT_NE(e->lines[k], nullptr);
      expected[move == 34 ? 15 : e->lines[k]->drawRow] = 1;
    }
    for (int r = 0; r < battle::kDepthRows; ++r) EXPECT_EQ(e->DrawRow(engine::BackBuffer(), r), expected[r]) << r;
    e->Release();
  }
}

}  // namespace
}  // namespace effects_test

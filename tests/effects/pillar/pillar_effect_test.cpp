// Pillars: bolts that race along their rows, pull a body, stop at a random
// distance and blast, flinging the soldiers just in front of their rows.
#include "effects/pillar/pillar_effect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "charge/family_fixture.h"
#include "effects/pieces/projection.h"
#include "effects/pillar/pillar_bolt.h"
#include "scripted_random.h"
#include "surface_copies.h"

namespace effects_test {
namespace {

class PillarTest : public FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    WriteArt();
  }
  void WriteArt() {
    ASSERT_TRUE(art.Picture("18", 4 * 32, 32, 32));
    ASSERT_TRUE(art.Picture("17", 16 * 32, 32, 32));
    ASSERT_TRUE(art.Picture("04", 8 * 64, 2 * 64, 64));
    ASSERT_TRUE(art.Sound("18"));
    ASSERT_TRUE(art.Sound("02"));
  }

  std::unique_ptr<effects::PillarEffect> Make(int move) {
    return std::unique_ptr<effects::PillarEffect>(
        static_cast<effects::PillarEffect*>(effects::CreateSpecialMoveEffect(move, scene.get())));
  }

  // A bolt of the test's own over pictures loaded for it.
  effects::PillarBolt& Bolt(int mirror, int startX, int row) {
    head = engine::LoadBitmapSurface(effects::MagicArtPath("18"));
    body = engine::LoadBitmapSurface(effects::MagicArtPath("17"));
    blast = engine::LoadBitmapSurface(effects::MagicArtPath("04"));
    bolt = std::make_unique<effects::PillarBolt>();
    EXPECT_EQ(bolt->Start(mirror, 0, startX, row, head.get(), body.get(), blast.get(), scene.get()), 1);
    return *bolt;
  }

  engine::SurfacePtr head, body, blast;
  std::unique_ptr<effects::PillarBolt> bolt;
};

TEST_F(PillarTest, EveryMoveRunsToItsEndInsideTheView) {
  for (int move : {82, 29, 83, 19, 24, 84}) ExpectCleanRun(move, 400);
}

TEST_F(PillarTest, AMissingPictureLeavesNoEffectAndTheSoldiersUntouched) {
  for (const char* missing : {"18", "17", "04"}) {
    SCOPED_TRACE(missing);
    WriteArt();
    ASSERT_TRUE(art.Remove(missing));
    FillRows(1, 0, 29, 10, -100);
    battle::SoldierGrid before;
    std::memcpy(before, scene->soldiersB, sizeof before);
    EXPECT_EQ(effects::CreateSpecialMoveEffect(82, scene.get()), nullptr);
    EXPECT_EQ(std::memcmp(before, scene->soldiersB, sizeof before), 0);
    EXPECT_EQ(OpenSlots(), 0);
  }
}

// All of a tier's bolts start on the first frame, one on each of its rows,
// from 150 px on the near side of the centre line.
TEST_F(PillarTest, EachTierLaunchesItsBoltsOnItsRows) {
  struct Case {
    std::vector<int> moves;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {{82}, {15}},
      {{29, 83}, {5, 15, 25}},
      {{19, 24, 84}, {3, 7, 11, 16, 20, 25}},
  };
  for (const Case& c : cases)
    for (int move : c.moves)
      for (bool onPlayer : {false, true}) {
        SCOPED_TRACE(testing::Message() << move << " " << onPlayer);
        Affect(onPlayer);
        auto e = Make(move);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->mirror, onPlayer ? 1 : 0);
        EXPECT_EQ(e->Tick(), 1);
        const int n = static_cast<int>(c.rows.size());
        for (int k = 0; k < effects::PillarEffect::kPlaces; ++k) {
          if (k >= n) {
            EXPECT_EQ(e->bolts[k], nullptr);
            continue;
          }
          ASSERT_NE(e->bolts[k], nullptr);
          EXPECT_EQ(e->bolts[k]->row, c.rows[k]);
          EXPECT_EQ(e->bolts[k]->state, effects::PillarBolt::kLaunching);
          EXPECT_EQ(e->bolts[k]->startX, onPlayer ? -150 : 150);
          EXPECT_EQ(e->bolts[k]->mirror, onPlayer ? 1 : 0);
        }
        // A run and a blast sound for each bolt.
        EXPECT_EQ(OpenSlots(), 2 * n);
        e->Release();
        EXPECT_EQ(OpenSlots(), 0);
      }
}

TEST_F(PillarTest, ArmyAIsStruckWithEveryPictureMirroredCellByCell) {
  for (bool onPlayer : {false, true}) {
    Affect(onPlayer);
    auto e = Make(82);
    ASSERT_NE(e, nullptr);
    struct Art {
      const effects::EffectArt& art;
      int cell;
    };
    for (const Art a : {Art{e->headArt, 32}, Art{e->bodyArt, 32}, Art{e->blastArt, 64}}) {
      ASSERT_NE(a.art.get(), nullptr);
      EXPECT_EQ(a.art.get()->GetPixel(a.cell - 1, 0), onPlayer ? kLead16 : kBody16) << a.cell;
      EXPECT_EQ(a.art.get()->GetPixel(a.cell, 0), onPlayer ? kBody16 : kLead16) << a.cell;
    }
    e->Release();
  }
}

// The head runs with the frames, not the clock: six launching counts, then
// until the count passes 12 + Random(14); a pause of more than 100 ms; then
// 16 blast cells of at least 30 ms each.
TEST_F(PillarTest, ABoltRunsStopsAndBlasts) {
  for (int drawn : {0, 13}) {
    SCOPED_TRACE(drawn);
    effects::PillarBolt& b = Bolt(0, 150, 15);
    EXPECT_TRUE(b.runSound.Playing());
    {
      ScriptedRandom draws({{14, drawn}});
      for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(b.Tick(), 1);
        EXPECT_EQ(b.state, effects::PillarBolt::kLaunching);
        EXPECT_EQ(b.HeadX(), 150 - 32 * k);
      }
      EXPECT_EQ(b.Tick(), 1);
      EXPECT_EQ(b.state, effects::PillarBolt::kRunning);
      EXPECT_EQ(b.stopCount, 12 + drawn);
      EXPECT_EQ(b.launchCount, 6);
    }
    int ticks = 0;
    while (b.state == effects::PillarBolt::kRunning) {
      ASSERT_EQ(b.Tick(), 1);
      ASSERT_LT(++ticks, 100);
    }
    EXPECT_EQ(b.state, effects::PillarBolt::kStopped);
    EXPECT_EQ(b.count, 12 + drawn + 1);
    Wait(100);
    b.Tick();
    EXPECT_EQ(b.state, effects::PillarBolt::kStopped);
    EXPECT_EQ(b.count, 12 + drawn + 1);  // a stopped head stays
    Wait(1);
    b.Tick();
    EXPECT_EQ(b.state, effects::PillarBolt::kBlast);
    EXPECT_EQ(b.frame, 0);
    EXPECT_FALSE(b.runSound.Playing());
    EXPECT_TRUE(b.blastSound.Playing());
    Wait(29);
    EXPECT_EQ(b.Tick(), 1);
    EXPECT_EQ(b.frame, 0);
    for (int cell = 1; cell < 16; ++cell) {
      Wait(30);
      EXPECT_EQ(b.Tick(), 1);
      EXPECT_EQ(b.frame, cell);
    }
    Wait(30);
    EXPECT_EQ(b.Tick(), 0);
    EXPECT_EQ(b.state, effects::PillarBolt::kDone);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(b.Tick(), 0);
  }
}

// The head's four cells and the body's sixteen change every more than 30
// ms; after one pass the body flickers between its last two cells.
TEST_F(PillarTest, TheHeadCyclesAndTheBodySettlesOnItsLastTwoCells) {
  effects::PillarBolt& b = Bolt(0, 150, 15);
  b.state = effects::PillarBolt::kRunning;
  b.stopCount = 1000;
  Wait(30);
  b.Tick();
  EXPECT_EQ(b.frame, 0);
  EXPECT_EQ(b.segment, 0);
  const int segments[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 14, 15, 14, 15};
  int k = 0;
  for (int s : segments) {
    Wait(31);
    b.Tick();
    ++k;
    EXPECT_EQ(b.segment, s);
    EXPECT_EQ(b.frame, k % 4);
  }
}

// The head flings the soldiers of its row and the two in front, within
// 64 px of its leading side; the chance rises with the bolt's state.
TEST_F(PillarTest, TheStrikeSpansThreeRowsAtTheHead) {
  struct Case {
    int mirror;
    int headX;  // start 150 or -150, count 10
    std::vector<int> inside, outside;
  };
  const Case cases[] = {
      {0, 150 - 320, {-170, -106}, {-171, -105}},
      {1, -150 + 320, {138, 202}, {137, 203}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mirror);
    for (int r = 0; r < battle::kDepthRows; ++r) {
      scene->rowCountA[r] = 0;
      for (auto& s : scene->soldiersA[r]) s = {};
    }
    Affect(c.mirror == 1);
    const int side = c.mirror ? 0 : 1;
    effects::PillarBolt& b = Bolt(c.mirror, c.mirror ? -150 : 150, 25);
    b.count = 10;
    b.state = effects::PillarBolt::kRunning;
    ASSERT_EQ(b.HeadX(), c.headX);
    std::vector<battle::Soldier*> in, out;
    for (int row : {24, 25, 26, 27, 28}) {
      int col = 0;
      const bool struck = row >= 25 && row <= 27;
      for (int x : c.inside) (struck ? in : out).push_back(&Put(side, row, col++, x, battle::kSoldierStanding));
      for (int x : c.outside) out.push_back(&Put(side, row, col++, x, battle::kSoldierStanding));
    }
    {
      std::vector<ScriptedDraw> draws(in.size(), ScriptedDraw{52, 5});
      ScriptedRandom script(draws);
      EXPECT_EQ(b.Strike(), static_cast<int>(in.size()));
    }
    for (battle::Soldier* s : in) EXPECT_EQ(s->state, battle::kSoldierFlung);
    for (battle::Soldier* s : out) EXPECT_EQ(s->state, battle::kSoldierStanding);
  }
}

TEST_F(PillarTest, TheStrikeThresholdRisesWithTheState) {
  struct Case {
    int state, threshold;
  };
  for (const Case c : {Case{1, 3}, Case{2, 6}, Case{3, 9}, Case{4, 12}, Case{5, 0}}) {
    SCOPED_TRACE(c.state);
    for (auto& s : scene->soldiersB[15]) s = {};
    scene->rowCountB[15] = 0;
    effects::PillarBolt& b = Bolt(0, 150, 15);
    b.state = c.state;
    battle::Soldier& falls = Put(1, 15, 0, b.HeadX(), battle::kSoldierStanding);
    battle::Soldier& stands = Put(1, 15, 1, b.HeadX(), battle::kSoldierStanding);
    {
      std::vector<ScriptedDraw> draws;
      if (c.threshold > 0) draws = {{52, c.threshold - 1}, {52, c.threshold}};
      ScriptedRandom script(draws);
      b.Strike();
    }
    EXPECT_EQ(falls.state, c.threshold > 0 ? battle::kSoldierFlung : battle::kSoldierStanding);
    EXPECT_EQ(stands.state, battle::kSoldierStanding);
  }
}

// A head that has left the view takes its body with it, though the body's
// first part would still be inside.
TEST_F(PillarTest, AHeadOutsideTheViewDrawsNoBody) {
  struct Case {
    int cameraX;
    bool drawn;
  };
  // Row 15, head at world 682: screen 630 with camera 273 (body part at
  // 606), 617 with camera 290.
  for (const Case c : {Case{273, false}, Case{290, true}}) {
    SCOPED_TRACE(c.cameraX);
    scene->view.cameraX = c.cameraX;
    effects::PillarBolt& b = Bolt(1, -150, 15);
    b.state = effects::PillarBolt::kRunning;
    b.count = 26;
    b.launchCount = 6;
    platform::Surface* back = engine::BackBuffer();
    platform::Fill(*back, back->Bounds(), 0);
    const auto before = CopyOf(*back);
    EXPECT_EQ(b.Draw(back), c.drawn ? 1 : 0);
    EXPECT_EQ(!SamePixels(*before, *back), c.drawn);
    EXPECT_EQ(back->GetPixel(606 + 4, effects::GroundY(*scene, 15) + 4) != 0, c.drawn);
  }
}

// One bolt ends the effect with its last blast cell; with more, the effect
// ends on the frame after its last bolt.
TEST_F(PillarTest, TheEffectEndsWithItsLastBolt) {
  struct Case {
    int move;
    int extra;  // Ticks after the last bolt is done
  };
  for (const Case c : {Case{82, 0}, Case{29, 1}, Case{84, 1}}) {
    SCOPED_TRACE(c.move);
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    int frames = 0;
    bool all_done = false;
    int after = -1;
    while (frames < 400) {
      const int running = e->Tick();
      Wait(25);
      ++frames;
      all_done = true;
      for (auto* b : e->bolts) all_done &= b == nullptr || b->state == effects::PillarBolt::kDone;
      if (all_done) ++after;
      if (!running) break;
    }
    EXPECT_TRUE(all_done);
    EXPECT_EQ(after, c.extra);
    e->Release();
  }
}

}  // namespace
}  // namespace effects_test

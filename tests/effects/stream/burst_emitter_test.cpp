// Burst streams: the head pushes 16 px a step for 192 px, then jumps 64 px a
// step leaving a piece at every odd count (3..27); it strikes only while it
// jumps, in its own row and the five behind. The rolling blast's emitter is
// the same with a dark four-cell head that never rises above row 0 and
// tinted victims.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "effects/blast_chain/rolling_blast_effect.h"
#include "effects/pieces/projection.h"
#include "effects/stream/burst_emitter.h"
#include "effects/stream/burst_stream_effect.h"
#include "stream/family_fixture.h"

namespace effects_test {
namespace {

using effects::BurstEmitter;

class BurstEmitterTest : public StreamFamilyTest {
 protected:
  void SetUp() override {
    StreamFamilyTest::SetUp();
    ASSERT_TRUE(head.Load("06"));
    ASSERT_TRUE(dark.Load("07"));
    ASSERT_TRUE(piece.Load("03"));
  }
  int Run(BurstEmitter& e, int cap = 400) {
    for (int f = 1; f <= cap; ++f) {
      Wait(25);
      if (!e.Tick()) return f;
    }
    return -1;
  }
  effects::EffectArt head, dark, piece;
};

TEST_F(BurstEmitterTest, StartNeedsBothPicturesAndTheBattle) {
  BurstEmitter e;
  EXPECT_EQ(e.Start(0, 150, 17, nullptr, piece.get(), scene.get()), 0);
  EXPECT_EQ(e.Start(0, 150, 17, head.get(), nullptr, scene.get()), 0);
  EXPECT_EQ(e.Start(0, 150, 17, head.get(), piece.get(), nullptr), 0);
  EXPECT_EQ(e.state, 0);
  EXPECT_EQ(e.Tick(), 0);
  EXPECT_EQ(OpenSlots(), 0);
}

TEST_F(BurstEmitterTest, TheHeadPushesThenJumpsLeavingThirteenPieces) {
  for (bool onPlayer : {false, true}) {
    Affect(onPlayer);
    BurstEmitter e;
    ASSERT_EQ(e.Start(0, onPlayer ? -170 : 150, 17, head.get(), piece.get(), scene.get()), 1);
    EXPECT_EQ(e.mirror, onPlayer ? 1 : 0);
    EXPECT_EQ(e.cellWidth, 64);
    int pushSteps = 0;
    while (e.state == 1) {
      const int grow = e.grow, count = e.count;
      Wait(36);
      e.Tick();
      if (e.grow != grow || e.count != count) ++pushSteps;
    }
    EXPECT_EQ(pushSteps, 12);
    EXPECT_EQ(e.state, 2);
    EXPECT_EQ(e.count, 3);
    e.Tick();
    EXPECT_EQ(e.state, 3);
    std::vector<int> xs, counts;
    for (int f = 0; f < 100 && e.state == 3; ++f) {
      const int count = e.count;
      const effects::EffectPiece* newest = e.pieces.Newest();
      Wait(36);
      e.Tick();
      if (e.pieces.Newest() != newest) {
        xs.push_back(e.pieces.Newest()->GetX());
        counts.push_back(count);
      }
    }
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.count, 28);
    ASSERT_EQ(xs.size(), 13u);
    for (int k = 0; k < 13; ++k) {
      EXPECT_EQ(counts[k], 3 + 2 * k);
      EXPECT_EQ(xs[k], onPlayer ? -170 + counts[k] * 64 : 150 - counts[k] * 64) << onPlayer;
    }
    EXPECT_GT(Run(e), 0);
    EXPECT_EQ(e.state, 5);
  }
}

TEST_F(BurstEmitterTest, StepsNeedMoreThanThirtyFiveAndCellsAtLeastFortyMilliseconds) {
  BurstEmitter e;
  e.Start(0, 150, 17, head.get(), piece.get(), scene.get());
  Wait(35);
  e.Tick();
  EXPECT_EQ(e.grow, 0);
  Wait(1);
  e.Tick();
  EXPECT_EQ(e.grow, 16);
  EXPECT_EQ(e.frame, 0);
  Wait(3);
  e.Tick();
  EXPECT_EQ(e.frame, 0);
  Wait(1);  // 40 since the start
  e.Tick();
  EXPECT_EQ(e.frame, 1);
  for (int k = 0; k < 3; ++k) {
    Wait(40);
    e.Tick();
  }
  EXPECT_EQ(e.frame, 0);
}

// Runs the emitter into the given state; the soldiers of rows 0..29 stand at
// x for the strike that follows.
void ToState(BurstEmitter& e, int state, const std::function<void()>& wait) {
  for (int f = 0; f < 400 && e.state < state; ++f) {
    wait();
    e.Tick();
  }
}

TEST_F(BurstEmitterTest, OnlyTheJumpingHeadStrikesItsRowAndTheFiveBehind) {
  struct Case {
    int row, first, last;
  };
  for (const Case c : {Case{17, 12, 17}, Case{4, 0, 4}, Case{29, 24, 29}}) {
    Affect(false);
    BurstEmitter e;
    e.Start(0, 150, c.row, head.get(), piece.get(), scene.get());
    auto wait = [this] { Wait(36); };
    for (int r = 0; r < battle::kDepthRows; ++r) {
      scene->rowCountB[r] = 0;
      for (auto& s : scene->soldiersB[r]) s = {};
      Sure(1, r, 0, 150 - 64);
    }
    ToState(e, 2, wait);  // pushing: in reach, never struck
    e.Strike();
    EXPECT_EQ(CountState(1, battle::kSoldierFlung), 0);
    ToState(e, 3, wait);
    ASSERT_EQ(e.count, 3);
    // Front 150 - 3 * 64 + 256 = 214, span 214 - 256 .. 214.
    e.Strike();
    for (int r = 0; r < battle::kDepthRows; ++r)
      EXPECT_EQ(scene->soldiersB[r][0].state == battle::kSoldierFlung, r >= c.first && r <= c.last)
          << "head row " << c.row << " soldier row " << r;
  }
}

TEST_F(BurstEmitterTest, TheJumpingHeadStrikesItsSpanInclusive) {
  struct Case {
    bool onPlayer;
    int x;
    bool struck;
  };
  // At count 3: mirrored front -170 + 192 + 64 = 86, span -170 .. 86;
  // otherwise front 214, span -42 .. 214.
  const Case cases[] = {{false, -43, false}, {false, -42, true}, {false, 214, true}, {false, 215, false},
                        {true, -171, false}, {true, -170, true}, {true, 86, true},   {true, 87, false}};
  for (const Case& c : cases) {
    Affect(c.onPlayer);
    BurstEmitter e;
    e.Start(0, c.onPlayer ? -170 : 150, 17, head.get(), piece.get(), scene.get());
    ToState(e, 3, [this] { Wait(36); });
    const int side = c.onPlayer ? 0 : 1;
    (side ? scene->rowCountB : scene->rowCountA)[17] = 0;
    battle::Soldier& s = Sure(side, 17, 0, c.x);
    e.Strike();
    EXPECT_EQ(s.state == battle::kSoldierFlung, c.struck) << c.onPlayer << " x " << c.x;
  }
}

TEST_F(BurstEmitterTest, TheHumLoopsWhileTheEmitterLivesAndBothSlotsClose) {
  {
    BurstEmitter e;
    e.Start(0, 150, 17, head.get(), piece.get(), scene.get());
    EXPECT_EQ(OpenSlots(), 2);
    EXPECT_TRUE(e.humSound.Playing());
    EXPECT_FALSE(e.blastSound.Playing());
    ToState(e, 4, [this] { Wait(36); });
    EXPECT_TRUE(e.humSound.Playing());
    EXPECT_TRUE(e.blastSound.Playing());
  }
  EXPECT_EQ(OpenSlots(), 0);
  for (const auto& [look, sound] :
       {std::pair{effects::kBurstStreamLook, "18"}, std::pair{effects::kRollingBlastLook, "05"}}) {
    media.reset();
    media = std::make_unique<EffectMedia>();
    media->RemoveSound(sound);
    BurstEmitter e(look);
    e.Start(0, 150, 17, look.headCells == 8 ? head.get() : dark.get(), piece.get(), scene.get());
    EXPECT_NE(e.humSound.slot(), -1);
    EXPECT_EQ(e.blastSound.slot(), -1) << sound;
    EXPECT_GT(Run(e), 0);
  }
}

// Where the head's top lands: on the ground line, but no higher than row 0's
// ground line less a quarter of its height (the rolling blast: no higher
// than row 0's ground line).
TEST_F(BurstEmitterTest, TheHeadStandsOnItsRowNoHigherThanRowZeroAllows) {
  struct Case {
    bool rolling;
    int row;
  };
  for (const Case c : {Case{false, 0}, Case{false, 29}, Case{true, 0}, Case{true, 29}}) {
    const effects::BurstLook& look = c.rolling ? effects::kRollingBlastLook : effects::kBurstStreamLook;
    BurstEmitter e(look);
    platform::Surface* art = c.rolling ? dark.get() : head.get();
    e.Start(0, 0, c.row, art, piece.get(), scene.get());
    ClearBack();
    e.Draw(&Back());
    const int h = art->Height();
    const int ground = effects::GroundY(*scene, c.row), ground0 = effects::GroundY(*scene, 0);
    const int highest = c.rolling ? ground0 : ground0 - h / 4;
    EXPECT_EQ(TopLitRow(), std::max(ground - h, highest)) << c.rolling << " row " << c.row;
  }
}

TEST_F(BurstEmitterTest, TheHeadShowsItsLooksCells) {
  // The burst stream shows cells 1, 3, 5, 7 of eight, the rolling blast
  // cells 0..3 of four; the test art's cells are bright on their left half.
  struct Case {
    bool rolling;
    int frame, cell;
  };
  for (const Case c : {Case{false, 0, 1}, Case{false, 3, 7}, Case{true, 0, 0}, Case{true, 3, 3}}) {
    effects::EffectArt art;
    const char* name = c.rolling ? "07" : "06";
    ASSERT_TRUE(art.Load(name));
    // Light one cell only, so the drawn head shows which it was.
    const int cells = c.rolling ? 4 : 8, w = art.Width() / cells;
    platform::Fill(*art.get(), art.get()->Bounds(), 0);
    platform::Fill(*art.get(), platform::MakeRect(c.cell * w, 0, w, art.Height()), 0xFFFF);
    BurstEmitter e(c.rolling ? effects::kRollingBlastLook : effects::kBurstStreamLook);
    e.Start(0, 0, 29, art.get(), piece.get(), scene.get());
    e.frame = c.frame;
    ClearBack();
    e.Draw(&Back());
    EXPECT_GT(LitIn(Back().Bounds()), 0) << name << " frame " << c.frame;
  }
}

TEST_F(BurstEmitterTest, TheRollingBlastTintsWhomItFlings) {
  for (bool rolling : {false, true}) {
    Affect(false);
    BurstEmitter e(rolling ? effects::kRollingBlastLook : effects::kBurstStreamLook);
    e.Start(0, 150, 17, rolling ? dark.get() : head.get(), piece.get(), scene.get());
    ToState(e, 3, [this] { Wait(36); });
    scene->rowCountB[17] = 0;
    battle::Soldier& s = Sure(1, 17, 0, 100);
    e.Strike();
    EXPECT_EQ(s.state, battle::kSoldierFlung);
    EXPECT_EQ(s.tinted, rolling ? 1 : 0) << rolling;
  }
}

}  // namespace
}  // namespace effects_test

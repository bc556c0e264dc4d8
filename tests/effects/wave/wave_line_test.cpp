// A wave's pieces and lines: the cells a piece shows and when it ends, the
// places a line lays and when it drains, full slots, and what it strikes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effect_fixture.h"
#include "effects/pieces/projection.h"
#include "effects/wave/effect_wave.h"
#include "effects/wave/wave_piece.h"
#include "engine/display/pixel_effects.h"
#include "art_folder.h"
#include "scripted_random.h"

namespace {

using effects::EffectWave;
using effects::WavePiece;

class WaveLineTest : public effects_test::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    art = platform::Surface::Create(8 * 64, 64);
    for (int k = 0; k < 8; ++k)
      platform::Fill(*art, platform::MakeRect(k * 64, 0, 64, 64),
                     platform::PixelFromColor(art->Format(), effects_test::CellColor(k)));
    engine::SetSurfaceColorKey(art.get(), 0);
  }

  // The colour cell k leaves on black, mixed at three quarters.
  uint32_t Mixed(int k) {
    auto dst = platform::Surface::Create(1, 1);
    platform::Fill(*dst, dst->Bounds(), 0);
    engine::BlendThreeQuarters(*dst, *art, dst->Bounds(), platform::MakeRect(k * 64, 0, 1, 1));
    return dst->GetPixel(0, 0);
  }

  engine::SurfacePtr art;
};

TEST_F(WaveLineTest, APieceLoopsCellsThreeToSixEightTimesAndEndsWithCellSeven) {
  WavePiece p;
  // Row 29 at camera 0: screen x = world x + 320; its top stands a cell
  // above the ground line.
  p.Start(-220, 29, 0, art.get(), scene.get());
  EXPECT_EQ(p.y, scene->rowY[29] + 226 - 64);
  platform::Surface* back = engine::BackBuffer();
  std::vector<int> shown;
  for (int step = 0; step < 40 && p.GetState() == 1; ++step) {
    platform::Fill(*back, back->Bounds(), 0);
    ASSERT_EQ(p.Draw(back), 1);
    const uint32_t px = back->GetPixel(100 + 32, p.y + 32);
    int cell = -1;
    for (int k = 0; k < 8; ++k)
      if (px == Mixed(k)) cell = k;
    shown.push_back(cell);
    Wait(30);
    EXPECT_EQ(p.Step(), 1);  // not more than 30 ms: no step
    Wait(1);
    p.Step();
  }
  std::vector<int> expected;
  for (int loop = 0; loop < 8; ++loop) expected.insert(expected.end(), {3, 4, 5, 6});
  expected.push_back(7);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(p.IsFinished(), 1);
  EXPECT_EQ(p.Draw(back), 0);
  EXPECT_EQ(p.Step(), 0);
}

TEST_F(WaveLineTest, APieceOnAFarRowStandsNoHigherThanRowZerosGroundLine) {
  WavePiece p;
  p.Start(0, 3, 0, art.get(), scene.get());
  EXPECT_EQ(p.y, scene->rowY[0] + 226);
}

TEST_F(WaveLineTest, ALineLaysAPieceAStepFromItsFirstStepToThirtyThree) {
  struct Case {
    int mirror, firstStep, startX, pitch;
  };
  for (const Case c : {Case{0, 0, 50, -48}, Case{1, 0, -140, 48}, Case{0, 9, 0, -48}, Case{1, 6, 110, 48}}) {
    SCOPED_TRACE(c.mirror * 100 + c.firstStep);
    EffectWave w;
    w.Reset();
    ASSERT_EQ(w.Start(c.mirror, c.firstStep, c.startX, 14, art.get(), scene.get()), 1);
    EXPECT_EQ(w.step, c.firstStep);
    EXPECT_EQ(w.drawRow, 14);
    Wait(30);
    w.Step();  // not more than 30 ms: no step yet
    EXPECT_EQ(w.step, c.firstStep);
    EXPECT_EQ(w.Pieces(), 0);
    int laid = 0;
    for (int k = 0; k < 100 && w.state == 1; ++k) {
      const int before = w.Pieces();
      Wait(k == 0 ? 1 : 31);
      w.Step();
      if (w.Pieces() > before) {
        ++laid;
        EXPECT_EQ(w.pieces[0]->x, c.startX + c.pitch * w.step);
        EXPECT_EQ(w.pieces[0]->row, 14);
        EXPECT_EQ(w.pieces[0]->side, c.mirror);
      }
    }
    EXPECT_EQ(w.state, 2);
    EXPECT_EQ(w.step, 33);
    EXPECT_EQ(laid, 33 - c.firstStep);
    // Draining: no more pieces, done once they have all ended.
    int steps = 0;
    for (; w.state == 2 && steps < 100; ++steps) {
      Wait(31);
      w.Step();
    }
    EXPECT_EQ(w.state, 3);
    EXPECT_EQ(w.step, 33);
  }
}

TEST_F(WaveLineTest, WithEveryPlaceTakenTheStepCountsButLaysNothing) {
  EffectWave w;
  w.Reset();
  ASSERT_EQ(w.Start(0, 0, 50, 14, art.get(), scene.get()), 1);
  for (auto*& p : w.pieces) {
    p = new WavePiece();
    p->Start(0, 14, 0, art.get(), scene.get());
  }
  w.step = 10;
  WavePiece* oldest = w.pieces[49];
  Wait(31);
  w.Step();
  EXPECT_EQ(w.step, 11);
  EXPECT_EQ(w.Pieces(), 50);
  EXPECT_EQ(w.pieces[49], oldest);
}

TEST_F(WaveLineTest, ALineWithoutArtDoesNotStart) {
  EffectWave w;
  w.Reset();
  EXPECT_EQ(w.Start(0, 0, 50, 14, nullptr, scene.get()), 0);
  EXPECT_EQ(w.state, 0);
}

TEST_F(WaveLineTest, AnAdvancingLineFlingsAndTintsSixRowsAtEachPlaceOlderPlacesMoreSurely) {
  Affect(false);
  // Not mirrored from 50 at step 2: places 2, 1, 0 span -46..18, 2..66 and
  // 50..114, with thresholds 6, 9 and 12, over rows 5..10.
  battle::Soldier& newest = Put(1, 5, 0, -46, battle::kSoldierStanding);
  battle::Soldier& missed = Put(1, 6, 0, -46, battle::kSoldierStanding);
  battle::Soldier& twice = Put(1, 10, 0, 60, battle::kSoldierStanding);
  battle::Soldier& outside = Put(1, 7, 0, -47, battle::kSoldierStanding);
  battle::Soldier& behind = Put(1, 4, 0, 0, battle::kSoldierStanding);
  battle::Soldier& before = Put(1, 11, 0, 0, battle::kSoldierStanding);
  EffectWave w;
  w.Reset();
  ASSERT_EQ(w.Start(0, 0, 50, 10, art.get(), scene.get()), 1);
  w.step = 2;
  {
    ScriptedRandom random({{52, 5}, {52, 6}, {52, 9}, {52, 11}});
    w.Strike();
  }
  EXPECT_EQ(newest.state, battle::kSoldierFlung);
  EXPECT_EQ(newest.tinted, 1);
  EXPECT_EQ(missed.state, battle::kSoldierStanding);
  EXPECT_EQ(missed.tinted, 0);
  EXPECT_EQ(twice.state, battle::kSoldierFlung);
  EXPECT_EQ(twice.tinted, 1);
  for (battle::Soldier* s : {&outside, &behind, &before}) EXPECT_EQ(s->state, battle::kSoldierStanding);
  // A line that has stopped advancing strikes nothing.
  w.state = 2;
  {
    ScriptedRandom none({});
    w.Strike();
  }
  EXPECT_EQ(missed.state, battle::kSoldierStanding);
}

TEST_F(WaveLineTest, AMirroredLineStrikesAheadOfEachPlaceTowardsPositiveX) {
  Affect(true);
  // Mirrored from -140 at step 1: places 1 and 0 span -108..-44 and
  // -156..-92 (a - 64 .. a with a = startX + 48 i + 48), thresholds 6 and 9.
  battle::Soldier& edge = Put(0, 20, 0, -44, battle::kSoldierStanding);
  battle::Soldier& past = Put(0, 20, 1, -43, battle::kSoldierStanding);
  battle::Soldier& shared = Put(0, 20, 2, -92, battle::kSoldierStanding);
  EffectWave w;
  w.Reset();
  ASSERT_EQ(w.Start(1, 0, -140, 20, art.get(), scene.get()), 1);
  w.step = 1;
  {
    ScriptedRandom random({{52, 5}, {52, 8}, {52, 0}});
    w.Strike();
  }
  EXPECT_EQ(edge.state, battle::kSoldierFlung);
  EXPECT_EQ(past.state, battle::kSoldierStanding);
  EXPECT_EQ(shared.state, battle::kSoldierFlung);
}

}  // namespace

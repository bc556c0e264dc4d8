// Blast chains: nine explosions 130 px apart, one more every step of more
// than 65 ms, 24 steps in all; a sound for each of the first eight; the
// three newest fling back soldiers from four rows behind to two in front.
// The effect restricts the affected commander once, even when its art is
// missing.
#include <gtest/gtest.h>

#include <vector>

#include "campaign/world/moves.h"
#include "effects/blast_chain/blast_chain.h"
#include "effects/blast_chain/blast_chain_effect.h"
#include "effects/pieces/projection.h"
#include "stream/family_fixture.h"

namespace effects_test {
namespace {

using effects::BlastChain;

// Holds the four pictures a chain draws with. The chains get them as raw pointers, so the
// fixture's members must outlive every chain a test starts.
class BlastChainTest : public StreamFamilyTest {
 protected:
  void SetUp() override {
    StreamFamilyTest::SetUp();
    ASSERT_TRUE(column.Load("12b"));
    ASSERT_TRUE(flash.Load("14"));
    ASSERT_TRUE(burst.Load("03"));
    ASSERT_TRUE(mirrored.Load("03", true, 64));
  }
  // A mirrored chain starts at x -100 and a plain one at 50, the same start positions the effect
  // test at the end expects from real moves. Tests that depend on depth pass their own row.
  int Start(BlastChain& c, int mirror, int row = 13) {
    return c.Start(mirror, 0, mirror ? -100 : 50, row, column.get(), flash.get(), burst.get(), mirrored.get(),
                   scene.get());
  }
  // Empties both armies, not just side B, because the mirrored cases put their soldiers on side A.
  // Without it, soldiers from an earlier case would still be standing in the next one.
  void ClearB() {
    for (int r = 0; r < battle::kDepthRows; ++r) {
      scene->rowCountB[r] = scene->rowCountA[r] = 0;
      for (auto& s : scene->soldiersB[r]) s = {};
      for (auto& s : scene->soldiersA[r]) s = {};
    }
  }
  effects::EffectArt column, flash, burst, mirrored;
};

TEST_F(BlastChainTest, StartNeedsEveryPictureAndTheBattle) {
  platform::Surface* p[4] = {column.get(), flash.get(), burst.get(), mirrored.get()};
  // Passes 0 to 3 each null one picture. In pass 4 no k matches, so all four pictures are present
  // and only the scene is null.
  for (int missing = 0; missing < 5; ++missing) {
    platform::Surface* q[4];
    for (int k = 0; k < 4; ++k) q[k] = k == missing ? nullptr : p[k];
    BlastChain c;
    EXPECT_EQ(c.Start(0, 0, 50, 13, q[0], q[1], q[2], q[3], missing == 4 ? nullptr : scene.get()), 0) << missing;
    EXPECT_EQ(c.state, 0);
  }
  EXPECT_EQ(OpenSlots(), 0);
}

TEST_F(BlastChainTest, AChainStepsTwentyFourTimesWithASoundForEachOfTheFirstEight) {
  BlastChain c;
  ASSERT_EQ(Start(c, 0), 1);
  EXPECT_EQ(c.count, 0);
  EXPECT_EQ(OpenSlots(), 1);
  Wait(65);
  EXPECT_EQ(c.Tick(), 1);
  EXPECT_EQ(c.count, 0);  // strictly more than 65 ms
  int steps = 0;
  std::vector<int> slots;
  for (int f = 0; f < 100; ++f) {
    Wait(66);
    // Both counters are read before the Tick, so a Tick that moves both still counts as one step.
    const int count = c.count, after = c.after;
    const int running = c.Tick();
    steps += c.count != count || c.after != after;
    // Recorded before the break, so the last entry shows the slots after the Tick that ended the
    // chain: its sounds stay open past the end.
    slots.push_back(OpenSlots());
    if (!running) break;
  }
  EXPECT_EQ(steps, 24);
  EXPECT_EQ(c.state, 2);
  EXPECT_EQ(c.count, 8);
  EXPECT_EQ(c.after, 17);
  // Entry k is taken after step k + 1. Start opened one sound and the first step adds another,
  // giving 2; after seven steps it is 1 + 7 = 8.
  EXPECT_EQ(slots[0], 2);
  EXPECT_EQ(slots[6], 8);   // explosion 7's
  EXPECT_EQ(slots[7], 8);   // explosion 8 has none
  EXPECT_EQ(slots.back(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_NE(c.sounds[i].slot(), -1) << i;
  for (int i = 8; i < BlastChain::kSounds; ++i) EXPECT_EQ(c.sounds[i].slot(), -1) << i;
  EXPECT_EQ(c.Tick(), 0);
}

TEST_F(BlastChainTest, DeletingAChainClosesItsSounds) {
  {
    BlastChain c;
    Start(c, 0);
    for (int k = 0; k < 5; ++k) {
      Wait(66);
      c.Tick();
    }
    // One sound from Start and one from each of the five steps. The inner scope then destroys the
    // chain, with no other call to close them.
    EXPECT_EQ(OpenSlots(), 6);
  }
  EXPECT_EQ(OpenSlots(), 0);
}

// Soldiers stand at the centre of every explosion: who has fallen after
// each step. Only the three newest strike, and once the chain stops laying
// explosions 6..8 keep striking.
TEST_F(BlastChainTest, TheThreeNewestExplosionsStrike) {
  for (int mirror : {0, 1}) {
    ClearB();
    Affect(mirror == 1);
    BlastChain c;
    Start(c, mirror);
    const int side = mirror ? 0 : 1;
    std::vector<battle::Soldier*> at;
    // One soldier per explosion. Mirrored, the reach runs from CentreX to 64 px right of it, so 10
    // px more puts the soldier inside the span instead of on its edge. With explosions 130 px
    // apart, no soldier is in reach of two.
    for (int i = 0; i <= 8; ++i) at.push_back(&Sure(side, 13, i, c.CentreX(i) + (mirror ? 10 : 0)));
    for (int step = 0; step < 24; ++step) {
      for (int i = 0; i <= 8; ++i) {
        // A soldier within reach of a newest three stands again to show the
        // next strike.
        at[i]->state = battle::kSoldierStanding;
      }
      // Strikes before the Tick, so the first pass sees count 0 and only explosion 0 may hit. At
      // count 5 it is explosions 3 to 5, and from count 8 on it stays 6 to 8.
      c.Strike();
      for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(at[i]->state == battle::kSoldierFlung, i <= c.count && i >= c.count - 2)
            << "mirror " << mirror << " count " << c.count << " after " << c.after << " explosion " << i;
      Wait(66);
      c.Tick();
    }
    EXPECT_EQ(c.state, 2);
    // Everyone stands again, so a soldier found flung below could only come from a strike by the
    // finished chain.
    for (auto* s : at) s->state = battle::kSoldierStanding;
    c.Strike();
    EXPECT_EQ(CountState(side, battle::kSoldierFlung), 0);
  }
}

TEST_F(BlastChainTest, AnExplosionsSpanIsInclusive) {
  struct Case {
    int mirror, offset;
    bool struck;
  };
  // Explosion 0: mirrored -100 .. -36; otherwise 18 .. 82.
  const Case cases[] = {{0, -33, false}, {0, -32, true}, {0, 32, true}, {0, 33, false},
                        {1, -1, false},  {1, 0, true},   {1, 64, true}, {1, 65, false}};
  for (const Case& c : cases) {
    ClearB();
    Affect(c.mirror == 1);
    BlastChain chain;
    Start(chain, c.mirror);
    // The offset is measured from CentreX(0), which is the middle of a plain span but the left end
    // of a mirrored one. Plain: 50 - 32 = 18 is struck and 17 is not. Mirrored: -100 + 64 = -36 is
    // struck and -35 is not.
    battle::Soldier& s = Sure(c.mirror ? 0 : 1, 13, 0, chain.CentreX(0) + c.offset);
    chain.Strike();
    EXPECT_EQ(s.state == battle::kSoldierFlung, c.struck) << c.mirror << " offset " << c.offset;
  }
}

TEST_F(BlastChainTest, AChainStrikesFourRowsBehindToTwoInFront) {
  struct Case {
    int row, first, last;
  };
  // The last two cases are cut at the field's edges: row 2 would reach back to -2 and stops at 0,
  // row 28 would reach 30 and stops at 29.
  for (const Case c : {Case{5, 1, 7}, Case{25, 21, 27}, Case{2, 0, 4}, Case{28, 24, 29}}) {
    ClearB();
    Affect(false);
    BlastChain chain;
    Start(chain, 0, c.row);
    // x 50 is the centre of explosion 0, so only the row decides who falls.
    for (int r = 0; r < battle::kDepthRows; ++r) Sure(1, r, 0, 50);
    chain.Strike();
    for (int r = 0; r < battle::kDepthRows; ++r)
      EXPECT_EQ(scene->soldiersB[r][0].state == battle::kSoldierFlung, r >= c.first && r <= c.last)
          << "chain row " << c.row << " soldier row " << r;
  }
}

TEST_F(BlastChainTest, AnExplosionDrawsOnItsGroundAtItsCentre) {
  scene->view.cameraX = 50;  // explosion 0 of an unmirrored chain at screen 320
  BlastChain c;
  Start(c, 0, 29);
  ClearBack();
  c.Draw(&Back());
  const int base = effects::GroundY(*scene, 29) + 10;
  // The column (72 wide, 200 high) stands centred on 320 with its foot on
  // the base; the burst reaches 64 px to either side; the flash is centred
  // on the base.
  EXPECT_EQ(LitIn({0, 0, 640, base - 200}), 0);
  // A strip one pixel high at the column's top. Together with the empty area checked above it,
  // this pins the height at exactly 200.
  EXPECT_GT(LitIn({320 - 36, base - 200, 320 + 36, base - 199}), 0);
  EXPECT_EQ(LitIn({0, base + 24, 640, 480}), 0);
  // Thin strips at both outer ends of the burst must be lit, while the checks below find nothing
  // beyond 64 px, which fixes its width from both sides.
  EXPECT_GT(LitIn({320 - 64, base - 10, 320 - 60, base}), 0);
  EXPECT_GT(LitIn({320 + 60, base - 10, 320 + 64, base}), 0);
  EXPECT_EQ(LitIn({0, 0, 320 - 64, 480}), 0);
  EXPECT_EQ(LitIn({320 + 64, 0, 640, 480}), 0);
}

// --- the effect ---

std::unique_ptr<effects::BlastChainEffect> MakeChain(int move) {
  // The move must have a binding, since the result is dereferenced directly. The effect is
  // returned before Init, which the caller runs itself.
  return std::unique_ptr<effects::BlastChainEffect>(
      static_cast<effects::BlastChainEffect*>(effects::MakeBlastChainEffect(*effects::FindMoveBinding(move))));
}

TEST_F(BlastChainTest, EachTierRestrictsTheAffectedCommanderByItsMovesRounds) {
  struct Case {
    int move, roundsMove, rounds;
    std::vector<int> rows;
  };
  // Move 30 has the rows and rounds of move 81, so its rounds are looked up under 81.
  const Case cases[] = {{79, 79, 2, {13}}, {80, 80, 3, {8, 20}}, {81, 81, 4, {5, 15, 25}}, {30, 81, 4, {5, 15, 25}}};
  for (const Case& c : cases) {
    EXPECT_EQ(campaign::MoveRestrictedRounds(c.roundsMove), c.rounds);
    for (bool onPlayer : {false, true}) {
      // Rounds are added to what a commander already has, so both sides start each pass from zero.
      scene->unitsA.units[0].restrictedRounds = scene->unitsB.units[0].restrictedRounds = 0;
      Affect(onPlayer);
      auto effect = MakeChain(c.move);
      ASSERT_EQ(effect->Init(scene.get()), 1);
      EXPECT_EQ(scene->unitsA.units[0].restrictedRounds, onPlayer ? c.rounds : 0) << c.move;
      EXPECT_EQ(scene->unitsB.units[0].restrictedRounds, onPlayer ? 0 : c.rounds) << c.move;
      effect->Tick();
      std::vector<int> rows;
      // Empty entries are skipped, and the rows are compared in the order the chains are stored.
      for (const auto& chain : effect->chains)
        if (chain) {
          rows.push_back(chain->row);
          EXPECT_EQ(chain->startX, onPlayer ? -100 : 50);
          EXPECT_EQ(chain->mirror, onPlayer ? 1 : 0);
        }
      EXPECT_EQ(rows, c.rows) << c.move;
      effect->Release();
      EXPECT_EQ(OpenSlots(), 0);
    }
  }
}

TEST_F(BlastChainTest, AMissingPictureFailsInitButTheRoundsStayAdded) {
  for (const char* missing : {"12b", "14", "03"}) {
    // The old media is destroyed first; a plain assignment would build the new one while the old
    // still existed. Starting afresh also means each pass lacks just one picture.
    media.reset();
    media = std::make_unique<EffectMedia>();
    media->RemoveArt(missing);
    scene->unitsB.units[0].restrictedRounds = 0;
    ClearB();
    // Four soldiers in every row, all of whom must still be standing after the failed Init.
    FillRows(1, 0, battle::kDepthRows - 1, 4);
    Affect(false);
    EXPECT_EQ(effects::CreateSpecialMoveEffect(81, scene.get()), nullptr) << missing;
    EXPECT_EQ(scene->unitsB.units[0].restrictedRounds, 4) << missing;
    EXPECT_EQ(CountState(1, battle::kSoldierStanding), 4 * battle::kDepthRows);
  }
}

}  // namespace
}  // namespace effects_test

// The scatter: its pieces by tier, their springing out of the middle, the
// stun roll and its factor, the blue soldiers, its sound and what Release
// gives back.
#include <gtest/gtest.h>

#include <memory>

#include "effects/portrait/scatter_effect.h"
#include "portrait/portrait_fixture.h"
#include "scripted_random.h"

namespace portrait_test {
namespace {

using effects::ScatterEffect;

// Makes the scatter directly from a tier, so that a test can read and set its pieces, factor and
// state between Ticks.
class ScatterTest : public PortraitTest {
 protected:
  std::unique_ptr<ScatterEffect> Start(int tier) {
    auto e = std::make_unique<ScatterEffect>(tier);
    EXPECT_EQ(e->Init(scene.get()), 1);
    return e;
  }
  // Counts the places that hold a piece, whether or not the piece is still looping.
  static int Pieces(const ScatterEffect& e) {
    int n = 0;
    for (const auto& p : e.pieces) n += p != nullptr;
    return n;
  }
};

TEST_F(ScatterTest, EachTickSpringsAtLeastOnePieceUntilTheTiersPlacesAreFull) {
  struct Case {
    int tier, places;
  };
  // A tier has 16 places for each of its steps, so tier 3 fills 48.
  for (const Case c : {Case{1, 16}, Case{2, 32}, Case{3, 48}}) {
    auto e = Start(c.tier);
    EXPECT_EQ(e->pieceCount, c.places);
    int before = 0;
    // One new piece a Tick is the least allowed, so as many Ticks as there are places must be
    // enough. The loop leaves once all are taken, because the count could not grow any further.
    for (int k = 0; k < c.places; ++k) {
      e->Tick();
      Wait(25);
      const int now = Pieces(*e);
      ASSERT_GT(now, before) << "tier " << c.tier << " tick " << k;
      before = now;
      if (now == c.places) break;
    }
    EXPECT_EQ(Pieces(*e), c.places) << c.tier;
    e->Release();
    EXPECT_EQ(Pieces(*e), 0);
  }
}

TEST_F(ScatterTest, APieceStartsInsideTheMiddleOfTheShownPicture) {
  auto e = Start(3);  // 240 x 200, shown from 120 x 100
  {
    // The first piece of the Tick needs no chance; the second gets none.
    ScriptedRandom draws({{61, 59}, {51, 0}, {4, 2}, {7, 1}});
    // Two places use up the script exactly: three draws make the first piece, and the 1 drawn out
    // of 7 leaves the second place empty.
    e->pieceCount = 2;
    e->Tick();
  }
  ASSERT_NE(e->pieces[0], nullptr);
  EXPECT_EQ(e->pieces[1], nullptr);
  const effects::ScatterPiece& p = *e->pieces[0];
  // The picture grew to 122 x 102 in this Tick before the piece was made.
  EXPECT_EQ(p.target, (platform::Rect{321 - 30, 253 - 25, 321 - 30 + 61, 253 - 25 + 51}));
  // The target is the middle half of the picture, 61 x 51 of 122 x 102, centred on (321, 253), so
  // its left is 291 and its top 228. A draw of 59 puts x at 350, right of the centre, which
  // selects the mirrored strip.
  EXPECT_EQ(p.spawn, p.target);
  EXPECT_EQ(p.x, 321 - 30 + 59);
  EXPECT_EQ(p.y, 253 - 25);
  EXPECT_EQ(p.frame, 2);
  EXPECT_EQ(p.centreY, p.target.top);
  EXPECT_EQ(p.art, e->mirroredArt.get()) << "right of the centre";
  e->Release();
}

TEST_F(ScatterTest, TheStunFactorRunsFrom18AndStrikesStopAt50) {
  auto e = Start(2);
  // Without places the Ticks make no pieces, and only the picture and the factor move on.
  e->pieceCount = 0;
  e->Tick();
  EXPECT_EQ(e->strikeFactor, 18);
  while (e->state == 1) e->Tick();
  EXPECT_EQ(e->strikeFactor, 19) << "the Tick that starts the hold counts";
  e->Tick();
  EXPECT_EQ(e->strikeFactor, 20);

  Put(1, 4, 7, -300, battle::kSoldierStanding);
  // The division is whole: 50 / 20 + 50 is 52, so factor 18 draws out of 936 and 49 out of 2548. A
  // stunned soldier costs a second draw, out of 2. The empty scripts show that factors 50 and 0 do
  // not roll at all.
  struct Case {
    int factor;
    std::vector<ScriptedDraw> draws;
    int state;
  };
  // (50 / 20 + 50) x factor; below the tier (2) stuns.
  const Case cases[] = {
      {18, {{936, 1}, {2, 0}}, battle::kSoldierStunned},
      {18, {{936, 2}}, battle::kSoldierStanding},
      {49, {{2548, 0}, {2, 1}}, battle::kSoldierStunned},
      {50, {}, battle::kSoldierStanding},
      {0, {}, battle::kSoldierStanding},
  };
  for (const Case& c : cases) {
    battle::Soldier& s = scene->soldiersB[4][7];
    s.state = battle::kSoldierStanding;
    s.tinted = 0;
    e->strikeFactor = c.factor;
    // Strikes need more than 24 ms between them, so without this wait the next case would not
    // roll.
    Wait(25);
    ScriptedRandom draws(c.draws);
    EXPECT_EQ(e->ApplyRow(29, scene.get()), 1);
    EXPECT_EQ(s.state, c.state) << c.factor;
    EXPECT_EQ(s.tinted, c.state == battle::kSoldierStunned ? 1 : 0) << c.factor;
  }
  e->Release();
}

TEST_F(ScatterTest, ItStrikesOnTheFrontRowAtMostOnceInMoreThan24Ms) {
  Put(1, 0, 0, 0, battle::kSoldierStanding);
  auto e = Start(1);
  // Set by hand because no Tick runs here; it gives the same 52 x 18 = 936 as above.
  e->strikeFactor = 18;
  {
    ScriptedRandom none({});
    for (int r = 0; r < 29; ++r) EXPECT_EQ(e->ApplyRow(r, scene.get()), 1);
  }
  {
    // One draw serves three calls: the first strikes, while the second at the same moment and the
    // third 24 ms later do not. A 5 is not below tier 1, so the soldier stands and can be rolled
    // again.
    ScriptedRandom draws({{936, 5}});
    e->ApplyRow(29, scene.get());
    e->ApplyRow(29, scene.get());
    Wait(24);
    e->ApplyRow(29, scene.get());
  }
  {
    ScriptedRandom draws({{936, 5}});
    Wait(1);
    e->ApplyRow(29, scene.get());
  }
  // In state 3 the row call returns 0 and rolls nothing, however long the wait.
  e->state = 3;
  ScriptedRandom none({});
  Wait(100);
  EXPECT_EQ(e->ApplyRow(29, scene.get()), 0);
  e->Release();
}

TEST_F(ScatterTest, InTheLast2000MsOfTheHoldPiecesStopLoopingAndNoneAreAdded) {
  auto e = Start(1);
  while (e->state == 1) {
    e->Tick();
    Wait(25);
  }
  ASSERT_EQ(Pieces(*e), 16);
  for (const auto& p : e->pieces)
    if (p) {
      EXPECT_EQ(p->GetLoop(), 1);
    }
  // The only empty place is the first one the Tick comes to, and a Tick's first piece needs no
  // chance, so whether it is refilled does not depend on luck.
  e->pieces[3].reset();
  sys().SetTicks(e->holdStart + 2000);
  e->Tick();
  EXPECT_NE(e->pieces[3], nullptr) << "2000 ms left is not less than 2000";
  e->pieces[3].reset();
  sys().SetTicks(e->holdStart + 2001);
  e->Tick();
  EXPECT_EQ(e->pieces[3], nullptr);
  for (const auto& p : e->pieces)
    if (p) {
      EXPECT_EQ(p->GetLoop(), 0);
    }
  e->Release();
}

TEST_F(ScatterTest, TheArmyTurnsBlueItsSoundLoopsAndReleaseGivesEverythingBack) {
  FillRows(0, 0, 1, 3);
  Affect(true);
  auto e = Start(3);
  EXPECT_EQ(e->mirror, 1);
  EXPECT_EQ(scene->tintedInUse, 1);
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(scene->tintedA[i], nullptr);
    EXPECT_EQ(scene->tintedB[i], nullptr);
    EXPECT_EQ(scene->tintedA[i]->GetPixel(3, 3), 0u) << "green keeps no blue";
  }
  // The mirrored strip holds each 32 px cell turned round.
  ASSERT_NE(e->mirroredArt, nullptr);
  // Column c of a cell comes from column 31 - c, so 31 shows column 0 and 30 shows column 1.
  EXPECT_EQ(e->mirroredArt->GetPixel(31, 5), 0u);
  EXPECT_EQ(e->mirroredArt->GetPixel(30, 5), e->art.get()->GetPixel(1, 5));
  EXPECT_EQ(OpenSlots(), 1);
  EXPECT_TRUE(e->sound.Playing());
  // Release is not called here: the sound and the sheets must already be given back when RunToEnd
  // returns.
  EXPECT_GT(RunToEnd(e.get()), 0);
  EXPECT_EQ(OpenSlots(), 0);
  EXPECT_EQ(scene->tintedInUse, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->tintedA[i], nullptr);
  EXPECT_TRUE(NothingOutsideTheView());
}

}  // namespace
}  // namespace portrait_test

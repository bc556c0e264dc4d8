// The portrait strike: its red flashes and their count, the stun roll over
// the whole army, the staircase of lightning, the red soldiers, its sounds,
// and the battlefield and sheets it gives back.
#include <gtest/gtest.h>

#include <memory>

#include "effects/portrait/army_tint.h"
#include "effects/portrait/portrait_strike_effect.h"
#include "portrait/portrait_fixture.h"
#include "scripted_random.h"

namespace portrait_test {
namespace {

using effects::PortraitStrikeEffect;

class PortraitStrikeTest : public PortraitTest {
 protected:
  // Init with the streak at clip x + dx on row 6 + dr.
  std::unique_ptr<PortraitStrikeEffect> Start(int dx = 300, int dr = 14) {
    auto e = std::make_unique<PortraitStrikeEffect>();
    ScriptedRandom draws({{607, dx}, {22, dr}});
    EXPECT_EQ(e->Init(scene.get()), 1);
    return e;
  }
};

TEST_F(PortraitStrikeTest, EightCyclesOfSeventeenFlashStepsEachAfterMoreThan25Ms) {
  platform::Surface* original = scene->battlefield.get();
  auto e = Start();
  EXPECT_EQ(e->state, 1);
  EXPECT_EQ(scene->battlefield.get(), original) << "the copy is shown from the first Tick";
  EXPECT_EQ(e->Tick(), 1);
  EXPECT_EQ(e->state, 2);
  EXPECT_EQ(e->flashStep, 1);
  EXPECT_EQ(e->strikeBase, 15);
  ASSERT_NE(scene->battlefield.get(), original);
  // Step 0 is full red over the part of the picture the view shows.
  const platform::Rect r = scene->GetViewRect();
  EXPECT_EQ(scene->battlefield->GetPixel(r.left + 5, r.top + 5) & 0xF800, 0xF800u);
  EXPECT_EQ(scene->battlefield->GetPixel(r.left + 5, r.top + 5) & 0x07FF, 0u);
  EXPECT_EQ(original->GetPixel(r.left + 5, r.top + 5), Rgb565(96, 96, 96)) << "the original is only read";
  // Beyond the view the copy is the field, should the view move meanwhile.
  ASSERT_LT(r.right + 5, scene->battlefield->Width());
  EXPECT_EQ(scene->battlefield->GetPixel(r.right + 5, r.top + 5), Rgb565(96, 96, 96));
  Wait(25);
  EXPECT_EQ(e->Tick(), 1);
  EXPECT_EQ(e->flashStep, 1) << "25 ms is not more than 25";
  Wait(1);
  EXPECT_EQ(e->Tick(), 1);
  EXPECT_EQ(e->flashStep, 2);
  EXPECT_EQ(e->strikeBase, 19);
  int ticks = 3;
  int running = 1;
  while (running && ticks < 1000) {
    Wait(26);
    running = e->Tick();
    ++ticks;
  }
  EXPECT_EQ(running, 0);
  EXPECT_EQ(e->state, 3);
  EXPECT_EQ(e->flashCycles, 8);
  // 8 x 17 steps, the first on the first Tick, and the one 25 ms wait.
  EXPECT_EQ(ticks, 8 * 17 + 1);
  EXPECT_EQ(e->strikeBase, 15 + 4 * (8 * 17 - 2));
  e->Release();
  EXPECT_EQ(scene->battlefield.get(), original);
  EXPECT_EQ(scene->tintedInUse, 0);
}

TEST_F(PortraitStrikeTest, ReleaseInTheMiddleOfAFlashPutsTheBattlefieldBack) {
  platform::Surface* original = scene->battlefield.get();
  auto e = Start();
  for (int k = 0; k < 5; ++k) {
    e->Tick();
    Wait(26);
  }
  ASSERT_NE(scene->battlefield.get(), original);
  e->Release();
  EXPECT_EQ(scene->battlefield.get(), original);
  EXPECT_EQ(scene->battlefield->GetPixel(300, 100), Rgb565(96, 96, 96));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(scene->tintedA[i], nullptr);
    EXPECT_EQ(scene->tintedB[i], nullptr);
  }
  e->Release();  // a second Release changes nothing
  EXPECT_EQ(scene->battlefield.get(), original);
}

TEST_F(PortraitStrikeTest, EveryStandingSoldierOfTheArmyIsRolledOnTheFrontRowOnly) {
  Put(1, 3, 65, -1300, battle::kSoldierStanding);
  Put(1, 28, 0, 0, battle::kSoldierStanding);
  Put(1, 28, 1, -20, battle::kSoldierFlung);
  Put(0, 10, 0, 0, battle::kSoldierStanding);
  auto e = Start();
  for (int r = 0; r < 29; ++r) EXPECT_EQ(e->ApplyRow(r, scene.get()), 1);
  {
    // morale 50 / 20 + guard 50 + strikeBase 15; below 5 stuns (and the
    // stunned soldier draws his frame).
    ScriptedRandom draws({{67, 4}, {2, 0}, {67, 5}});
    EXPECT_EQ(e->ApplyRow(29, scene.get()), 1);
  }
  EXPECT_EQ(scene->soldiersB[3][65].state, battle::kSoldierStunned);
  EXPECT_EQ(scene->soldiersB[3][65].tinted, 1);
  EXPECT_EQ(scene->soldiersB[28][0].state, battle::kSoldierStanding);
  EXPECT_EQ(scene->soldiersB[28][0].tinted, 0);
  EXPECT_EQ(scene->soldiersB[28][1].state, battle::kSoldierFlung);
  EXPECT_EQ(scene->soldiersA[10][0].state, battle::kSoldierStanding);
  {
    e->strikeBase = 40;
    ScriptedRandom draws({{92, 91}});
    e->ApplyRow(29, scene.get());
  }
  {
    e->strikeBase = 0;
    ScriptedRandom none({});
    e->ApplyRow(29, scene.get());
  }
  e->Release();
}

TEST_F(PortraitStrikeTest, TheArmyTurnsRedAndBlinksEveryMoreThan30Ms) {
  FillRows(1, 0, 2, 4, -40);
  scene->soldiersB[1][1].tinted = 1;
  auto e = Start();
  EXPECT_EQ(scene->tintedInUse, 1);
  EXPECT_EQ(scene->soldiersB[1][1].tinted, 0);
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(scene->tintedB[i], nullptr) << i;
    EXPECT_EQ(scene->tintedA[i], nullptr) << i;
    // The yellow sheet keeps only its red.
    EXPECT_EQ(scene->tintedB[i]->GetPixel(3, 3), Rgb565(200, 0, 0)) << i;
    EXPECT_EQ(scene->tintedB[i]->GetPixel(0, 0), 0u) << i;
  }
  e->Tick();
  EXPECT_EQ(scene->tintedInUse, 0);
  Wait(30);
  e->Tick();
  EXPECT_EQ(scene->tintedInUse, 0);
  Wait(1);
  e->Tick();
  EXPECT_EQ(scene->tintedInUse, 1);
  e->Release();
  EXPECT_EQ(scene->tintedInUse, 0);
}

TEST_F(PortraitStrikeTest, OnThePlayersArmyItTintsArmyAAndMirrorsTheStreak) {
  struct Case {
    bool onPlayer;
    int lit, dark;  // columns of the streak's first cell that are drawn and not
  };
  // The streak starts at x 318 on row 20, whose cells reach up from 333.
  for (const Case c : {Case{false, 358, 278}, Case{true, 278, 358}}) {
    Affect(c.onPlayer);
    platform::Fill(*engine::BackBuffer(), engine::BackBuffer()->Bounds(), 0);
    auto e = Start(300, 14);
    EXPECT_EQ(e->mirror, c.onPlayer ? 1 : 0);
    EXPECT_EQ((c.onPlayer ? scene->tintedA : scene->tintedB)[0] != nullptr, true);
    EXPECT_EQ((c.onPlayer ? scene->tintedB : scene->tintedA)[0], nullptr);
    EXPECT_EQ(e->DrawRow(engine::BackBuffer(), 29), 1);
    EXPECT_NE(engine::BackBuffer()->GetPixel(c.lit, 320), 0u) << c.onPlayer;
    EXPECT_EQ(engine::BackBuffer()->GetPixel(c.dark, 320), 0u) << c.onPlayer;
    EXPECT_TRUE(NothingOutsideTheView());
    e->Release();
  }
}

TEST_F(PortraitStrikeTest, TheStreakShowsACellEveryMoreThan40MsAndJumpsAfterTheThird) {
  auto e = Start(300, 14);
  e->Tick();
  EXPECT_EQ(e->streakFrame, 1);
  Wait(40);
  e->Tick();
  EXPECT_EQ(e->streakFrame, 1) << "40 ms is not more than 40";
  Wait(1);
  e->Tick();
  EXPECT_EQ(e->streakFrame, 2);
  EXPECT_EQ(e->streakX, 318);
  {
    ScriptedRandom jump({{607, 7}, {22, 0}});
    Wait(41);
    e->Tick();
  }
  EXPECT_EQ(e->streakFrame, 0);
  EXPECT_EQ(e->streakX, 25);
  EXPECT_EQ(e->streakRow, 6);
  e->Release();
}

TEST_F(PortraitStrikeTest, StreakArtUnderThreePixelsHighStillEndsItsStaircase) {
  for (int h : {1, 2, 3}) {
    WriteBmp("19c", 80, h, std::vector<uint32_t>(80 * h, 0xFFFFFF));
    auto e = Start();
    EXPECT_EQ(e->streakCellHeight, h / 3);
    EXPECT_EQ(e->DrawRow(engine::BackBuffer(), 29), 1);
    EXPECT_TRUE(NothingOutsideTheView());
    e->Release();
  }
}

TEST_F(PortraitStrikeTest, ItOnlyDrawsOnTheFrontRow) {
  auto e = Start();
  for (int r = 0; r < 29; ++r) EXPECT_EQ(e->DrawRow(engine::BackBuffer(), r), 0);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(engine::BackBuffer()->GetPixel(x, y), 0u);
  e->Release();
}

TEST_F(PortraitStrikeTest, ItsTwoLoopingSoundsPlayUntilRelease) {
  auto e = Start();
  EXPECT_EQ(OpenSlots(), 2);
  EXPECT_TRUE(e->sound20.Playing());
  EXPECT_TRUE(e->sound09.Playing());
  e->Release();
  EXPECT_EQ(OpenSlots(), 0);
  EXPECT_EQ(e->sound20.slot(), -1);
  EXPECT_EQ(e->sound09.slot(), -1);

  RemoveSound("20");
  auto silent = Start();
  EXPECT_EQ(silent->sound20.slot(), -1);
  EXPECT_EQ(OpenSlots(), 1);
  EXPECT_GT(RunToEnd(silent.get()), 0);
  EXPECT_EQ(OpenSlots(), 0);
}

// A sheet that cannot be copied ends the tinting there; the soldiers of the
// later size classes are then drawn from their plain sheets.
TEST_F(PortraitStrikeTest, ASheetThatCannotBeTintedLeavesItsSoldiersPlain) {
  scene->sheetsB[2].reset();
  EXPECT_FALSE(effects::TintArmy(*scene, false, 6));
  EXPECT_NE(scene->tintedB[0], nullptr);
  EXPECT_NE(scene->tintedB[1], nullptr);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(scene->tintedB[i], nullptr) << i;
  EXPECT_EQ(scene->tintedInUse, 0);

  battle::Soldier& s = Put(1, 5, 0, 0, battle::kSoldierStanding);
  s.tinted = 1;
  scene->tintedInUse = 1;
  struct Case {
    int sizeClass;
    uint16_t colour;
  };
  for (const Case c : {Case{1, Rgb565(200, 0, 0)}, Case{3, Rgb565(200, 200, 0)}}) {
    platform::Fill(*engine::BackBuffer(), engine::BackBuffer()->Bounds(), 0);
    scene->DrawSoldierRow(engine::BackBuffer(), scene->soldiersB[5], c.sizeClass, 1.0, 5, 1);
    EXPECT_EQ(engine::BackBuffer()->GetPixel(323, 229), c.colour) << c.sizeClass;
  }
  effects::ClearTints(*scene);
}

}  // namespace
}  // namespace portrait_test

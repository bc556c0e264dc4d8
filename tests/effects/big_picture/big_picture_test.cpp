// The big picture: its size by tier, the fade that hides the affected army,
// the growth and the shaking hold on the clock, the random stuns while the
// strike count is low, where it is drawn, and what Release gives back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/big_picture/big_picture_effect.h"
#include "engine/display/pixel_effects.h"
#include "scripted_random.h"
#include "spell_fixture.h"
#include "surface_copies.h"

namespace {

using effects::BigPictureEffect;

class BigPictureTest : public effects_test::SpellTest {
 protected:
  void SetUp() override {
    SpellTest::SetUp();
    ClearArmies();
  }
  std::unique_ptr<BigPictureEffect> Make(int move) {
    return std::unique_ptr<BigPictureEffect>(
        static_cast<BigPictureEffect*>(effects::CreateSpecialMoveEffect(move, scene.get())));
  }
  // Ticks through the fade and the growth to the start of the hold.
  void ToHold(BigPictureEffect& e) {
    for (int f = 0; f < 1000 && e.state() < 3; ++f) {
      ASSERT_EQ(e.Tick(), 1);
      Wait(25);
    }
    ASSERT_EQ(e.state(), 3);
  }
  // The columns and rows of the view the last draw changed from black.
  platform::Rect Drawn() const {
    const platform::Surface* back = engine::BackBuffer();
    platform::Rect r{10000, 10000, -1, -1};
    for (int y = 80; y < 426; ++y)
      for (int x = 18; x < 625; ++x)
        if (back->GetPixel(x, y) != 0) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r;
  }
  void ClearView() {
    MarkOutsideView();
    platform::Fill(*engine::BackBuffer(), {18, 80, 625, 426}, 0);
  }
};

struct TierCase {
  int move, tier, width, height;
};

TEST_F(BigPictureTest, EachTierShowsThePictureAtItsSizeGrowingFromAQuarter) {
  const TierCase cases[] = {{49, 1, 100, 80},  {50, 2, 150, 120}, {2, 3, 200, 160},
                            {15, 3, 200, 160}, {25, 3, 200, 160}, {51, 3, 200, 160}};
  for (const TierCase& c : cases) {
    SCOPED_TRACE(c.move);
    Affect(false);
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->tier(), c.tier);
    EXPECT_EQ(e->width(), c.width);
    EXPECT_EQ(e->height(), c.height);
    EXPECT_EQ(e->shownWidth(), c.width / 4);
    EXPECT_EQ(e->shownHeight(), c.height / 4);
    EXPECT_EQ(e->state(), 1);
    EXPECT_EQ(e->strikeCount(), 0);
    EXPECT_EQ(scene->unitsB.units[0].restrictedRounds, 0) << "a big picture restricts nobody";
    EXPECT_EQ(scene->unitsA.units[0].restrictedRounds, 0);
    e->Release();
  }
}

TEST_F(BigPictureTest, WithoutItsPictureOrABattlefieldNothingChanges) {
  FillRows(1, 0, 3, 5);
  Affect(false);
  const platform::Surface* field = scene->battlefield.get();
  RemoveArt("08c");
  EXPECT_EQ(Make(51), nullptr);
  WriteArt("08c", kPictureW, kPictureH, PicturePixel);
  auto own = std::move(scene->battlefield);
  EXPECT_EQ(Make(51), nullptr);
  scene->battlefield = std::move(own);
  EXPECT_EQ(scene->battlefield.get(), field);
  EXPECT_EQ(scene->tintedInUse, 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(scene->tintedB[i], nullptr);
    EXPECT_NE(scene->sheetsB[i], nullptr);
  }
  EXPECT_EQ(OpenSlots(), 0);
}

// Eight frames of the copy fading in from black stand in for the battlefield
// while the affected army's sheets are away; then both come back.
TEST_F(BigPictureTest, TheFieldFadesInOverEightFramesWithTheArmyHidden) {
  FillRows(0, 0, 3, 5);
  Affect(true);
  platform::Surface* own = scene->battlefield.get();
  const auto original = CopyOf(*own);
  platform::Surface* sheetsA[5];
  for (int i = 0; i < 5; ++i) sheetsA[i] = scene->sheetsA[i].get();
  auto e = Make(51);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(scene->tintedInUse, 1);
  for (int i = 0; i < 5; ++i) ASSERT_NE(scene->tintedA[i], nullptr);
  const platform::Rect r = scene->GetViewRect();
  for (int step = 0; step < 8; ++step) {
    SCOPED_TRACE(step);
    ClearView();
    EXPECT_EQ(e->DrawRow(engine::BackBuffer(), 29), 0) << "nothing is drawn while the field fades";
    EXPECT_EQ(Drawn().right, -1);
    EXPECT_EQ(e->Tick(), 1);
    EXPECT_EQ(e->strikeCount(), 18);
    ASSERT_NE(scene->battlefield.get(), own);
    EXPECT_EQ(e->savedField(), own);
    auto expected = CopyOf(*original);
    engine::FadeBlend(*expected, *original, r, r, (8 - step) * 32);
    for (const platform::Point p :
         {platform::Point{r.left, r.top}, {r.left + 300, r.top + 200}, {r.right - 1, r.bottom - 1}})
      EXPECT_EQ(scene->battlefield->GetPixel(p.x, p.y), expected->GetPixel(p.x, p.y));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(scene->sheetsA[i], nullptr);
      EXPECT_NE(scene->sheetsB[i], nullptr);
    }
    EXPECT_TRUE(SamePixels(*own, *original)) << "the battle's own picture is never written";
    Wait(25);
  }
  EXPECT_EQ(e->Tick(), 1);
  EXPECT_EQ(e->state(), 2);
  EXPECT_EQ(scene->battlefield.get(), own);
  EXPECT_EQ(e->savedField(), nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->sheetsA[i].get(), sheetsA[i]);
  e->Release();
}

struct GrowCase {
  int move;
  std::vector<std::pair<int, int>> first;  // shown sizes after the first growth steps
};

// Whichever of width and height lags the picture's proportion grows by 2;
// both when they keep it; never past the full size.
TEST_F(BigPictureTest, ThePictureGrowsTwoPixelsAtATimeKeepingItsProportion) {
  const GrowCase cases[] = {
      {51, {{52, 42}, {54, 42}, {54, 44}, {56, 44}, {56, 46}}},
      {50, {{39, 30}, {39, 32}, {41, 32}, {41, 34}, {43, 34}}},
  };
  for (const GrowCase& c : cases) {
    SCOPED_TRACE(c.move);
    Affect(false);
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    for (int f = 0; f < 9; ++f) e->Tick();
    ASSERT_EQ(e->state(), 2);
    for (const auto& [w, h] : c.first) {
      EXPECT_EQ(e->Tick(), 1);
      EXPECT_EQ(e->shownWidth(), w);
      EXPECT_EQ(e->shownHeight(), h);
    }
    int steps = 0;
    while (e->state() == 2 && steps < 1000) {
      const int w = e->shownWidth(), h = e->shownHeight();
      e->Tick();
      ++steps;
      EXPECT_LE(e->shownWidth(), e->width());
      EXPECT_LE(e->shownHeight(), e->height());
      EXPECT_GE(e->shownWidth(), w);
      EXPECT_GE(e->shownHeight(), h);
    }
    EXPECT_EQ(e->state(), 3);
    EXPECT_EQ(e->shownWidth(), e->width());
    EXPECT_EQ(e->shownHeight(), e->height());
    e->Release();
  }
}

// The hold lasts more than 3.5 s; the picture shakes every 21 ms or more,
// each shake one more on the strike count.
TEST_F(BigPictureTest, ThePictureShakesWhileItHoldsForMoreThanThreeAndAHalfSeconds) {
  Affect(false);
  auto e = Make(49);
  ASSERT_NE(e, nullptr);
  ToHold(*e);
  const int count = e->strikeCount();
  EXPECT_EQ(count, 18);
  EXPECT_EQ(e->Tick(), 1);  // the first shake comes at once
  EXPECT_EQ(e->shake(), 1);
  EXPECT_EQ(e->strikeCount(), 19);
  Wait(20);
  EXPECT_EQ(e->Tick(), 1);
  EXPECT_EQ(e->shake(), 1) << "20 ms is not yet a shake";
  Wait(1);
  EXPECT_EQ(e->Tick(), 1);
  EXPECT_EQ(e->shake(), 0);
  EXPECT_EQ(e->strikeCount(), 20);
  Wait(3500 - 46);
  EXPECT_EQ(e->Tick(), 1) << "3500 ms after the hold began";
  Wait(1);
  EXPECT_EQ(e->Tick(), 0);
  EXPECT_EQ(e->state(), 4);
  e->Release();
}

TEST_F(BigPictureTest, ThePictureIsCentredOnTheClipAndShakesTwoPixelsEachWay) {
  Affect(false);
  auto e = Make(51);
  ASSERT_NE(e, nullptr);
  for (int f = 0; f < 8; ++f) e->Tick();
  for (int r = 0; r < 29; ++r) EXPECT_EQ(e->DrawRow(engine::BackBuffer(), r), 0);
  e->Tick();  // state 2
  ClearView();
  EXPECT_EQ(e->DrawRow(engine::BackBuffer(), 29), 1);
  // Centre (321, 253) of the clip; 50 x 40 shown.
  EXPECT_EQ(Drawn(), (platform::Rect{296, 233, 346, 273}));
  ToHold(*e);
  e->Tick();
  ASSERT_EQ(e->shake(), 1);
  ClearView();
  e->DrawRow(engine::BackBuffer(), 29);
  EXPECT_EQ(Drawn(), (platform::Rect{221 - 2, 173, 421 - 2, 333}));
  Wait(21);
  e->Tick();
  ClearView();
  e->DrawRow(engine::BackBuffer(), 29);
  EXPECT_EQ(Drawn(), (platform::Rect{221 + 2, 173, 421 + 2, 333}));
  // A clip near the view's corner: the picture is cut at the view.
  scene->clipRect = {0, 0, 80, 120};
  ClearView();
  e->DrawRow(engine::BackBuffer(), 29);
  EXPECT_EQ(Drawn(), (platform::Rect{18, 80, 142, 140}));
  EXPECT_EQ(ChangedOutsideView(), 0);
  e->Release();
}

// Random((morale / 20 + guard) x strike count) below the tier stuns, more
// than 24 ms apart, from the first Tick until the count reaches 50, on row
// 29's turn.
TEST_F(BigPictureTest, SoldiersAreStunnedAtRandomWhileTheStrikeCountIsLow) {
  Put(1, 4, 0, -180, battle::kSoldierStanding);
  Put(1, 4, 1, -210, battle::kSoldierStanding);
  battle::Soldier& weak = Put(1, 9, 0, -180, battle::kSoldierStanding);
  weak.guard = 0;
  weak.morale = 10;
  Put(1, 9, 1, -210, battle::kSoldierFlung);
  Affect(false);
  auto e = Make(51);
  ASSERT_NE(e, nullptr);
  {
    ScriptedRandom none({});
    for (int r = 0; r < 30; ++r) e->ApplyRow(r, scene.get());  // the strike count is still 0
  }
  e->Tick();
  Wait(25);
  {
    // A stun also draws the stunned frame.
    ScriptedRandom script({{52 * 18, 2}, {2, 1}, {52 * 18, 3}, {1, 0}, {2, 0}});
    for (int r = 0; r < 29; ++r) e->ApplyRow(r, scene.get());
    EXPECT_EQ(script.Taken(), 0) << "only the last row strikes";
    e->ApplyRow(29, scene.get());
  }
  EXPECT_EQ(scene->soldiersB[4][0].state, battle::kSoldierStunned);
  EXPECT_EQ(scene->soldiersB[4][0].tinted, 1);
  EXPECT_EQ(scene->soldiersB[4][1].state, battle::kSoldierStanding);
  EXPECT_EQ(scene->soldiersB[4][1].tinted, 0);
  EXPECT_EQ(weak.state, battle::kSoldierStunned);
  EXPECT_EQ(scene->soldiersB[9][1].state, battle::kSoldierFlung);
  {
    ScriptedRandom none({});
    Wait(24);
    e->ApplyRow(29, scene.get());
  }
  Wait(1);
  {
    ScriptedRandom script({{52 * 18, 935}});
    e->ApplyRow(29, scene.get());
  }
  // From a count of 50 on, no more draws.
  ToHold(*e);
  while (e->strikeCount() < 50) {
    Wait(21);
    e->Tick();
  }
  Wait(25);
  {
    ScriptedRandom none({});
    e->ApplyRow(29, scene.get());
  }
  e->Release();
}

// The picture comes on row 29's turn, in front of every soldier, whichever
// rows the armies hold.
TEST_F(BigPictureTest, ThePictureComesOnRow29WhateverRowsAreHeld) {
  struct Case {
    int sideA_row, sideB_row, front;
  };
  for (const Case c : {Case{-1, -1, 29}, Case{20, 3, 29}, Case{0, -1, 29}, Case{5, 29, 29}}) {
    SCOPED_TRACE(c.front);
    ClearArmies();
    if (c.sideA_row >= 0) Put(0, c.sideA_row, 0, 150, battle::kSoldierStanding);
    if (c.sideB_row >= 0) Put(1, c.sideB_row, 0, -180, battle::kSoldierStanding);
    Affect(false);
    auto e = Make(49);
    ASSERT_NE(e, nullptr);
    for (int f = 0; f < 9; ++f) e->Tick();
    ASSERT_EQ(e->state(), 2);
    for (int r = 0; r < battle::kDepthRows; ++r) {
      ClearView();
      EXPECT_EQ(e->DrawRow(engine::BackBuffer(), r), r == c.front ? 1 : 0) << r;
    }
    e->Release();
  }
}

// The fade hides only what is not tinted: the struck soldiers stay in red.
TEST_F(BigPictureTest, TheArmyIsShownInRedFromSheetsWithoutGreenAndBlue) {
  FillRows(1, 0, 1, 3);
  scene->soldiersB[0][0].tinted = 1;
  Affect(false);
  auto e = Make(49);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(scene->soldiersB[0][0].tinted, 0) << "standing soldiers start untinted";
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(scene->tintedB[i], nullptr);
    const uint32_t p = scene->tintedB[i]->GetPixel(5, 5);
    EXPECT_EQ(p, kSheetPixel & 0xF800);
    EXPECT_EQ(scene->tintedB[i]->GetPixel(0, 0), 0u);
  }
  e->Release();
}

TEST_F(BigPictureTest, ReleaseGivesBackTheFieldAndTheSheetsAtAnyPoint) {
  for (const int ticks : {0, 3, 9, 400}) {
    SCOPED_TRACE(ticks);
    FillRows(0, 0, 1, 3);
    Affect(true);
    platform::Surface* own = scene->battlefield.get();
    const auto original = CopyOf(*own);
    platform::Surface* sheet = scene->sheetsA[3].get();
    auto e = Make(2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(OpenSlots(), 1);
    EXPECT_TRUE(e->sound().Playing());
    for (int f = 0; f < ticks && e->Tick(); ++f) Wait(25);
    e->Release();
    EXPECT_EQ(scene->battlefield.get(), own);
    EXPECT_TRUE(SamePixels(*own, *original));
    EXPECT_EQ(scene->sheetsA[3].get(), sheet);
    EXPECT_EQ(scene->tintedInUse, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->tintedA[i], nullptr);
    EXPECT_EQ(OpenSlots(), 0);
    e->Release();
    EXPECT_EQ(scene->battlefield.get(), own);
    ClearArmies();
  }
}

// An effect deleted without Release, as after a failed stage, still leaves
// the battle its own battlefield and sheets.
TEST_F(BigPictureTest, DeletingWithoutReleaseLeavesTheBattleWhole) {
  Affect(false);
  platform::Surface* own = scene->battlefield.get();
  platform::Surface* sheet = scene->sheetsB[0].get();
  auto e = Make(50);
  ASSERT_NE(e, nullptr);
  for (int f = 0; f < 4; ++f) e->Tick();
  ASSERT_NE(scene->battlefield.get(), own);
  e.reset();
  EXPECT_EQ(scene->battlefield.get(), own);
  EXPECT_EQ(scene->sheetsB[0].get(), sheet);
  EXPECT_EQ(OpenSlots(), 0);
}

}  // namespace

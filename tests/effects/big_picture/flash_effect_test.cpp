// The flashes: the restricted rounds by tier, the run of dark and coloured
// flashes over the field copy on the clock, the fill without a drawing
// context, the harder shake, the stun that lasts to the end, and the
// battlefield given back.
#include "effects/big_picture/flash_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/pixel_effects.h"
#include "scripted_random.h"
#include "spell_fixture.h"
#include "surface_copies.h"

namespace {

using effects::FlashEffect;

class FlashTest : public effects_test::SpellTest {
 protected:
  void SetUp() override {
    SpellTest::SetUp();
    ClearArmies();
  }
  std::unique_ptr<FlashEffect> Make(int move) {
    return std::unique_ptr<FlashEffect>(static_cast<FlashEffect*>(effects::CreateSpecialMoveEffect(move, scene.get())));
  }
  // The field copy as the flash should leave it: the battle's own picture
  // with the flash's change over the view's part of it.
  std::unique_ptr<platform::Surface> Expected(const platform::Surface& own, int kind, int step) {
    auto e = CopyOf(own);
    const platform::Rect r = scene->GetViewRect();
    if (kind == FlashEffect::kDark && step == 0)
      platform::Fill(*e, r, 0);
    else
      engine::AdjustChannels(*e, own, r, r, (16 - step) * 16, kind == FlashEffect::kDark ? 0 : kind);
    return e;
  }
};

// A flash whose field copy gives no drawing context.
class NoContextFlash : public effects::FlashEffect1 {
 public:
  int fills = 0;

 protected:
  bool FillFieldCopy(const platform::Rect&, platform::ColorRef) override {
    ++fills;
    return false;
  }
};

struct RoundsCase {
  int move;
  bool onPlayer;
  int rounds;
};

TEST_F(FlashTest, EachTierRestrictsTheStruckCommanderForItsRounds) {
  for (const RoundsCase c :
       {RoundsCase{73, false, 2}, RoundsCase{74, false, 3}, RoundsCase{75, false, 4}, RoundsCase{75, true, 4}}) {
    SCOPED_TRACE(c.move);
    scene->unitsA.units[0].restrictedRounds = scene->unitsB.units[0].restrictedRounds = 0;
    Affect(c.onPlayer);
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->tier(), c.move - 72);
    EXPECT_EQ(scene->unitsA.units[0].restrictedRounds, c.onPlayer ? c.rounds : 0);
    EXPECT_EQ(scene->unitsB.units[0].restrictedRounds, c.onPlayer ? 0 : c.rounds);
    e->Release();
  }
}

TEST_F(FlashTest, WithoutItsPictureNoRoundIsRestrictedAndNoSoundOpens) {
  Affect(false);
  RemoveArt("08c");
  EXPECT_EQ(Make(75), nullptr);
  EXPECT_EQ(scene->unitsB.units[0].restrictedRounds, 0);
  EXPECT_EQ(OpenSlots(), 0);
}

struct StagesCase {
  int move;
  std::vector<int> kinds;
  bool givesBackAtTheEnd;
};

// The first Tick fills the view's part of the copy red and puts the copy in;
// then each flash is 17 steps of at least 30 ms, and 500 ms after the last
// the effect ends.
TEST_F(FlashTest, EachTierRunsItsFlashesOverTheFieldCopy) {
  const StagesCase cases[] = {
      {73, {FlashEffect::kDark, 4, FlashEffect::kDark, 4}, false},
      {74, {FlashEffect::kDark, 4, 2, 1}, false},
      {75, {FlashEffect::kDark, 4, 2, 1, 6, 7}, true},
  };
  for (const StagesCase& c : cases) {
    SCOPED_TRACE(c.move);
    Affect(false);
    platform::Surface* own = scene->battlefield.get();
    const auto original = CopyOf(*own);
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    const platform::Rect r = scene->GetViewRect();
    EXPECT_EQ(e->Tick(), 1);
    ASSERT_NE(scene->battlefield.get(), own);
    EXPECT_EQ(scene->battlefield->GetPixel(r.left + 10, r.top + 10), 0xF800u) << "red";
    EXPECT_EQ(scene->battlefield->GetPixel(r.left - 1, r.top + 10), own->GetPixel(r.left - 1, r.top + 10));
    for (size_t k = 0; k < c.kinds.size(); ++k)
      for (int step = 0; step < FlashEffect::kStageSteps; ++step) {
        SCOPED_TRACE(testing::Message() << "flash " << k << " step " << step);
        Wait(29);
        EXPECT_EQ(e->Tick(), 1);
        EXPECT_EQ(e->stageStep(), step) << "29 ms is not yet a step";
        Wait(1);
        EXPECT_EQ(e->Tick(), 1);
        ASSERT_EQ(e->stage(), static_cast<int>(step == 16 ? k + 1 : k));
        const auto expected = Expected(*original, c.kinds[k], step);
        for (const platform::Point p :
             {platform::Point{r.left, r.top}, {r.left + 250, r.top + 150}, {r.right - 1, r.bottom - 1}})
          ASSERT_EQ(scene->battlefield->GetPixel(p.x, p.y), expected->GetPixel(p.x, p.y)) << p.x << "," << p.y;
      }
    // After the last flash: the copy equals the picture again.
    EXPECT_EQ(scene->battlefield.get() == own, c.givesBackAtTheEnd);
    EXPECT_TRUE(SamePixels(*scene->battlefield, *original));
    EXPECT_TRUE(SamePixels(*own, *original)) << "the battle's own picture is never written";
    Wait(499);
    EXPECT_EQ(e->Tick(), 1);
    Wait(1);
    EXPECT_EQ(e->Tick(), 0);
    e->Release();
    EXPECT_EQ(scene->battlefield.get(), own) << "the copy goes before Release frees it";
    EXPECT_EQ(OpenSlots(), 0);
  }
}

// Without a drawing context the red fill is skipped and the dark flash's
// black comes from lowering every channel fully.
TEST_F(FlashTest, WithoutADrawingContextTheDarkFlashStillStartsBlack) {
  Affect(false);
  platform::Surface* own = scene->battlefield.get();
  NoContextFlash e;
  ASSERT_EQ(e.Init(scene.get()), 1);
  const platform::Rect r = scene->GetViewRect();
  e.Tick();
  EXPECT_EQ(e.fills, 1);
  EXPECT_EQ(scene->battlefield->GetPixel(r.left + 10, r.top + 10), own->GetPixel(r.left + 10, r.top + 10))
      << "no red without a context";
  Wait(30);
  e.Tick();
  EXPECT_EQ(e.fills, 2);
  for (const platform::Point p :
       {platform::Point{r.left, r.top}, {r.left + 300, r.top + 100}, {r.right - 1, r.bottom - 1}})
    EXPECT_EQ(scene->battlefield->GetPixel(p.x, p.y), 0u);
  EXPECT_NE(scene->battlefield->GetPixel(r.left - 1, r.top), 0u);
  e.Release();
  EXPECT_EQ(scene->battlefield.get(), own);
}

// Growing, the picture stands still; at full size it jumps 4 px left and
// right, a jump every more than 30 ms.
TEST_F(FlashTest, AtFullSizeThePictureShakesFourPixelsEachWay) {
  Affect(false);
  auto e = Make(73);
  ASSERT_NE(e, nullptr);
  for (int ticks = 0;; ++ticks) {
    ASSERT_LT(ticks, 1000);
    e->Tick();
    EXPECT_EQ(e->shakeOffset(), 0);
    if (e->shownWidth() == e->width() && e->shownHeight() == e->height()) break;
    Wait(10);
  }
  Wait(30);
  e->Tick();
  EXPECT_EQ(e->shakeOffset(), 0) << "30 ms after the last growth";
  Wait(1);
  e->Tick();
  EXPECT_EQ(e->shakeOffset(), -4);
  Wait(31);
  e->Tick();
  EXPECT_EQ(e->shakeOffset(), 4);
  Wait(31);
  e->Tick();
  EXPECT_EQ(e->shakeOffset(), -4);
  // Drawn moved by the offset: 100 x 80 centred on (321, 253).
  MarkOutsideView();
  platform::Fill(*engine::BackBuffer(), {18, 80, 625, 426}, 0);
  EXPECT_EQ(e->DrawRow(engine::BackBuffer(), 28), 0);
  EXPECT_EQ(e->DrawRow(engine::BackBuffer(), 29), 1);
  const platform::Surface* back = engine::BackBuffer();
  EXPECT_NE(back->GetPixel(271 - 4, 253), 0u);
  EXPECT_EQ(back->GetPixel(271 - 5, 253), 0u);
  EXPECT_NE(back->GetPixel(370 - 4, 253), 0u);
  EXPECT_EQ(back->GetPixel(371 - 4, 253), 0u);
  e->Release();
}

TEST_F(FlashTest, ThePictureShowsFromTheFirstFrame) {
  Affect(false);
  auto e = Make(74);
  ASSERT_NE(e, nullptr);
  MarkOutsideView();
  platform::Fill(*engine::BackBuffer(), {18, 80, 625, 426}, 0);
  EXPECT_EQ(e->DrawRow(engine::BackBuffer(), 29), 1);
  // 150 x 120 shown at a quarter: 37 x 30 centred on (321, 253).
  EXPECT_NE(engine::BackBuffer()->GetPixel(321 - 18, 253 - 15), 0u);
  EXPECT_EQ(engine::BackBuffer()->GetPixel(321 - 19, 253), 0u);
  e->Release();
}

struct StunCase {
  int move, guard, morale;
  int bound, draw;
  bool stunned;
};

// e = guard / 5 + morale / 30, halved, at least 1; Random(e x 870) below
// 2, 4 or 5 by tier stuns.
TEST_F(FlashTest, SoldiersAreStunnedByTheFlashesOwnRule) {
  const StunCase cases[] = {
      {73, 50, 50, 5 * 870, 1, true},  {73, 50, 50, 5 * 870, 2, false}, {74, 50, 50, 5 * 870, 3, true},
      {74, 50, 50, 5 * 870, 4, false}, {75, 50, 50, 5 * 870, 4, true},  {75, 50, 50, 5 * 870, 5, false},
      {73, 0, 0, 870, 1, true},        {73, 4, 59, 870, 0, true},       {75, 30, 90, 4 * 870, 5, false},
  };
  for (const StunCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "move " << c.move << " guard " << c.guard << " morale " << c.morale);
    ClearArmies();
    battle::Soldier& s = Put(1, 12, 3, -270, battle::kSoldierStanding);
    s.guard = c.guard;
    s.morale = c.morale;
    Affect(false);
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    {
      ScriptedRandom none({});
      e->ApplyRow(12, scene.get());  // before the first Tick: no strike count yet
    }
    e->Tick();
    Wait(25);
    {
      std::vector<ScriptedDraw> draws = {{c.bound, c.draw}};
      if (c.stunned) draws.push_back({2, 1});  // the stunned frame
      ScriptedRandom script(draws);
      e->ApplyRow(12, scene.get());
      e->ApplyRow(29, scene.get());  // in front of every soldier
    }
    EXPECT_EQ(s.state, c.stunned ? battle::kSoldierStunned : battle::kSoldierStanding);
    EXPECT_EQ(s.tinted, c.stunned ? 1 : 0);
    e->Release();
  }
}

// The stuns go on to the last frame, every more than 24 ms.
TEST_F(FlashTest, TheStunsLastToTheEnd) {
  Put(1, 12, 3, -270, battle::kSoldierStanding);
  Affect(false);
  auto e = Make(73);
  ASSERT_NE(e, nullptr);
  int frames = 0;
  bool running = true;
  while (running && frames < 1000) {
    {
      // One pass a frame, but for the first (no strike count yet).
      ScriptedRandom script(frames == 0 ? std::vector<ScriptedDraw>{} : std::vector<ScriptedDraw>{{5 * 870, 4349}});
      for (int r = 0; r < battle::kDepthRows; ++r) e->ApplyRow(r, scene.get());
    }
    ++frames;
    running = e->Tick() != 0;
    Wait(25);
  }
  EXPECT_FALSE(running);
  EXPECT_GT(frames, 4 * 17);
  e->Release();
}

TEST_F(FlashTest, BothSoundsLoopAndReleaseClosesThem) {
  Affect(true);
  auto e = Make(75);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(OpenSlots(), 2);
  EXPECT_TRUE(e->sound().Playing());
  EXPECT_TRUE(e->flashSound().Playing());
  EXPECT_GT(RunToEnd(e.get()), 0);
  EXPECT_EQ(OpenSlots(), 0);
  EXPECT_EQ(e->flashSound().slot(), -1);
}

}  // namespace

// The portrait every family of this folder shows: its sizes by tier, its
// growth, its hold and flips, where it is drawn; and what a family does when
// its pictures are missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "effects/portrait/portrait_effect.h"
#include "effects/portrait/portrait_strike_effect.h"
#include "effects/portrait/scatter_effect.h"
#include "effects/portrait_spell/muster_effect.h"
#include "portrait/portrait_fixture.h"

namespace portrait_test {
namespace {

using effects::PortraitEffect;

class PortraitBaseTest : public PortraitTest {};

struct TierCase {
  int tier;
  int fullWidth, fullHeight;
};

TEST_F(PortraitBaseTest, TheTierSetsTheFullSizeAndTheZoomStartsAtHalfOfIt) {
  // 240 x 200 on file; tier 2 rounds down after multiplying.
  WriteBmp("08b", 242, 202, std::vector<uint32_t>(242 * 202, 0x808080));
  for (const TierCase c : {TierCase{1, 121, 101}, TierCase{2, 181, 151}, TierCase{3, 242, 202},
                           TierCase{4, 242, 202}}) {
    PortraitEffect p(4, c.tier);
    ASSERT_EQ(p.Init(scene.get()), 1) << c.tier;
    EXPECT_EQ(p.fullWidth, c.fullWidth) << c.tier;
    EXPECT_EQ(p.fullHeight, c.fullHeight) << c.tier;
    EXPECT_EQ(p.width, c.fullWidth / 2) << c.tier;
    EXPECT_EQ(p.height, c.fullHeight / 2) << c.tier;
    ASSERT_NE(p.picture, nullptr);
    EXPECT_EQ(p.picture->Width(), c.fullWidth) << c.tier;
    EXPECT_EQ(p.state, 1);
    p.Release();
  }
}

TEST_F(PortraitBaseTest, ThePictureGrowsTwoPixelsAFrameKeepingItsProportions) {
  PortraitEffect p(3, 3);  // 240 x 200: starts at 120 x 100
  ASSERT_EQ(p.Init(scene.get()), 1);
  struct Step {
    int width, height;
  };
  // 120*200 == 100*240: both grow; then whichever lags behind the
  // picture's proportions.
  for (const Step s : {Step{122, 102}, Step{124, 102}, Step{124, 104}, Step{126, 104}, Step{126, 106}}) {
    EXPECT_EQ(p.Tick(), 1);
    EXPECT_EQ(p.width, s.width);
    EXPECT_EQ(p.height, s.height);
  }
  int ticks = 5;
  while (p.state == 1 && ticks < 200) {
    p.Tick();
    ++ticks;
    ASSERT_LE(p.width, p.fullWidth);
    ASSERT_LE(p.height, p.fullHeight);
    ASSERT_LE(std::abs(p.width * 200 - p.height * 240), 2 * 240) << p.width << " x " << p.height;
  }
  EXPECT_EQ(p.state, 2);
  EXPECT_EQ(p.width, 240);
  EXPECT_EQ(p.height, 200);
  // 60 steps of 2 across and 50 down, a few of them together, and the call
  // that starts the hold.
  EXPECT_GT(ticks, 61);
  EXPECT_LE(ticks, 111);
  p.Release();
}

TEST_F(PortraitBaseTest, TheHoldFlipsEveryMoreThan30MsAndEndsAfterMoreThan4000) {
  PortraitEffect p(3, 3);
  ASSERT_EQ(p.Init(scene.get()), 1);
  while (p.state == 1) p.Tick();
  const uint32_t hold = p.holdStart;
  EXPECT_EQ(hold, sys().Ticks());
  // The call that started the hold flipped at once (lastFlip was 0).
  EXPECT_EQ(p.flipped, 1);
  const int w = p.fullWidth;
  // Mirrored: the blue half is now on the left.
  EXPECT_EQ(p.zoomSurface->GetPixel(2, 2), Rgb565(0x20, 0x20, 0xE0));
  Wait(30);
  p.Tick();
  EXPECT_EQ(p.flipped, 1) << "30 ms is not more than 30";
  Wait(1);
  p.Tick();
  EXPECT_EQ(p.flipped, 0);
  EXPECT_EQ(p.zoomSurface->GetPixel(2, 2), Rgb565(0xE0, 0x20, 0x20));
  EXPECT_EQ(p.zoomSurface->GetPixel(w - 3, 2), Rgb565(0x20, 0x20, 0xE0));
  sys().SetTicks(hold + 4000);
  EXPECT_EQ(p.Tick(), 1);
  EXPECT_EQ(p.state, 2);
  sys().SetTicks(hold + 4001);
  EXPECT_EQ(p.Tick(), 0);
  EXPECT_EQ(p.state, 3);
  EXPECT_EQ(p.Tick(), 0);
  p.Release();
}

TEST_F(PortraitBaseTest, ItIsDrawnOnlyForTheFrontRowCentredOnTheClip) {
  PortraitEffect p(3, 3);
  ASSERT_EQ(p.Init(scene.get()), 1);
  platform::Surface* back = engine::BackBuffer();
  for (int r = 0; r < 29; ++r) EXPECT_EQ(p.DrawRow(back, r), 0) << r;
  EXPECT_TRUE(NothingOutsideTheView());
  EXPECT_EQ(back->GetPixel(321, 253), 0u);
  EXPECT_EQ(p.DrawRow(back, 29), 1);
  // 120 x 100 around the clip's centre (321, 253).
  EXPECT_NE(back->GetPixel(321 - 60, 253 - 50), 0u);
  EXPECT_NE(back->GetPixel(321 + 59, 253 + 49), 0u);
  EXPECT_EQ(back->GetPixel(321 - 61, 253), 0u);
  EXPECT_EQ(back->GetPixel(321 + 60, 253), 0u);
  // Blended at three quarters: darker than the picture itself.
  EXPECT_NE(back->GetPixel(300, 253), Rgb565(0xE0, 0x20, 0x20));
  p.Release();
}

TEST_F(PortraitBaseTest, ABigPictureIsClippedToTheView) {
  WriteBmp("08", 900, 700, std::vector<uint32_t>(900 * 700, 0xC0C0C0));
  PortraitEffect p(3, 3);
  ASSERT_EQ(p.Init(scene.get()), 1);
  while (p.state == 1) p.Tick();
  p.DrawRow(engine::BackBuffer(), 29);
  EXPECT_TRUE(NothingOutsideTheView());
  EXPECT_NE(engine::BackBuffer()->GetPixel(18, 80), 0u);
  p.Release();
}

TEST_F(PortraitBaseTest, ThePictureOfEachKind) {
  struct Case {
    int kind;
    const char* name;
  };
  for (const Case c : {Case{1, "08d"}, Case{2, "08d"}, Case{3, "08"}, Case{4, "08b"}, Case{0, "08b"}})
    EXPECT_STREQ(effects::PortraitPictureName(c.kind), c.name) << c.kind;
}

// Made over memory full of old bytes, a new effect starts with every member
// cleared, the flip and the states first of all.
template <typename Effect, typename... Args>
void ExpectClearedOverGarbage(Args... args) {
  alignas(Effect) unsigned char raw[sizeof(Effect)];
  std::memset(raw, 0xA5, sizeof raw);
  Effect* e = new (raw) Effect(args...);
  EXPECT_EQ(e->flipped, 0);
  EXPECT_EQ(e->state, 0);
  EXPECT_EQ(e->width, 0);
  EXPECT_EQ(e->height, 0);
  EXPECT_EQ(e->fullWidth, 0);
  EXPECT_EQ(e->lastFlip, 0u);
  EXPECT_EQ(e->holdStart, 0u);
  EXPECT_EQ(e->holdTime, 4000);
  EXPECT_EQ(e->mirror, 0);
  EXPECT_EQ(e->battle, nullptr);
  EXPECT_EQ(e->picture, nullptr);
  EXPECT_EQ(e->zoomSurface, nullptr);
  if constexpr (std::is_same_v<Effect, effects::PortraitStrikeEffect>) {
    EXPECT_EQ(e->savedBattlefield, nullptr);
    EXPECT_EQ(e->streakFrame, 0);
    EXPECT_EQ(e->streakCellHeight, 0);
    EXPECT_EQ(e->lastFlipStep, 0u);
    EXPECT_EQ(e->flashCycles, 0);
    EXPECT_EQ(e->strikeBase, 0);
    EXPECT_EQ(e->sound20.slot(), -1);
  }
  if constexpr (std::is_same_v<Effect, effects::ScatterEffect>) {
    for (const auto& p : e->pieces) EXPECT_EQ(p, nullptr);
    EXPECT_EQ(e->strikeFactor, 0);
    EXPECT_EQ(e->lastStrike, 0u);
    EXPECT_EQ(e->sound.slot(), -1);
  }
  if constexpr (std::is_same_v<Effect, effects::MusterEffect>) {
    for (const auto& s : e->sparks) EXPECT_EQ(s, nullptr);
    EXPECT_EQ(e->applied, 0);
    EXPECT_EQ(e->phase, 0);
    EXPECT_EQ(e->flashOn, 0);
    EXPECT_EQ(e->sound09.slot(), -1);
  }
  e->~Effect();
}

TEST_F(PortraitBaseTest, ANewEffectStartsWithEveryMemberCleared) {
  ExpectClearedOverGarbage<PortraitEffect>(4, 3);
  ExpectClearedOverGarbage<effects::PortraitStrikeEffect>();
  ExpectClearedOverGarbage<effects::ScatterEffect>(2);
  ExpectClearedOverGarbage<effects::MusterEffect>();
}

// A family whose picture is missing plays nothing and touches nobody; a
// missing piece strip alone does not stop the spells.
struct MissingCase {
  int move;
  const char* missing;
  bool plays;
};

TEST_F(PortraitBaseTest, AMissingPictureStopsTheEffectBeforeItTouchesAnything) {
  const MissingCase cases[] = {
      {4, "08b", false},  {4, "19c", false},  {88, "08b", false}, {90, "18b", false}, {61, "08d", false},
      {61, "21d", true},  {70, "08b", false}, {72, "21e", true},  {97, "08", false},  {99, "17b", true},
      {123, "24", true},  {119, "08d", false}, {119, "05d", false}, {119, "21d", true},
  };
  FillRows(0);
  FillRows(1);
  for (const MissingCase& c : cases) {
    for (const ArtLayout& a : kArt) WriteArt(a);
    RemoveArt(c.missing);
    const std::vector<uint8_t> before = SoldierBytes();
    platform::Surface* field = scene->battlefield.get();
    battle::SpecialMoveEffect* e = Create(c.move);
    EXPECT_EQ(e != nullptr, c.plays) << c.move << " without " << c.missing;
    if (!e) {
      EXPECT_EQ(SoldierBytes(), before) << c.move;
      EXPECT_EQ(scene->battlefield.get(), field) << c.move;
      EXPECT_EQ(scene->tintedInUse, 0) << c.move;
      EXPECT_EQ(OpenSlots(), 0) << c.move << ": a failed Init must leave no sound open";
      continue;
    }
    EXPECT_GT(RunToEnd(e), 0) << c.move;
    delete e;
    EXPECT_EQ(OpenSlots(), 0) << c.move;
  }
}

TEST_F(PortraitBaseTest, WithoutItsBattlefieldPictureThePortraitStrikeDoesNotStart) {
  scene->battlefield.reset();
  EXPECT_EQ(Create(4), nullptr);
  EXPECT_EQ(OpenSlots(), 0);
}

}  // namespace
}  // namespace portrait_test

// Earth columns and fireballs: their pictures, timing, places, sounds and
// the tinted sheets they borrow from the battle.
#include <gtest/gtest.h>

#include <memory>

#include "effects/particle/earth_particle.h"
#include "effects/particle/fire_particle.h"
#include "effects/pieces/projection.h"
#include "scripted_random.h"
#include "shower/magic_media_fixture.h"

namespace effects_test {
namespace {

using namespace effects::particle;

// Checks rising earth columns and thrown fireballs, first as single particles and then through the
// effects that place them. Single particles are started on a sheet loaded by the test and stepped
// against the clock, with their state, frame and position compared at each limit. The effect tests
// script the random draws for places, speeds and sounds, and then look at which particles exist
// and how many sound slots are open. The fixture gives both armies plain sheets, from which the
// battle's tinted ones can be made. An effect holds these while it runs, and Release must give
// them back together with the sounds.
class EarthFireTest : public MagicMediaTest {
 protected:
  void SetUp() override {
    MagicMediaTest::SetUp();
    for (int i = 0; i < 5; ++i)
      for (engine::SurfacePtr* sheets : {scene->sheetsA, scene->sheetsB}) {
        // Small white sheets for each army, so that there is something to tint; their content is
        // not looked at here.
        sheets[i] = platform::Surface::Create(16, 16);
        platform::Fill(*sheets[i], sheets[i]->Bounds(), 0xFFFF);
      }
  }
};

TEST_F(EarthFireTest, WithoutItsPictureEarthOrFireDoesNotStartAndTouchesNothing) {
  for (const int move : {37, 39, 40, 42}) {
    SCOPED_TRACE(move);
    // Moves 37 and 39 need sheet \"01\", moves 40 and 42 sheet \"04\". The sheet stays away for
    // the second move of each pair.
    RemovePicture(move < 40 ? "01" : "04");
    FillRows(1, 0, 29);
    Affect(false);
    EXPECT_EQ(effects::CreateSpecialMoveEffect(move, scene.get()), nullptr);
    EXPECT_EQ(CountState(1, battle::kSoldierStanding), battle::kDepthRows * battle::kRowPlaces);
    EXPECT_EQ(OpenSlots(), 0);
    EXPECT_EQ(scene->tintedInUse, 0);
    EXPECT_EQ(scene->tintedB[0], nullptr);
  }
}

// A column rises one cell a step for 8 steps, then loops its 8 cells three
// times, a step every more than 38 ms.
TEST_F(EarthFireTest, AnEarthColumnRisesEightStepsThenLoopsThreeTimes) {
  effects::EffectArt art;
  ASSERT_TRUE(art.Load("01"));
  EffectParticle p;
  ASSERT_EQ(p.Start(0, 20, 8, art.get(), scene.get()), 1);
  EXPECT_EQ(p.cellWidth, 64);
  EXPECT_EQ(p.cellHeight, 64);
  int steps = 0;
  for (;;) {
    // The clock already runs from Start, so even the first step has to wait more than 38 ms.
    Wait(38);
    // Packs the three counters into one number so that a change in any of them shows. Risen stays
    // at 8 or less and the frame below 100, so they cannot run into each other.
    const int before = p.loops * 1000 + p.risen * 100 + p.frame;
    // Leaves the loop only after the last counted step: that one still returns 1, and the next
    // call returns 0 without a full wait.
    if (!p.Step()) break;
    EXPECT_EQ(p.loops * 1000 + p.risen * 100 + p.frame, before) << "exactly 38 ms is not enough";
    Wait(1);
    EXPECT_EQ(p.Step(), 1);
    ++steps;
    if (steps <= 8) {
      EXPECT_EQ(p.risen, steps);
    }
    ASSERT_LT(steps, 100);
  }
  EXPECT_EQ(steps, 8 + 3 * 8);
  EXPECT_EQ(p.state, 2);
  EXPECT_EQ(p.loops, 3);
  EXPECT_EQ(p.Step(), 0);
  EXPECT_EQ(p.Draw(engine::BackBuffer()), 0);
  EXPECT_EQ(EffectParticle().Start(0, 20, 8, nullptr, scene.get()), 0) << "no picture, no column";
}

TEST_F(EarthFireTest, AnEarthColumnIsRisenPlusOneCells32PxApartStandingOnItsRow) {
  effects::EffectArt art;
  ASSERT_TRUE(art.Load("01"));
  EffectParticle p;
  p.Start(-100, 29, 8, art.get(), scene.get());
  // Set by hand in place of stepping: with risen at 2 the column has three cells.
  p.risen = 2;
  p.frame = 0;
  FillBack();
  p.Draw(engine::BackBuffer());
  EXPECT_FALSE(ChangedOutsideView());
  // The lowest cell stands half a cell below the row's line (at most 10 px
  // above the view's bottom); each cell above it 32 px higher.
  const int sx = effects::ProjectX(*scene, -100, 29);
  int bottom = std::max(scene->rowY[29] + 226 + 32, 240);
  if (bottom > 426) bottom = 416;
  for (int k = 0; k <= 2; ++k) {
    // The middle height of cell k, half of its 64 pixels above its lower edge. Column 24 of the
    // cell lies inside the painted blob.
    const int cy = bottom - 32 * k - 32;
    EXPECT_NE(engine::BackBuffer()->GetPixel(sx + 24, cy), kBackground) << "cell " << k;
  }
  // The third cell ends 128 pixels above the bottom. This point is 136 above it, clear of that
  // cell but where a fourth one would be painted.
  EXPECT_EQ(engine::BackBuffer()->GetPixel(sx + 24, bottom - 32 * 3 - 40), kBackground) << "no fourth cell";
}

TEST_F(EarthFireTest, EarthPlacesFillOnePerMoreThan200MsOnTheAffectedSide) {
  struct Case {
    bool onPlayer;
    int pick, r, x;
  };
  for (const Case c : {Case{false, 0, 10, -190}, Case{true, 5, 7, 157}}) {
    SCOPED_TRACE(c.onPlayer);
    Affect(c.onPlayer);
    std::unique_ptr<battle::SpecialMoveEffect> e(effects::CreateSpecialMoveEffect(37, scene.get()));
    ASSERT_NE(e, nullptr);
    auto* earth = static_cast<EarthParticleEffectTier*>(e.get());
    EXPECT_EQ(earth->count, 2);
    EXPECT_EQ(OpenSlots(), 2);
    EXPECT_EQ(scene->tintedInUse, 1);
    EXPECT_NE((c.onPlayer ? scene->tintedA : scene->tintedB)[0], nullptr);
    // The first draw picks one of six places: 0 stands in row 6, 5 in row 25, and 1, used further
    // down, in row 10.
    const int row = c.pick == 0 ? 6 : 25;
    {
      // The second draw spans 400 divided by the row's scale, so its range has to be worked out
      // anew for each row.
      ScriptedRandom draws({{6, c.pick}, {static_cast<int>(400 / effects::RowScale(row)), c.r}});
      EXPECT_EQ(e->Tick(), 1);
    }
    ASSERT_NE(earth->particles[0], nullptr);
    EXPECT_EQ(earth->particles[1], nullptr) << "one place a time";
    EXPECT_EQ(earth->particles[0]->row, row);
    EXPECT_EQ(earth->particles[0]->x, c.x);
    // No script is needed here, as a Tick that comes too early places nothing.
    Wait(200);
    e->Tick();
    EXPECT_EQ(earth->particles[1], nullptr) << "exactly 200 ms is not enough";
    Wait(1);
    {
      // Picks another place than the first Tick did, since a place already filled is not used
      // again.
      ScriptedRandom draws({{6, 1}, {static_cast<int>(400 / effects::RowScale(10)), 0}});
      e->Tick();
    }
    ASSERT_NE(earth->particles[1], nullptr);
    // Mirrored art for army A: the blob in the left of each cell moves right.
    const platform::Surface* a = earth->art.get();
    EXPECT_EQ(a->GetPixel(60, 32) != 0, c.onPlayer);
    EXPECT_EQ(a->GetPixel(4, 32) != 0, !c.onPlayer);
    // It ends once both columns have run out; no place is filled twice.
    int frames = 0;
    // With ticks 25 ms apart a column moves on every second one, so its 32 steps take about 64
    // frames and the bound of 200 leaves ample room.
    while (e->Tick() && frames < 200) {
      Wait(25);
      ++frames;
    }
    EXPECT_LT(frames, 200);
    EXPECT_EQ(earth->particles[0]->state, 2);
    EXPECT_EQ(earth->particles[1]->state, 2);
    e->Release();
    EXPECT_EQ(OpenSlots(), 0);
    EXPECT_EQ(scene->tintedInUse, 0);
  }
}

TEST_F(EarthFireTest, TheThirdEarthTierRumblesWithItsOwnSound) {
  Affect(false);
  // Tells the two tiers apart: move 39 opens both of its sounds without this file, while move 38
  // lacks one.
  RemoveSound("01");
  std::unique_ptr<battle::SpecialMoveEffect> e(effects::CreateSpecialMoveEffect(39, scene.get()));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(OpenSlots(), 2) << "09 and 02";
  auto* earth = static_cast<EarthParticleEffectTier*>(e.get());
  EXPECT_EQ(earth->count, 8);
  // Frees the first effect's slots, so that the count after the second start belongs to that
  // effect alone.
  e->Release();
  std::unique_ptr<battle::SpecialMoveEffect> second(effects::CreateSpecialMoveEffect(38, scene.get()));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(OpenSlots(), 1) << "01 is missing: that sound stays silent";
  second->Release();
}

// All fireballs start at Init from the caster's side towards the affected
// army, ordered by row; one in three sounds and opens only what it plays.
TEST_F(EarthFireTest, FireballsAreThrownAtOnceOrderedByRowAndOpenOnlyWhatTheyPlay) {
  for (const bool onPlayer : {false, true}) {
    SCOPED_TRACE(onPlayer);
    Affect(onPlayer);
    FireParticleEffect e(1);
    {
      // Four draws for each fireball: row, distance, speed and sound. The row is the draw plus 6,
      // the distance plus 70 and the speed plus 16, so the first group gives row 26, x 80 and
      // speed 21. A sound draw of 0 makes the fireball sound, which happens in the first and the
      // last group.
      ScriptedRandom draws({{23, 20},
                            {190, 10},
                            {50, 5},
                            {3, 0},  //
                            {23, 0},
                            {190, 0},
                            {50, 0},
                            {3, 1},  //
                            {23, 5},
                            {190, 189},
                            {50, 49},
                            {3, 2},  //
                            {23, 22},
                            {190, 1},
                            {50, 1},
                            {3, 0}});
      ASSERT_EQ(e.Init(scene.get()), 1);
    }
    EXPECT_EQ(OpenSlots(), 4) << "two sounded fireballs, \"14\" and \"02\" each";
    const int rows[4] = {6, 11, 26, 28};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e.particles[i]->row, rows[i]);
    // The second group drawn, moved to the front because its row 6 is the lowest; its sound draw
    // of 1 keeps it silent.
    const FireParticle& first = *e.particles[0];
    EXPECT_EQ(first.x, onPlayer ? -70 : 70);
    EXPECT_EQ(first.speedX, onPlayer ? 16 : -16);
    EXPECT_EQ(first.speedY, -33);
    EXPECT_EQ(first.sound14.slot(), -1);
    EXPECT_EQ(first.latePlayed, 1) << "set for the silent ones too";
    // The first group drawn, now third in row order. Its late sound is open but has not been
    // played yet.
    const FireParticle& sounded = *e.particles[2];
    EXPECT_EQ(sounded.x, onPlayer ? -80 : 80);
    EXPECT_EQ(sounded.speedX, onPlayer ? 21 : -21);
    EXPECT_NE(sounded.sound14.slot(), -1);
    EXPECT_TRUE(sounded.sound14.Playing());
    EXPECT_NE(sounded.sound02.slot(), -1);
    EXPECT_EQ(sounded.latePlayed, 0);
    e.Release();
    EXPECT_EQ(OpenSlots(), 0);
    EXPECT_EQ(scene->tintedInUse, 0);
  }
}

TEST_F(EarthFireTest, AFireballFliesToItsGroundThenBurnsFifteenSteps) {
  effects::EffectArt art;
  ASSERT_TRUE(art.Load("04"));
  FireParticle p;
  {
    // A draw of 0 makes this fireball sound, so that the change from one sound to the other at the
    // landing can be checked.
    ScriptedRandom draws({{3, 0}});
    ASSERT_EQ(p.Start(100, 10, -20, -33, art.get(), scene.get()), 1);
  }
  EXPECT_EQ(p.cellHeight, 64);
  // The ground lies half a cell below the row's line.
  EXPECT_EQ(p.ground, scene->rowY[10] + 226 + 32);
  EXPECT_EQ(p.y, p.ground);
  int flight = 0;
  while (p.state == 1) {
    // No Wait here: in flight the fireball moves on every call, and only the burning below goes by
    // the clock.
    ASSERT_EQ(p.Step(), 1);
    ++flight;
    ASSERT_LT(flight, 50);
  }
  // -33 + 4 per step: back on the ground after 18 steps.
  EXPECT_EQ(flight, 18);
  EXPECT_EQ(p.x, 100 - 20 * 18);
  EXPECT_EQ(p.y, p.ground);
  EXPECT_EQ(p.frame, 1);
  EXPECT_TRUE(p.sound02.Playing());
  EXPECT_FALSE(p.sound14.Playing());
  int burn = 0;
  for (;;) {
    Wait(60);
    // At 60 ms the fireball is still there but does not move on; one millisecond more makes the
    // step that is counted.
    ASSERT_EQ(p.Step(), 1);
    Wait(1);
    if (!p.Step()) break;
    ++burn;
    ASSERT_LT(burn, 50);
  }
  EXPECT_EQ(burn, 14);  // cells 2..15, then done
  EXPECT_EQ(p.state, 3);
  EXPECT_EQ(p.Draw(engine::BackBuffer()), 0);
}

TEST_F(EarthFireTest, ABurningFireballDrawsItsCellAsAKeyedCopy) {
  effects::EffectArt art;
  ASSERT_TRUE(art.Load("04"));
  FireParticle p;
  {
    // A draw of 1 keeps it silent; only the picture matters here.
    ScriptedRandom draws({{3, 1}});
    p.Start(-200, 29, 0, 0, art.get(), scene.get());
  }
  // Put straight into the burning state, so the cell is drawn without a flight before it.
  p.state = 2;
  p.frame = 9;  // second row, second column
  FillBack();
  ASSERT_EQ(p.Draw(engine::BackBuffer()), 1);
  const int sx = effects::ProjectX(*scene, -200, 29);
  // The blob's centre, three eighths into the cell, is the cell's colour.
  const uint32_t rgb = CellRgb(9);
  // Packs 8 bits a colour into 5, 6 and 5 by dropping the low bits. For example 0xFF8040 gives red
  // 31, green 32 and blue 8, together 0xFC08.
  const uint32_t expected = ((rgb >> 19) & 0x1F) << 11 | ((rgb >> 10) & 0x3F) << 5 | ((rgb >> 3) & 0x1F);
  EXPECT_EQ(engine::BackBuffer()->GetPixel(sx + 24, p.y - 32), expected);
  // Column 62 lies in the cell but outside its blob, so the picture is black there and the
  // background must show through.
  EXPECT_EQ(engine::BackBuffer()->GetPixel(sx + 62, p.y - 32), kBackground) << "black is the key";
  EXPECT_FALSE(ChangedOutsideView());
}

}  // namespace
}  // namespace effects_test

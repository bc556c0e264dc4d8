// Ice (with the insect and beast swarms), lightning and whirlwinds: missing
// pictures, places, timing, sounds, and the wind's army-wide strike.
#include <gtest/gtest.h>

#include <memory>

#include "effects/particle/ice_particle.h"
#include "effects/particle/lightning_particle.h"
#include "effects/particle/wind_particle.h"
#include "effects/pieces/projection.h"
#include "scripted_random.h"
#include "shower/magic_media_fixture.h"

namespace effects_test {
namespace {

using namespace effects::particle;

class ParticleTest : public MagicMediaTest {
 protected:
  // Wraps the factory's pointer so that it is deleted even when an assertion leaves the test
  // early. Tests still call Release themselves, since they check what it closes and empties while
  // the effect object exists.
  std::unique_ptr<battle::SpecialMoveEffect> Make(int move) {
    return std::unique_ptr<battle::SpecialMoveEffect>(effects::CreateSpecialMoveEffect(move, scene.get()));
  }
};

// These families start without their pictures; their particles then stay
// unstarted, are never drawn or struck and do not keep the effect alive.
TEST_F(ParticleTest, AMissingPictureLeavesTheParticlesUnstartedNotTheEffect) {
  struct Case {
    int move;
    const char* picture;
  };
  const Case cases[] = {{45, "03"}, {45, "12"},  {105, "11"}, {108, "14"},
                        {48, "09"}, {48, "04b"}, {78, "23e"}, {9, "23ia"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "move " << c.move << " without " << c.picture);
    RemovePicture(c.picture);
    // Soldiers in all rows of army B, so that a strike by an unstarted particle would show up in
    // the flung count below.
    FillRows(1, 0, 29, 66, -150);
    Affect(false);
    // The back buffer is filled once, before the loop, so a stray drawing from any frame is still
    // there for the ChangedInsideView check at the end.
    FillBack();
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    // Driven by hand to see the places before Release empties them.
    int frames = 0;
    // At 25 ms a turn, 400 turns give the randomly timed places ten seconds to fill. The break
    // skips the increment, so frames counts the ticks that returned nonzero: 1 for the whirlwinds
    // means the second tick ended the effect.
    for (; frames < 400; ++frames) {
      for (int r = 0; r < battle::kDepthRows; ++r) {
        e->DrawRow(engine::BackBuffer(), r);
        e->ApplyRow(r, scene.get());
      }
      Wait(25);
      if (!e->Tick()) break;
    }
    EXPECT_LT(frames, 400) << "once every place is filled the effect ends";
    int places = 0;
    // The move number decides which concrete type the factory returned. The casts are unchecked,
    // so a new case in the table must also be sorted into the right branch here.
    if (c.move == 45 || c.move == 105 || c.move == 108) {
      for (auto& p : static_cast<IceParticleEffectTier*>(e.get())->particles)
        if (p) {
          EXPECT_EQ(p->state, 0);
          ++places;
        }
    } else if (c.move == 48) {
      for (auto& p : static_cast<LightningParticleEffectTier*>(e.get())->particles)
        if (p) {
          EXPECT_EQ(p->state, 0);
          ++places;
        }
    } else {
      for (auto& p : static_cast<WindParticleEffect*>(e.get())->particles)
        if (p) {
          EXPECT_EQ(p->state, 0);
          ++places;
        }
      EXPECT_EQ(frames, 1) << "whirlwinds fill every place at once";
    }
    EXPECT_EQ(places, c.move == 48 ? 9 : c.move == 9 ? 6 : c.move == 78 ? 6 : 8);
    e->Release();
    EXPECT_EQ(ChangedInsideView(), 0);
    if (c.move != 9) {
      EXPECT_EQ(CountState(1, battle::kSoldierFlung), 0);
    }
    EXPECT_EQ(OpenSlots(), 0);
    // The pictures back and a fresh battle: the fixture taken down and made
    // again, as between two tests.
    TearDown();
    SetUp();
  }
}

TEST_F(ParticleTest, TheSwarmsUseOnlyTheirTiersPlacesAndTheirOwnSounds) {
  struct Case {
    int move;
    int places;
    int slots;
  };
  for (const Case c : {Case{43, 2, 1}, Case{44, 4, 1}, Case{10, 8, 1}, Case{103, 2, 2}, Case{104, 4, 2},
                       Case{105, 8, 2}, Case{106, 2, 1}, Case{108, 8, 1}}) {
    SCOPED_TRACE(c.move);
    Affect(false);
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    auto* ice = static_cast<IceParticleEffectTier*>(e.get());
    EXPECT_EQ(ice->count, c.places);
    EXPECT_EQ(OpenSlots(), c.slots);
    // A draw from Random(300) is at most 299, so after a 301 ms wait an empty place is certain to
    // fill. A fill restarts the clock, so one tick does not fill two places; 40 ticks are ample
    // for eight.
    for (int f = 0; f < 40; ++f) {
      e->Tick();
      Wait(301);
    }
    // Looks at all eight array entries, not just the first count, to show that the places beyond
    // the tier stay null.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ice->particles[i] != nullptr, i < c.places) << i;
    e->Release();
  }
}

TEST_F(ParticleTest, IceFallsSilentWhenItEndsTheSwarmsDoNot) {
  for (const int move : {43, 103, 106}) {
    SCOPED_TRACE(move);
    Affect(false);
    auto e = Make(move);
    ASSERT_NE(e, nullptr);
    auto* ice = static_cast<IceParticleEffectTier*>(e.get());
    int frames = 0;
    while (e->Tick() && ++frames < 400) Wait(25);
    EXPECT_LT(frames, 400);
    // Checked after the last Tick but before Release, which closes the slots. By then only move 43
    // has stopped its sound; for 103 and 106 it is Release that ends it.
    EXPECT_EQ(ice->sound.Playing(), move != 43);
    e->Release();
    EXPECT_EQ(OpenSlots(), 0);
  }
}

// An empty place fills when Random(300) is below the time since the last
// fill, on the affected army's side; a strike runs 16 steps of more than 65 ms.
TEST_F(ParticleTest, IcePlacesFillWithin300MsAndRunSixteenSteps) {
  for (const bool onPlayer : {false, true}) {
    SCOPED_TRACE(onPlayer);
    Affect(onPlayer);
    IceParticleEffectTier e(kIce, 1);
    ASSERT_EQ(e.Init(scene.get()), 1);
    {
      // Each pair is the expected bound and the value to return, in call order: place 0's fill
      // roll, its row, its x, then place 1's fill roll. Even 299 fills place 0, because a new
      // effect counts as having waited long enough.
      ScriptedRandom draws({{300, 299}, {6, 2}, {700, 100}, {300, 0}});
      e.Tick();
    }
    ASSERT_NE(e.particles[0], nullptr);
    EXPECT_EQ(e.particles[1], nullptr) << "Random(300) = 0 is not below 0 ms";
    EXPECT_EQ(e.particles[0]->row, 14);
    // The same draw of 100 gives 250 on one side and -240 on the other, so the two sides are not
    // exact mirror images.
    EXPECT_EQ(e.particles[0]->x, onPlayer ? 250 : -240);
    Wait(10);
    {
      // One draw is enough: place 0 is taken and no longer rolls, so this one belongs to place 1.
      ScriptedRandom draws({{300, 10}});
      e.Tick();
    }
    EXPECT_EQ(e.particles[1], nullptr) << "10 is not below 10 ms";
    IceParticle& p = *e.particles[0];
    int steps = 0;
    // Puts the particle at a known start, so that the loop can time its steps by hand without the
    // effect's Tick.
    p.frame = 0;
    p.lastTick = platform::Ticks();
    for (;;) {
      // Each turn tests both sides of the limit: after 65 ms the frame must stay, and 1 ms later
      // it moves on. The sixteenth step returns 0 and breaks before the count goes up, hence 15
      // below.
      Wait(65);
      const int before = p.frame;
      if (!p.Step()) break;
      EXPECT_EQ(p.frame, before);
      Wait(1);
      if (!p.Step()) break;
      ++steps;
      ASSERT_LT(steps, 50);
    }
    EXPECT_EQ(steps, 15);
    EXPECT_EQ(p.state, 2);
    // The ground picture is never mirrored; the main picture is for army A.
    const uint32_t groundLeft = e.groundArt.get()->GetPixel(10, 16);
    EXPECT_NE(groundLeft, 0u);
    EXPECT_EQ(e.mainArt.get()->GetPixel(60, 48) != 0, onPlayer);
    e.Release();
  }
}

TEST_F(ParticleTest, IceDrawsGroundSplashBothWaysAndItsStrikeInsideTheView) {
  Affect(false);
  IceParticleEffectTier e(kBeast, 1);
  ASSERT_EQ(e.Init(scene.get()), 1);
  {
    ScriptedRandom draws({{300, 0}, {6, 5}, {700, 0}, {300, 0}});
    e.Tick();
  }
  IceParticle& p = *e.particles[0];
  // A point at the camera's x projects to column 320 whatever its row's scale, which lets the
  // pixel checks below use fixed columns.
  scene->view.cameraX = p.x;  // the strike in the middle of the screen
  FillBack();
  for (int r = 0; r < battle::kDepthRows; ++r) EXPECT_EQ(e.DrawRow(engine::BackBuffer(), r), 1);
  EXPECT_FALSE(ChangedOutsideView());
  // This base lies 30 pixels below the row's GroundY, which is rowY + 226.
  const int base = scene->rowY[p.row] + 256;
  // Splash cell 0 to the right of x and its mirror to the left.
  EXPECT_NE(engine::BackBuffer()->GetPixel(320 + 24, base - 32), kBackground);
  EXPECT_NE(engine::BackBuffer()->GetPixel(320 - 24, base - 32), kBackground);
  e.Release();
}

TEST_F(ParticleTest, LightningFlickersMoreThan100MsThenBurstsSixteenSteps) {
  Affect(false);
  LightningParticleEffectTier e(1);
  ASSERT_EQ(e.Init(scene.get()), 1);
  EXPECT_EQ(e.count, 5);
  // The bound of the x draw depends on the row, so the row is drawn first. The expected bound must
  // be computed and truncated just as the effect does it.
  const int bound = static_cast<int>(550 / effects::RowScale(26));
  {
    // Place 0 rolls to fill, then draws row 6 + 20 = 26, x -(150 + 40) = -190, and 0 out of 3 for
    // a sounded bolt. The last four draws are the other places' fill rolls, which fail because no
    // time has passed since that fill.
    ScriptedRandom draws({{50, 0}, {22, 20}, {bound, 40}, {3, 0}, {50, 0}, {50, 0}, {50, 0}, {50, 0}});
    e.Tick();
  }
  LightningParticle& p = *e.particles[0];
  EXPECT_EQ(p.row, 26);
  EXPECT_EQ(p.x, -190);
  EXPECT_EQ(OpenSlots(), 2) << "a sounded bolt: \"07\" playing, \"08\" ready";
  EXPECT_TRUE(p.sound07.Playing());
  EXPECT_EQ(p.burstCellWidth, 96);
  EXPECT_EQ(p.boltCellWidth, 48);
  // Four waits of 25 ms add up to exactly 100 ms, which still leaves the bolt in state 1. Its four
  // cells run 1, 2, 3 and back to 0; the extra millisecond after the loop starts the burst and
  // swaps the sounds.
  for (int call = 1; call <= 4; ++call) {
    Wait(25);
    p.Step();
    EXPECT_EQ(p.state, 1);
    EXPECT_EQ(p.frame, call % 4) << "the bolt changes on every call";
  }
  Wait(1);
  p.Step();
  EXPECT_EQ(p.state, 2);
  EXPECT_EQ(p.frame, 0);
  EXPECT_FALSE(p.sound07.Playing());
  EXPECT_TRUE(p.sound08.Playing());
  int steps = 0;
  for (;;) {
    Wait(49);
    const int before = p.frame;
    if (!p.Step()) break;
    EXPECT_EQ(p.frame, before) << "49 ms is not enough";
    // The burst moves on at exactly 50 ms, unlike the ice, which needs more than its 65 ms. The
    // sixteenth step ends it in state 3 and is not counted.
    Wait(1);
    if (!p.Step()) break;
    ++steps;
    ASSERT_LT(steps, 50);
  }
  EXPECT_EQ(steps, 15);
  EXPECT_EQ(p.state, 3);
  e.Release();
  EXPECT_EQ(OpenSlots(), 0);
}

// Bolts strike among the affected army; their pictures are drawn as stored
// whichever army that is.
TEST_F(ParticleTest, LightningStrikesTheAffectedSideWithUnmirroredPictures) {
  for (const bool onPlayer : {false, true}) {
    SCOPED_TRACE(onPlayer);
    Affect(onPlayer);
    LightningParticleEffectTier e(2);
    ASSERT_EQ(e.Init(scene.get()), 1);
    EXPECT_EQ(e.count, 7);
    // For row 6 the scale is about 0.603, so the bound is 911.
    const int bound = static_cast<int>(550 / effects::RowScale(6));
    {
      ScriptedRandom draws(
          {{50, 0}, {22, 0}, {bound, 7}, {3, 1}, {50, 0}, {50, 0}, {50, 0}, {50, 0}, {50, 0}, {50, 0}});
      e.Tick();
    }
    EXPECT_EQ(e.particles[0]->x, onPlayer ? 157 : -157);
    EXPECT_EQ(OpenSlots(), 0) << "a silent bolt opens nothing";
    // Column 4 is filled and column 44, near the opposite edge of the 48-wide cell, is empty.
    // Mirroring would swap them, so the same result for both armies shows that the picture is left
    // as stored.
    EXPECT_NE(e.boltArt.get()->GetPixel(4, 80), 0u);
    EXPECT_EQ(e.boltArt.get()->GetPixel(44, 80), 0u);
    EXPECT_NE(e.burstArt.get()->GetPixel(8, 48), 0u);
    e.Release();
  }
}

TEST_F(ParticleTest, WhirlwindsStandOnTheAffectedSideForSixSeconds) {
  struct Case {
    int move;
    bool onPlayer;
    int count;
  };
  for (const Case c : {Case{76, false, 2}, Case{78, true, 6}, Case{8, false, 4}}) {
    SCOPED_TRACE(c.move);
    Affect(c.onPlayer);
    auto e = Make(c.move);
    ASSERT_NE(e, nullptr);
    auto* wind = static_cast<WindParticleEffect*>(e.get());
    EXPECT_EQ(wind->count, c.count);
    EXPECT_EQ(OpenSlots(), 1);
    std::vector<ScriptedDraw> draws;
    // Each whirlwind gets its own stretch of the 600 units. With six the stretch is 100, so the
    // third one on the player's side stands at 3 + 2 x 100 + 230 = 433.
    const int span = 600 / c.count;
    // There is no fill roll in this script: the first Tick sets up all the places, one after
    // another, with three draws each.
    for (int i = 0; i < c.count; ++i) {
      draws.push_back({23, 0});  // row 6
      draws.push_back({static_cast<int>(span / effects::RowScale(6)), 3});
      draws.push_back({4, i % 4});
    }
    {
      ScriptedRandom script(draws);
      EXPECT_EQ(e->Tick(), 1);
    }
    for (int i = 0; i < c.count; ++i) {
      ASSERT_NE(wind->particles[i], nullptr);
      EXPECT_EQ(wind->particles[i]->row, 6);
      EXPECT_EQ(wind->particles[i]->x, c.onPlayer ? 3 + i * span + 230 : -3 - i * span - 200);
    }
    // At 6000 ms the whirlwinds still run; at 6001 ms they go to state 2, yet that Tick returns 1.
    // Only the next one returns 0 and stops the sound, which leaves one frame in which finished
    // whirlwinds are drawn.
    Wait(6000);
    EXPECT_EQ(e->Tick(), 1);
    EXPECT_EQ(wind->particles[0]->state, 1);
    Wait(1);
    EXPECT_EQ(e->Tick(), 1) << "the step that ends them";
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(wind->particles[i]->state, 2);
    FillBack();
    scene->view.cameraX = wind->particles[0]->x;
    for (int r = 0; r < battle::kDepthRows; ++r) wind->DrawRow(engine::BackBuffer(), r);
    EXPECT_GT(ChangedInsideView(), 0) << "a finished whirlwind is drawn until the effect ends";
    EXPECT_EQ(e->Tick(), 0);
    EXPECT_FALSE(wind->sound04.Playing());
    e->Release();
    EXPECT_EQ(OpenSlots(), 0);
  }
}

TEST_F(ParticleTest, TheWindVariantsReadTheirOwnPictures) {
  RemovePicture("23c");
  Affect(false);
  auto plain = Make(77);
  auto variant = Make(8);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(variant, nullptr);
  // A missing picture leaves its frame null without making the creation fail. Move 8 still has its
  // third frame, so it does not read "23c" there.
  EXPECT_EQ(static_cast<WindParticleEffect*>(plain.get())->frames[2].get(), nullptr);
  EXPECT_NE(static_cast<WindParticleEffect*>(variant.get())->frames[2].get(), nullptr);
  EXPECT_EQ(static_cast<WindParticleEffect*>(variant.get())->frames[8].Width(), 120);
  plain->Release();
  variant->Release();
}

class WindTest : public ParticleTest {
 protected:
  // The base SetUp must run first because it provides the scene. The sheets get one flat colour,
  // 0x4208, against which the brightening test compares.
  void SetUp() override {
    ParticleTest::SetUp();
    for (int i = 0; i < 5; ++i)
      for (engine::SurfacePtr* sheets : {scene->sheetsA, scene->sheetsB}) {
        sheets[i] = platform::Surface::Create(16, 16);
        platform::Fill(*sheets[i], sheets[i]->Bounds(), 0x4208);
      }
  }
};

// Row 29's call, at most once per more than 24 ms, exposes every standing
// soldier: Random(c x 500) below count + 2, c = (morale / 20 + guard) / 10.
TEST_F(WindTest, BlowsUpSoldiersAnywhereInTheArmy) {
  Put(1, 0, 0, -3000, battle::kSoldierStanding);             // c = 52 / 10 = 5
  Put(1, 29, 65, -100, battle::kSoldierStanding).guard = 0;  // c = 2 / 10 = 0: at least 1
  Put(1, 14, 7, -900, battle::kSoldierStanding);
  Put(1, 3, 3, -700, battle::kSoldierStunned);
  Affect(false);
  WindParticleEffect e(6);
  ASSERT_EQ(e.Init(scene.get()), 1);
  for (int r = 0; r < battle::kDepthRows - 1; ++r) EXPECT_EQ(e.ApplyRow(r, scene.get()), 0);
  {
    // Rolls go in row order: row 0, row 14, row 29. The stunned soldier in row 3 takes none. The
    // limit is 6 + 2 = 8, so 7 strikes and 8 spares.
    ScriptedRandom draws({{2500, 7}, {2500, 8}, {500, 0}});
    EXPECT_EQ(e.ApplyRow(29, scene.get()), 0);
  }
  EXPECT_EQ(scene->soldiersB[0][0].state, battle::kSoldierBlownUp);
  EXPECT_EQ(scene->soldiersB[0][0].tinted, 1);
  EXPECT_EQ(scene->soldiersB[14][7].state, battle::kSoldierStanding) << "8 is not below 6 + 2";
  EXPECT_EQ(scene->soldiersB[29][65].state, battle::kSoldierBlownUp);
  EXPECT_EQ(scene->soldiersB[3][3].state, battle::kSoldierStunned);
  {
    // After exactly 24 ms the call must not roll at all, hence the empty script. One millisecond
    // later it rolls again, but only for the soldier in row 14, the last one still standing.
    ScriptedRandom none({});
    Wait(24);
    e.ApplyRow(29, scene.get());
  }
  {
    ScriptedRandom draws({{2500, 2499}});
    Wait(1);
    e.ApplyRow(29, scene.get());
  }
  e.Release();
}

TEST_F(WindTest, BrightensTheArmyAndGivesItBackOnRelease) {
  FillRows(0, 0, 3);
  Affect(true);
  // A mark left from before must be cleared by Init, while the one set later in this test must be
  // cleared by Release, so that no soldier stays tinted once the brightened sheets are gone.
  scene->soldiersA[0][0].tinted = 1;
  WindParticleEffect e(2);
  ASSERT_EQ(e.Init(scene.get()), 1);
  EXPECT_EQ(scene->tintedInUse, 1);
  EXPECT_EQ(scene->soldiersA[0][0].tinted, 0);
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(scene->tintedA[i], nullptr);
    EXPECT_NE(scene->tintedA[i]->GetPixel(3, 3), 0x4208u) << "brighter";
    EXPECT_EQ(scene->tintedB[i], nullptr);
  }
  scene->soldiersA[2][2].tinted = 1;
  e.Release();
  EXPECT_EQ(scene->tintedInUse, 0);
  EXPECT_EQ(scene->tintedA[0], nullptr);
  EXPECT_EQ(scene->soldiersA[2][2].tinted, 0);
  EXPECT_EQ(OpenSlots(), 0);
}

}  // namespace
}  // namespace effects_test

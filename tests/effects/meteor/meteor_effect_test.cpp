// Meteors: where they enter and fall, how they bounce to rest, what each
// impact flings, the shaking view and what Release puts back, and every
// meteor move run to its end.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effect_fixture.h"
#include "effects/meteor/meteor_effect.h"
#include "effects/meteor/meteor_piece.h"
#include "effects/pieces/projection.h"
#include "engine/sound/sound_stream.h"
#include "art_folder.h"
#include "scripted_random.h"

namespace {

using effects::MeteorEffect;
using effects::MeteorPiece;

// Checks falling meteors at two levels: a single meteor stepped by hand under scripted random
// draws, and the whole effect ticked until it ends. The fixture paints the pictures and sounds the
// effect loads, and starts a meteor on art owned by an effect that the fixture keeps. A meteor is
// in state 1 while it falls, 2 while it bounces and 3 at rest. Steps and ticks act on elapsed
// time, so the tests move the clock with Wait between calls and try both sides of each limit. The
// effect tests then follow the launch count, the view offset, the open sounds and the soldiers'
// states.
class MeteorTest : public effects_test::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // Made after the base set-up and dropped before the base tear-down, so the media paths it
    // saves and puts back nest inside the base fixture's life.
    art = std::make_unique<effects_test::ArtFolder>("meteor-art");
    art->Picture("03", 8, 2, 64, 64);
    // The two meteor pictures differ in size on purpose: 65 x 48 for variant 0 and 176 x 96 for
    // variant 1. The start heights, burst places and strike widths expected below all follow from
    // these numbers.
    art->Picture("15b", 1, 1, 65, 48);
    art->Picture("15", 1, 1, 176, 96);
    art->Sounds({"14", "01", "02"});
  }
  void TearDown() override {
    art.reset();
    EffectTest::TearDown();
  }

  // A meteor started with scripted draws: x, lane, speed.
  std::unique_ptr<MeteorPiece> Started(int variant, bool mirror, std::vector<ScriptedDraw> draws) {
    effect = std::make_unique<MeteorEffect>(variant, 1);
    // An EXPECT rather than an ASSERT, because a fatal assertion can only be used in a function
    // that returns void.
    EXPECT_EQ(effect->Init(scene.get()), 1);
    auto m = std::make_unique<MeteorPiece>(variant);
    // The script lives only for the Start call, after Init has run, so its draws go to the
    // meteor's own start and to nothing else.
    ScriptedRandom random(std::move(draws));
    // The meteor gets plain pointers to art that the effect owns. The next call to Started
    // replaces that effect, so a meteor from an earlier call must be gone or unused by then.
    m->Start(mirror, effect->meteorArt.get(), effect->pieceArt.get(), scene.get());
    return m;
  }
  // Steps until the meteor's state changes, a step more than 30 ms apart;
  // false when it does not within the bound.
  bool StepUntilStateChanges(MeteorPiece& m, int bound = 100) {
    const int from = m.state;
    for (int k = 0; k < bound && m.state == from; ++k) {
      Wait(31);
      m.Step();
    }
    return m.state != from;
  }
  int Pieces(const MeteorPiece& m) const {
    int n = 0;
    // Counts the filled slots only; a slot without a burst piece is null.
    for (const auto* p : m.pieces) n += p != nullptr;
    return n;
  }

  std::unique_ptr<effects_test::ArtFolder> art;
  std::unique_ptr<MeteorEffect> effect;
};

// --- Init ---

TEST_F(MeteorTest, AMissingPictureFailsInitAndTouchesNoSoldier) {
  struct Case {
    int move;
    const char* missing;
    int columns, rows, width, height;
  };
  // Move 22 needs the large picture \"15\", moves 55 and 26 the small \"15b\", and the burst sheet
  // \"03\" is tried with move 55.
  for (const Case c : {Case{55, "03", 8, 2, 64, 64}, Case{55, "15b", 1, 1, 65, 48}, Case{22, "15", 1, 1, 176, 96},
                       Case{26, "15b", 1, 1, 65, 48}}) {
    SCOPED_TRACE(c.move);
    SCOPED_TRACE(c.missing);
    art->Remove(c.missing);
    // Thirty rows of ten soldiers, which is the 300 counted as still standing below.
    FillRows(1, 0, 29, 10, -200);
    Affect(false);
    scene->view.offsetY = 54;
    EXPECT_EQ(effects::CreateSpecialMoveEffect(c.move, scene.get()), nullptr);
    EXPECT_EQ(CountState(1, battle::kSoldierStanding), 300);
    EXPECT_EQ(scene->view.offsetY, 54);
    EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
    // Puts the removed picture back, so that each case fails for its own missing file and not for
    // an earlier one.
    art->Picture(c.missing, c.columns, c.rows, c.width, c.height);
  }
}

// --- the fall ---

TEST_F(MeteorTest, AMeteorEntersFromTheSideOfTheArmyItFallsOn) {
  struct Case {
    int variant;
    bool mirror;
    std::vector<ScriptedDraw> draws;
    int x, lane, drawRow, speedX, top, gravity;
  };
  // The lane is the second draw plus 2, so 8 gives lane 10. The sideways speed is the third draw
  // plus 18 for variant 0 and plus 28 for variant 1, negative when not mirrored: 5 gives 23, 14
  // gives -42. The top is the clip top 80 less the picture's height, and variant 1 starts another
  // 100 pixels higher.
  const Case cases[] = {
      {0, true, {{300, 100}, {23, 8}, {12, 5}}, 90, 10, 22, 23, 80 - 48, 3},
      {1, true, {{300, 100}, {23, 0}, {15, 4}}, -50, 2, 19, 32, 80 - 96 - 100, 5},
      // A front lane with no row more than 64 pixels below: drawn before row 29.
      {0, false, {{300, 100}, {23, 21}, {12, 0}}, -70, 23, 29, -18, 80 - 48, 3},
      {1, false, {{500, 30}, {23, 14}, {15, 14}}, 100, 16, 25, -42, 80 - 96 - 100, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 10 + c.mirror);
    auto m = Started(c.variant, c.mirror, c.draws);
    EXPECT_EQ(m->state, 1);
    EXPECT_EQ(m->x, c.x);
    EXPECT_EQ(m->lane, c.lane);
    EXPECT_EQ(m->ground, scene->rowY[c.lane] + 226);
    EXPECT_EQ(m->GetRow(), c.drawRow);
    EXPECT_EQ(m->speedX, c.speedX);
    EXPECT_EQ(m->speedY, 15);
    EXPECT_EQ(m->y, c.top);
    EXPECT_EQ(m->gravity, c.gravity);
    EXPECT_EQ(m->IsFinished(), 0);
  }
}

TEST_F(MeteorTest, AMeteorMovesOnlyWhenMoreThanThirtyMillisecondsHavePassed) {
  auto m = Started(0, true, {{300, 100}, {23, 8}, {12, 5}});
  // Exactly 30 ms moves nothing. The one extra millisecond below then completes the wait, which
  // shows that a step refused for being early does not restart the clock.
  Wait(30);
  m->Step();
  EXPECT_EQ(m->x, 90);
  EXPECT_EQ(m->y, 32);
  Wait(1);
  m->Step();
  // The position moves by the old speed before gravity is added: x 90 + 23 = 113, y 32 + 15 = 47,
  // and only then does the speed become 15 + 3 = 18.
  EXPECT_EQ(m->x, 113);
  EXPECT_EQ(m->y, 47);
  EXPECT_EQ(m->speedY, 18);
}

TEST_F(MeteorTest, TheFirstLandingSoundsBurstsAndBouncesWithAQuarterOfItsSpeed) {
  struct Case {
    int variant;
    bool mirror;
    std::vector<ScriptedDraw> draws;
    std::vector<int> burstX;  // relative to the meteor's x, last made first
  };
  // A mirrored burst lies at the picture's width less the unmirrored place: 65 - 49 = 16, and 176
  // - 0 = 176. The large meteor throws four pieces a quarter of its width, 44 pixels, apart.
  const Case cases[] = {
      {0, true, {{300, 100}, {23, 8}, {12, 5}}, {16}},
      {0, false, {{300, 100}, {23, 8}, {12, 5}}, {49}},
      {1, false, {{500, 30}, {23, 14}, {15, 14}}, {0, 44, 88, 176 - 44}},
      {1, true, {{300, 100}, {23, 0}, {15, 4}}, {176, 132, 88, 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant * 10 + c.mirror);
    auto m = Started(c.variant, c.mirror, c.draws);
    EXPECT_TRUE(m->soundFall.Playing());
    // The fall sound loops for as long as the meteor is in the air; the landing sound below plays
    // once.
    EXPECT_EQ(engine::SoundSlotStream(m->soundFall.slot())->Loop(), 1);
    EXPECT_FALSE(m->soundLand.Playing());
    int speedY = 0, speedX = 0;
    for (int k = 0; k < 100 && m->state == 1; ++k) {
      // Taken before each step, so after the loop these hold the speeds of the landing step
      // itself, with that step's gravity already counted in.
      speedY = m->speedY + m->gravity;
      speedX = m->speedX;
      Wait(31);
      m->Step();
    }
    ASSERT_EQ(m->state, 2);
    EXPECT_EQ(m->y, m->ground);
    EXPECT_EQ(m->impact, 1);
    // Both divisions drop the remainder: a fall speed of 42 bounces back as -10, and a sideways
    // speed of 23 leaves 11.
    EXPECT_EQ(m->speedY, -(speedY / 4));
    EXPECT_EQ(m->speedX, speedX / 2);
    EXPECT_FALSE(m->soundFall.Playing());
    EXPECT_TRUE(m->soundLand.Playing());
    EXPECT_EQ(engine::SoundSlotStream(m->soundLand.slot())->Loop(), 0);
    ASSERT_EQ(Pieces(*m), static_cast<int>(c.burstX.size()));
    for (size_t k = 0; k < c.burstX.size(); ++k) {
      EXPECT_EQ(m->pieces[k]->x - m->x, c.burstX[k]) << k;
      EXPECT_EQ(m->pieces[k]->row, m->drawRow);
      EXPECT_EQ(m->pieces[k]->side, c.mirror ? 1 : 0);
    }
  }
}

TEST_F(MeteorTest, BouncesHalveTheSpeedUntilTheMeteorRestsAndItsPiecesEnd) {
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    auto m = Started(variant, false, variant ? std::vector<ScriptedDraw>{{500, 30}, {23, 14}, {15, 14}}
                                             : std::vector<ScriptedDraw>{{300, 100}, {23, 8}, {12, 11}});
    ASSERT_TRUE(StepUntilStateChanges(*m));
    int bursts = 1, lastX = m->x;
    // Each further contact with the ground while the sideways speed lasts is
    // an impact with a burst; the meteor never moves back.
    for (int k = 0; k < 400 && m->state == 2; ++k) {
      // Cleared by hand since Strike, which spends the impact, is not called here. Without this
      // the first landing would be counted again on every step.
      m->impact = 0;
      Wait(31);
      m->Step();
      EXPECT_LE(m->x, lastX);
      lastX = m->x;
      bursts += m->impact;
    }
    ASSERT_EQ(m->state, 3);
    EXPECT_GT(bursts, 1);
    EXPECT_EQ(m->speedX, 0);
    EXPECT_EQ(m->speedY, 0);
    EXPECT_EQ(m->gravity, 0);
    EXPECT_EQ(m->y, m->ground);
    // At rest it is finished only once its pieces are.
    int steps = 0;
    while (!m->IsFinished() && steps < 100) {
      EXPECT_GT(Pieces(*m), 0);
      // 101 ms is well past the meteor's own 30 ms limit and leaves time for its burst pieces to
      // move on as well.
      Wait(101);
      m->Step();
      ++steps;
    }
    EXPECT_EQ(m->IsFinished(), 1);
    EXPECT_EQ(m->x, lastX);
  }
}

TEST_F(MeteorTest, MeteorsLaunchMoreThanTwoHundredMillisecondsApart) {
  Affect(false);
  MeteorEffect e(0, 3);
  ASSERT_EQ(e.Init(scene.get()), 1);
  EXPECT_EQ(e.Tick(), 1);  // the first at once
  EXPECT_EQ(e.launched, 1);
  for (int k = 2; k <= 3; ++k) {
    // At 200 ms nothing is launched and at 201 ms the next one is, so the early Tick must leave
    // the launch time alone.
    Wait(200);
    e.Tick();
    EXPECT_EQ(e.launched, k - 1);
    Wait(1);
    e.Tick();
    EXPECT_EQ(e.launched, k);
  }
  Wait(1000);
  e.Tick();
  EXPECT_EQ(e.launched, 3);
  // The last meteor has had a single Tick since its launch, so it is still falling.
  EXPECT_EQ(e.meteors[2]->GetState(), 1);
  e.Release();
}

// --- the strike ---

TEST_F(MeteorTest, AnImpactFlingsTheSoldiersOfTheRowsBehindItsDrawingRowOnce) {
  struct Case {
    int variant, width, firstRow;  // rows firstRow..19 behind drawing row 20
  };
  for (const Case c : {Case{0, 65, 17}, Case{1, 176, 13}}) {
    SCOPED_TRACE(c.variant);
    // Empties the rows between the cases, so that soldiers flung by the small meteor are not
    // counted for the large one.
    for (auto& row : scene->soldiersB)
      for (auto& s : row) s = {};
    for (int& n : scene->rowCountB) n = 0;
    Affect(false);
    // Set up without Start: the fields filled here are enough for Strike, and no art or sound is
    // needed.
    MeteorPiece m(c.variant);
    m.battle = scene.get();
    m.x = 10;
    m.width = c.width;
    m.drawRow = 20;
    m.impact = 1;
    // The reach is wider on the left, by half the width plus 40. With width 65 it runs from 10 -
    // 32 - 40 = -62 to 75, with width 176 from -118 to 186. The soldiers stand on each edge and
    // one unit beyond it.
    const int left = 10 - c.width / 2 - 40, right = 10 + c.width;
    for (int r = c.firstRow - 1; r <= 20; ++r) {
      Put(1, r, 0, left - 1, battle::kSoldierStanding);
      Put(1, r, 1, left, battle::kSoldierStanding);
      Put(1, r, 2, right, battle::kSoldierStanding);
      Put(1, r, 3, right + 1, battle::kSoldierStanding);
      Put(1, r, 4, 0, battle::kSoldierAdvancing);
    }
    std::vector<ScriptedDraw> draws;
    // Two draws for each struck row, 11 and then 12 out of 52. One soldier of the row ends up
    // flung, so the pair marks the limit of the chance.
    for (int r = c.firstRow; r <= 19; ++r) draws.insert(draws.end(), {{52, 11}, {52, 12}});
    {
      ScriptedRandom random(draws);
      m.Strike();
      m.Strike();  // the impact is spent: no draw
    }
    EXPECT_EQ(m.impact, 0);
    for (int r = c.firstRow - 1; r <= 20; ++r) {
      const bool struck = r >= c.firstRow && r <= 19;
      EXPECT_EQ(scene->soldiersB[r][1].state, struck ? battle::kSoldierFlung : battle::kSoldierStanding) << r;
      EXPECT_EQ(scene->soldiersB[r][0].state, battle::kSoldierStanding) << r;
      EXPECT_EQ(scene->soldiersB[r][2].state, battle::kSoldierStanding) << r;
      EXPECT_EQ(scene->soldiersB[r][3].state, battle::kSoldierStanding) << r;
      EXPECT_EQ(scene->soldiersB[r][4].state, battle::kSoldierAdvancing) << r;
    }
  }
}

// --- the view ---

TEST_F(MeteorTest, TheViewShakesOnlyWhileAMeteorBouncesAndComesBack) {
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    scene->view.offsetY = 54;
    FillRows(1, 0, 29, 10, -200);
    Affect(false);
    MeteorEffect e(variant, 3);
    ASSERT_EQ(e.Init(scene.get()), 1);
    std::set<int> bouncing, still;
    int frames = 0;
    for (; frames < 2000 && e.Tick(); ++frames) {
      bool any = false;
      for (auto* m : e.meteors) any = any || (m && m->GetState() == 2);
      (any ? bouncing : still).insert(scene->view.offsetY);
      Wait(25);
    }
    ASSERT_LT(frames, 2000);
    // The view alternates between its own offset and one raised by 2 for variant 0 or by 4 for
    // variant 1.
    EXPECT_EQ(bouncing, (std::set<int>{54, variant ? 50 : 52}));
    EXPECT_EQ(still, std::set<int>{54});
    EXPECT_EQ(scene->view.offsetY, 54);
    e.Release();
  }
}

TEST_F(MeteorTest, TheViewJumpsEveryMoreThanTwentyMilliseconds) {
  scene->view.offsetY = 54;
  Affect(false);
  MeteorEffect e(0, 1);
  ASSERT_EQ(e.Init(scene.get()), 1);
  int ticks = 0;
  // Runs until the first jump, whenever the landing comes. Ticks 21 ms apart keep every one of
  // them past the 20 ms limit.
  for (; ticks < 400 && scene->view.offsetY == 54; ++ticks) {
    Wait(21);
    e.Tick();
  }
  ASSERT_EQ(scene->view.offsetY, 52);
  ASSERT_EQ(e.meteors[0]->GetState(), 2);
  Wait(20);
  e.Tick();
  EXPECT_EQ(scene->view.offsetY, 52);
  Wait(1);
  e.Tick();
  EXPECT_EQ(scene->view.offsetY, 54);
  Wait(21);
  e.Tick();
  EXPECT_EQ(scene->view.offsetY, 52);
  e.Release();
}

TEST_F(MeteorTest, ReleaseMidBouncePutsTheViewBackAndClosesEverySound) {
  scene->view.offsetY = 54;
  Affect(false);
  MeteorEffect e(1, 3);
  ASSERT_EQ(e.Init(scene.get()), 1);
  bool shaken = false;
  for (int f = 0; f < 400 && !shaken; ++f) {
    e.Tick();
    shaken = scene->view.offsetY != 54;
    Wait(25);
  }
  ASSERT_TRUE(shaken);
  EXPECT_GT(effects_test::EffectTest::OpenSlots(), 0);
  e.Release();
  EXPECT_EQ(scene->view.offsetY, 54);
  EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
  // A value the effect has never seen: were the second Release to restore the offset again, 54
  // would overwrite this 60.
  scene->view.offsetY = 60;
  e.Release();  // a second Release changes nothing
  EXPECT_EQ(scene->view.offsetY, 60);
}

// --- every move ---

TEST_F(MeteorTest, EveryMeteorMoveRunsToItsEndOnTheAffectedArmyOnly) {
  struct Case {
    int move, count;
  };
  for (const Case c : {Case{55, 1}, Case{26, 3}, Case{56, 3}, Case{22, 1}, Case{57, 1}})
    for (bool onPlayer : {false, true}) {
      // Move and side in one number: 261 is move 26 falling on the player's army.
      SCOPED_TRACE(c.move * 10 + onPlayer);
      for (auto* grid : {&scene->soldiersA, &scene->soldiersB})
        for (auto& row : *grid)
          for (auto& s : row) s = {};
      for (int r = 0; r < battle::kDepthRows; ++r) scene->rowCountA[r] = scene->rowCountB[r] = 0;
      FillRows(0);
      FillRows(1);
      Affect(onPlayer);
      scene->view.offsetY = 54;
      platform::Surface* back = engine::BackBuffer();
      const uint32_t fill = 0x0801;
      platform::Fill(*back, back->Bounds(), fill);
      battle::SpecialMoveEffect* e = effects::CreateSpecialMoveEffect(c.move, scene.get());
      ASSERT_NE(e, nullptr);
      auto* meteor = dynamic_cast<MeteorEffect*>(e);
      ASSERT_NE(meteor, nullptr);
      // Launches the first meteor, so that its direction can be read before the run: it moves
      // right when the player's army is hit and left otherwise.
      e->Tick();
      ASSERT_NE(meteor->meteors[0], nullptr);
      EXPECT_EQ(meteor->meteors[0]->speedX > 0, onPlayer);
      EXPECT_GT(RunToEnd(e, 2000), 0);
      // Read after the run has ended, so the effect must not be deleted before this point.
      EXPECT_EQ(meteor->launched, c.count);
      EXPECT_FALSE(effects_test::ChangedOutside(*back, fill, effects::ViewRect(*scene)));
      EXPECT_EQ(effects_test::EffectTest::OpenSlots(), 0);
      EXPECT_EQ(scene->view.offsetY, 54);
      const int hit = onPlayer ? 0 : 1;
      EXPECT_GT(CountState(hit, battle::kSoldierFlung), 0);
      EXPECT_EQ(CountState(1 - hit, battle::kSoldierFlung), 0);
      delete e;
    }
}

}  // namespace

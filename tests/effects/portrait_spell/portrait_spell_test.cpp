// The defence, curse and seal spells: the change each makes once to the
// affected army, their swarms by tier, how the curse's shapes rise, the end
// of the swarm in the last of the hold, and their sounds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/portrait_spell/curse_effect.h"
#include "effects/portrait_spell/defence_spell_effect.h"
#include "effects/portrait_spell/seal_effect.h"
#include "portrait/portrait_fixture.h"
#include "scripted_random.h"

namespace portrait_test {
namespace {

using effects::SwarmPortraitEffect;

// Makes the spells by move number and holds them as their common swarm type, which gives the tests
// the pieces, the picture's size and the hold's start.
class PortraitSpellTest : public PortraitTest {
 protected:
  // Init is not called here because Create hands back an effect that is already set up, with its
  // sounds open. The cast gives null for a move that is not a swarm spell, and the caller then
  // owns nothing.
  std::unique_ptr<SwarmPortraitEffect> Start(int move) {
    auto* e = dynamic_cast<SwarmPortraitEffect*>(Create(move));
    EXPECT_NE(e, nullptr) << move;
    return std::unique_ptr<SwarmPortraitEffect>(e);
  }
  // Counts finished pieces too, since they keep their places.
  static int Pieces(const SwarmPortraitEffect& e) {
    int n = 0;
    for (const auto& p : e.pieces) n += p != nullptr;
    return n;
  }
};

struct RaiseCase {
  int move;
  int attack, guard;  // what each standing soldier gains
};

TEST_F(PortraitSpellTest, EachStandingSoldierIsRaisedOnceWhateverTheRowsCalled) {
  // Moves 61 to 63 raise attack and guard alike, by 3 a step; 97 to 99 raise guard alone, by 10 a
  // step; 123 raises guard alone, by 200.
  const RaiseCase cases[] = {
      {61, 3, 3}, {62, 6, 6}, {63, 9, 9}, {97, 0, 10}, {98, 0, 20}, {99, 0, 30}, {123, 0, 200},
  };
  for (const RaiseCase& c : cases) {
    scene->soldiersA[0][0] = {};
    scene->soldiersB[0][0] = {};
    for (auto& n : scene->rowCountB) n = 0;
    for (auto& n : scene->rowCountA) n = 0;
    Put(1, 0, 0, 0, battle::kSoldierStanding);
    Put(1, 29, 65, -1300, battle::kSoldierStanding);
    Put(1, 10, 4, -80, battle::kSoldierStunned);
    Put(1, 10, 5, -100, battle::kSoldierFlung);
    Put(1, 11, 0, 0, battle::kSoldierFading);
    Put(0, 0, 0, 0, battle::kSoldierStanding);
    auto e = Start(c.move);
    ASSERT_NE(e, nullptr);
    // Sixty row calls are made, two frames of 30 rows, and just one may return 1. That single call
    // must reach the whole army, as the soldiers on rows 0 and 29 show.
    int applied = 0;
    for (int frame = 0; frame < 2; ++frame)
      for (int r = 0; r < battle::kDepthRows; ++r) applied += e->ApplyRow(r, scene.get());
    EXPECT_EQ(applied, 1) << c.move;
    for (const battle::Soldier* s : {&scene->soldiersB[0][0], &scene->soldiersB[29][65]}) {
      EXPECT_EQ(s->attack, 50 + c.attack) << c.move;
      EXPECT_EQ(s->guard, 50 + c.guard) << c.move;
    }
    // Stunned, flung and fading soldiers of the affected army gain nothing, nor does a standing
    // one of the other army.
    for (const battle::Soldier* s : {&scene->soldiersB[10][4], &scene->soldiersB[10][5], &scene->soldiersB[11][0],
                                     &scene->soldiersA[0][0]}) {
      EXPECT_EQ(s->attack, 50) << c.move;
      EXPECT_EQ(s->guard, 50) << c.move;
    }
    e->Release();
  }
}

struct CurseCase {
  int move;
  int generalMorale, newMorale;
  int soldierMorale, newSoldierMorale;
};

TEST_F(PortraitSpellTest, TheCurseLowersTheGeneralsMoraleForTheBattleAndTheSoldiersToAtLeast1) {
  // Move 70 takes 15, 71 takes 30, and 72, 11 and 16 take 45. The low values try the floor: 45
  // less 45 would be 0 but ends at 1, and 46 less 45 reaches 1 exactly.
  const CurseCase cases[] = {
      {70, 100, 85, 50, 35}, {70, 16, 1, 15, 1}, {71, 31, 1, 31, 1}, {72, 45, 1, 46, 1},
      {11, 46, 1, 100, 55},  {16, 80, 35, 10, 1},
  };
  for (const CurseCase& c : cases) {
    for (auto& n : scene->rowCountB) n = 0;
    scene->unitsB.units[0].moralePenalty = 0;
    B().morale = static_cast<int16_t>(c.generalMorale);
    A().morale = 70;
    Put(1, 7, 3, -60, battle::kSoldierStanding).morale = c.soldierMorale;
    Put(1, 7, 4, -80, battle::kSoldierStunned).morale = c.soldierMorale;
    auto e = Start(c.move);
    ASSERT_NE(e, nullptr);
    for (int r = 0; r < battle::kDepthRows; ++r) e->ApplyRow(r, scene.get());
    EXPECT_EQ(B().morale, c.newMorale) << c.move << " at " << c.generalMorale;
    // The penalty records the change really made, after the floor: move 72 at morale 45 stores
    // -44, not -45.
    EXPECT_EQ(scene->unitsB.units[0].moralePenalty, c.newMorale - c.generalMorale) << c.move;
    EXPECT_EQ(A().morale, 70);
    EXPECT_EQ(scene->soldiersB[7][3].morale, c.newSoldierMorale) << c.move;
    EXPECT_EQ(scene->soldiersB[7][4].morale, c.soldierMorale) << c.move;
    e->Release();
  }
}

TEST_F(PortraitSpellTest, TheCurseOnThePlayersArmyLowersThePlayersGeneral) {
  Affect(true);
  A().morale = 90;
  B().morale = 90;
  auto e = Start(70);
  // One call for one row is enough to lower the general, as his morale does not belong to a row.
  e->ApplyRow(0, scene.get());
  EXPECT_EQ(A().morale, 75);
  EXPECT_EQ(B().morale, 90);
  EXPECT_EQ(scene->unitsA.units[0].moralePenalty, -15);
  e->Release();
}

// What a move's swarm should be: how many pieces, how many cells in their strip, and how many
// milliseconds a cell is shown.
struct SwarmCase {
  int move;
  int places;
  int cells;
  int period;
};

TEST_F(PortraitSpellTest, TheDefenceAndTheSealFillEveryPlaceOnTheFirstTickAndFlyAtThePicture) {
  const SwarmCase cases[] = {
      {61, 16, 4, 30}, {62, 32, 4, 30}, {63, 48, 4, 30}, {97, 16, 16, 60},
      {98, 32, 16, 60}, {99, 48, 16, 60}, {123, 32, 16, 35},
  };
  for (const SwarmCase& c : cases) {
    auto e = Start(c.move);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->pieceCount, c.places) << c.move;
    EXPECT_EQ(e->Tick(), 1);
    EXPECT_EQ(Pieces(*e), c.places) << c.move;
    // Worked out after the Tick, because the Tick changes the picture's size. Right and bottom are
    // added to left and top rather than halved again, so an odd size loses no pixel.
    const platform::Rect shown{321 - e->width / 2, 253 - e->height / 2, 321 - e->width / 2 + e->width,
                               253 - e->height / 2 + e->height};
    for (int k = 0; k < c.places; ++k) {
      const effects::HomingPiece& p = *e->pieces[k];
      EXPECT_EQ(p.frameCount, c.cells) << c.move;
      EXPECT_EQ(p.framePeriod, c.period) << c.move;
      EXPECT_EQ(p.loop, 1);
      EXPECT_EQ(p.target, shown) << c.move;
      // These pieces start anywhere in the field and fly at the picture, whereas the curse's
      // shapes start in the lower half and make for a band at the top.
      EXPECT_EQ(p.spawn, scene->clipRect);
      EXPECT_TRUE(scene->clipRect.Contains(p.x, p.y));
    }
    e->Release();
  }
}

TEST_F(PortraitSpellTest, TheCursesShapesComeAtMostFourATickAtAChanceOf1In7) {
  auto e = Start(70);  // 08b at half size: 120 x 100, shown from 60 x 50
  // Sixteen places leave plenty empty after the fourth shape, so it is the limit of four that ends
  // the Tick's work and not a lack of room.
  e->pieceCount = 16;
  {
    // The lower half of the field less 32: 575 x 141 from (18, 253).
    std::vector<ScriptedDraw> draws = {{7, 3}};
    for (int k = 0; k < 4; ++k) {
      draws.push_back({7, 0});
      draws.push_back({575, 100 + k});
      draws.push_back({141, 10});
      draws.push_back({4, 0});
    }
    ScriptedRandom script(draws);
    e->Tick();
  }
  // Place 0 drew 3 out of 7 and stays empty; places 1 to 4 drew 0 and are filled. Place 5 gets no
  // draw at all, as four have come by then.
  EXPECT_EQ(e->pieces[0], nullptr);
  EXPECT_EQ(Pieces(*e), 4);
  const effects::HomingPiece& p = *e->pieces[1];
  // The picture grew to 62 x 52 first: the band above the screen is as wide.
  EXPECT_EQ(p.target, (platform::Rect{321 - 31, -50, 321 - 31 + 62, 50}));
  EXPECT_EQ(p.spawn, (platform::Rect{18, 253, 593, 394}));
  // The first shape's draws, 100 and 10, are added to the corner (18, 253) of the area it starts
  // in.
  EXPECT_EQ(p.x, 118);
  EXPECT_EQ(p.y, 263);
  EXPECT_EQ(e->pieces[5], nullptr);
  e->Release();
}

TEST_F(PortraitSpellTest, InTheLastOfTheHoldEachPieceEndsAtItsNextArrivalAndStaysFinished) {
  auto e = Start(61);
  while (e->state == 1) {
    e->Tick();
    Wait(25);
  }
  // One millisecond past the point where 2000 ms of the hold are left, so looping is switched off.
  sys().SetTicks(e->holdStart + 2001);
  e->Tick();
  for (const auto& p : e->pieces)
    if (p) {
      EXPECT_EQ(p->GetLoop(), 0);
    }
  // Each wait is just over the 30 ms a cell of move 61 lasts. All forty take 1240 ms and end at
  // 3241 ms, before the 4000 ms hold is over.
  for (int k = 0; k < 40; ++k) {
    Wait(31);
    e->Tick();
  }
  int finished = 0;
  // State 2 is a piece that has finished; a place emptied or refilled meanwhile would bring the
  // count below 16.
  for (const auto& p : e->pieces) finished += p && p->state == 2;
  EXPECT_EQ(finished, 16) << "every piece arrived, finished and was not replaced";
  EXPECT_EQ(Pieces(*e), 16);
  e->Release();
}

struct SoundCase {
  int move;
  int slots;
};

TEST_F(PortraitSpellTest, TheirLoopingSoundsPlayUntilRelease) {
  for (const SoundCase c : {SoundCase{61, 1}, SoundCase{70, 2}, SoundCase{97, 2}, SoundCase{123, 2}}) {
    auto e = Start(c.move);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(OpenSlots(), c.slots) << c.move;
    // Walks all the slots rather than the effect's own sounds, so it works for every spell here; a
    // kind of -1 marks a free slot.
    for (int h = 0; h < engine::kSoundSlotCount; ++h)
      if (engine::SoundSlotKind(h) != -1) {
        EXPECT_EQ(engine::SoundIsPlaying(h), 1) << c.move;
      }
    // As the run ends the sounds must be closed, with no Release called here.
    EXPECT_GT(RunToEnd(e.get()), 0);
    EXPECT_EQ(OpenSlots(), 0) << c.move;
    EXPECT_TRUE(NothingOutsideTheView()) << c.move;
  }
}

}  // namespace
}  // namespace portrait_test

// The revive spell: where new soldiers come in and how many, the count the
// general keeps afterwards, the darkened blinking army, its three sounds and
// what Release gives back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/magic_circle/revive_effect.h"
#include "engine/display/pixel_effects.h"
#include "engine/random.h"
#include "scripted_random.h"
#include "spell_fixture.h"

namespace {

using effects::ReviveEffect;

class ReviveTest : public effects_test::SpellTest {
 protected:
  void SetUp() override {
    SpellTest::SetUp();
    ClearArmies();
    scene->strengthA = 41;
    scene->strengthB = 37;
    A().morale = 61;
    B().morale = 73;
  }
  std::unique_ptr<ReviveEffect> Make(int move) {
    return std::unique_ptr<ReviveEffect>(
        static_cast<ReviveEffect*>(effects::CreateSpecialMoveEffect(move, scene.get())));
  }
  battle::BattleUnit& UnitOf(int side) { return (side == 0 ? scene->unitsA : scene->unitsB).units[0]; }
  campaign::General& GeneralOf(int side) { return side == 0 ? A() : B(); }
  battle::Soldier& At(int side, int row, int col) {
    return side == 0 ? scene->soldiersA[row][col] : scene->soldiersB[row][col];
  }
  void Stand(int side, int row, int first, int last) {
    for (int c = first; c <= last; ++c)
      Put(side, row, c, side == 0 ? 150 + 30 * c : -180 - 30 * c, battle::kSoldierStanding);
  }
};

// Two to add: row 0 holds five, the sixth place is taken, the seventh not,
// the eighth is taken and the spell stops there.
TEST_F(ReviveTest, NewSoldiersTakeEmptyPlacesFromTheFrontRowUntilEnough) {
  for (const bool onPlayer : {true, false}) {
    SCOPED_TRACE(onPlayer);
    ClearArmies();
    const int side = onPlayer ? 0 : 1;
    Stand(side, 0, 0, 4);
    GeneralOf(side).soldiers = 5;
    UnitOf(side).startSoldiers = 7;
    Affect(onPlayer);
    std::unique_ptr<ReviveEffect> e;
    {
      ScriptedRandom script({{100, 50}, {1995, 0}, {2, 1}, {1995, 3}, {1995, 2}, {2, 0}});
      e = Make(67);
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->added(), 2);
    const battle::Soldier& first = At(side, 0, 5);
    EXPECT_EQ(first.state, battle::kSoldierStanding);
    EXPECT_EQ(first.direction, onPlayer ? -1 : 1);
    EXPECT_EQ(first.x, onPlayer ? 150 + 150 : -180 - 150);
    EXPECT_EQ(first.y, 0);
    EXPECT_EQ(first.attack, onPlayer ? 41 : 37);
    EXPECT_EQ(first.guard, onPlayer ? 41 : 37);
    EXPECT_EQ(first.morale, onPlayer ? 61 : 73);
    EXPECT_EQ(first.row, 0);
    EXPECT_EQ(first.frame, 1);
    EXPECT_EQ(At(side, 0, 6).state, 0);
    EXPECT_EQ(At(side, 0, 7).x, onPlayer ? 150 + 210 : -180 - 210);
    EXPECT_EQ(At(side, 0, 7).frame, 0);
    EXPECT_EQ(At(side, 0, 8).state, 0);
    EXPECT_EQ((onPlayer ? scene->rowCountA : scene->rowCountB)[0], 7);
    EXPECT_EQ((onPlayer ? scene->rowStartA : scene->rowStartB)[0], 7);
    EXPECT_EQ(GeneralOf(side).soldiers, 7);
    EXPECT_EQ(UnitOf(side).startSoldiers, 7);
    // The other army gets nothing.
    EXPECT_EQ((onPlayer ? scene->rowCountB : scene->rowCountA)[0], 0);
    e->Release();
  }
}

// The general's count becomes that of the rows the spell walked: soldiers
// behind the row where it stopped are left out, so the count can fall.
TEST_F(ReviveTest, TheNewCountLeavesOutTheRowsBehindWhereTheSpellStopped) {
  Stand(1, 0, 0, 4);
  Stand(1, 3, 0, 9);
  scene->rowStartB[3] = 10;
  B().soldiers = 15;
  UnitOf(1).startSoldiers = 16;
  Affect(false);
  std::unique_ptr<ReviveEffect> e;
  {
    ScriptedRandom script({{100, 7}, {1985, 1}, {2, 0}});
    e = Make(68);
  }
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->added(), 1);
  EXPECT_EQ(B().soldiers, 6) << "row 0's five and the new one; row 3's ten are not counted";
  EXPECT_EQ(UnitOf(1).startSoldiers, 6);
  EXPECT_EQ(scene->rowStartB[0], 6);
  EXPECT_EQ(scene->rowStartB[3], 10) << "row 3 was not examined";
  e->Release();
}

// The count is written only when soldiers came: a spell that placed none
// leaves the general's soldiers as they were, even when fewer stand.
TEST_F(ReviveTest, ASpellThatPlacesNoneWritesNoCount) {
  Stand(1, 0, 0, 2);
  B().soldiers = 10;
  UnitOf(1).startSoldiers = 11;
  Affect(false);
  std::vector<ScriptedDraw> draws = {{100, 99}};
  for (int k = 0; k < battle::kDepthRows * battle::kRowPlaces - 3; ++k) draws.push_back({1990, 1989});
  std::unique_ptr<ReviveEffect> e;
  {
    ScriptedRandom script(draws);
    e = Make(126);
  }
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->added(), 0);
  EXPECT_EQ(B().soldiers, 10);
  EXPECT_EQ(UnitOf(1).startSoldiers, 11);
  EXPECT_EQ(scene->rowCountB[0], 3);
}

struct LimitCase {
  int level_move, soldiers, start, draw;  // Random(100)'s value
  int to_add;                             // 0: nothing is placed
};

// target = soldiers + Random(100) + 100, 400 or 900 by level, at most 1000
// and at most the unit's starting soldiers.
TEST_F(ReviveTest, TheTargetIsCappedByTheThousandAndByTheStartingSoldiers) {
  const LimitCase cases[] = {
      {67, 20, 20, 0, 0},       // already at the start: nothing
      {67, 30, 25, 99, 0},      // above it
      {68, 10, 5000, 0, 400},   // level 5: + 400
      {69, 10, 5000, 0, 900},   // level 8: + 900
      {67, 10, 5000, 42, 142},  // level 3: + 100 + the draw
      {69, 950, 5000, 99, 50},  // at most 1000
      {68, 1000, 5000, 0, 0},   // already at 1000
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "move " << c.level_move << " soldiers " << c.soldiers);
    ClearArmies();
    B().soldiers = static_cast<int16_t>(c.soldiers);
    UnitOf(1).startSoldiers = c.start;
    Affect(false);
    std::vector<ScriptedDraw> draws = {{100, c.draw}};
    if (c.to_add > 0) {
      // Every place taken until enough: one draw and a frame each.
      for (int k = 0; k < c.to_add; ++k) {
        draws.push_back({2000 - c.soldiers, 0});
        draws.push_back({2, 0});
      }
    }
    std::unique_ptr<ReviveEffect> e;
    {
      ScriptedRandom script(draws);
      e = Make(c.level_move);
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->added(), c.to_add);
    EXPECT_EQ(B().soldiers, c.to_add > 0 ? c.to_add : c.soldiers);
    int standing = 0;
    for (int r = 0; r < battle::kDepthRows; ++r) standing += scene->rowCountB[r];
    EXPECT_EQ(standing, c.to_add);
    e->Release();
  }
}

// A place is taken when Random(bound) <= to add, bound = 2000 - soldiers.
TEST_F(ReviveTest, APlaceIsTakenWhenTheDrawIsAtMostTheNumberToAdd) {
  B().soldiers = 100;
  UnitOf(1).startSoldiers = 103;
  Affect(false);
  std::unique_ptr<ReviveEffect> e;
  {
    ScriptedRandom script({{100, 60}, {1900, 4}, {1900, 3}, {2, 0}, {1900, 0}, {2, 1}, {1900, 2}, {2, 1}});
    e = Make(67);
  }
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(At(1, 0, 0).state, 0);
  EXPECT_EQ(At(1, 0, 1).state, battle::kSoldierStanding);
  EXPECT_EQ(At(1, 0, 2).state, battle::kSoldierStanding);
  EXPECT_EQ(At(1, 0, 3).state, battle::kSoldierStanding);
  EXPECT_EQ(B().soldiers, 3);
}

// A unit is looked up by the general; without one (or without the general)
// nothing is drawn and nothing placed, and the rings play all the same.
TEST_F(ReviveTest, WithoutTheGeneralsUnitNoSoldierComes) {
  struct Case {
    int general;     // opponentGeneral
    int unit_index;  // the unit holding him, -1 none
    bool places;
  };
  for (const Case c : {Case{kB, -1, false}, Case{999, 0, false}, Case{kB, 3, true}}) {
    SCOPED_TRACE(testing::Message() << c.general << " in unit " << c.unit_index);
    ClearArmies();
    scene->opponentGeneral = c.general;
    for (int k = 0; k < campaign::kArmyUnits; ++k)
      scene->unitsB.units[k] = Unit(k == c.unit_index ? c.general : campaign::kEmptyUnit);
    if (c.unit_index >= 0) scene->unitsB.units[c.unit_index].startSoldiers = 1;
    B().soldiers = 0;
    Affect(false);
    std::unique_ptr<ReviveEffect> e;
    {
      std::vector<ScriptedDraw> draws;
      if (c.places) draws = {{100, 0}, {2000, 0}, {2, 0}};
      ScriptedRandom script(draws);
      e = Make(6);
    }
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->added(), c.places ? 1 : 0);
    EXPECT_EQ(scene->rowCountB[0], c.places ? 1 : 0);
    EXPECT_GT(RunToEnd(e.get()), 0);
  }
}

TEST_F(ReviveTest, TheArmyBlinksDarkenedAndReleaseGivesItsLookBack) {
  Stand(0, 4, 0, 9);
  A().soldiers = 10;
  UnitOf(0).startSoldiers = 10;
  Affect(true);
  auto e = Make(20);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(scene->tintedInUse, 1);
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(scene->tintedA[i], nullptr);
    EXPECT_EQ(scene->tintedB[i], nullptr);
    auto expected = platform::Surface::Create(64, 16);
    platform::Blit(*expected, 0, 0, *scene->sheetsA[i], expected->Bounds());
    engine::DarkenHalf(*expected, expected->Bounds());
    EXPECT_EQ(scene->tintedA[i]->GetPixel(7, 7), expected->GetPixel(7, 7));
    EXPECT_NE(scene->tintedA[i]->GetPixel(7, 7), kSheetPixel);
  }
  for (int c = 0; c < 10; ++c) EXPECT_EQ(At(0, 4, c).tinted, 1);
  Wait(200);
  e->Tick();
  EXPECT_EQ(At(0, 4, 3).tinted, 0);
  EXPECT_GT(RunToEnd(e.get()), 0);
  EXPECT_TRUE(e->applyCalled());
  EXPECT_EQ(scene->tintedInUse, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(scene->tintedA[i], nullptr);
  for (int c = 0; c < 10; ++c) EXPECT_EQ(At(0, 4, c).tinted, 0);
}

TEST_F(ReviveTest, ItsThreeSoundsLoopTheRingOneStopsFirstAndReleaseClosesAll) {
  Stand(1, 4, 0, 9);
  B().soldiers = 10;
  UnitOf(1).startSoldiers = 10;
  Affect(false);
  auto e = Make(69);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(OpenSlots(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e->sound(i).slot(), 0) << i;
    EXPECT_TRUE(e->sound(i).Playing()) << i;
  }
  // About two seconds of turning rings.
  for (int f = 0; f < 90; ++f) {
    e->Tick();
    Wait(25);
  }
  EXPECT_FALSE(e->ringSoundOn());
  EXPECT_FALSE(e->sound(0).Playing());
  EXPECT_TRUE(e->sound(1).Playing());
  EXPECT_TRUE(e->sound(2).Playing());
  EXPECT_GT(RunToEnd(e.get()), 0);
  EXPECT_EQ(OpenSlots(), 0);
}

TEST_F(ReviveTest, AMissingPictureBringsNoSoldierAndOpensNoSound) {
  B().soldiers = 0;
  UnitOf(1).startSoldiers = 100;
  Affect(false);
  for (const char* name : {"21c", "05c"}) {
    SCOPED_TRACE(name);
    RemoveArt(name);
    EXPECT_EQ(Make(67), nullptr);
    int standing = 0;
    for (int r = 0; r < battle::kDepthRows; ++r) standing += scene->rowCountB[r];
    EXPECT_EQ(standing, 0);
    EXPECT_EQ(B().soldiers, 0);
    EXPECT_EQ(OpenSlots(), 0);
    if (name[0] == '2') WriteArt(name, 4 * kSparkleCellW, kSparkleH, SparklePixel);
  }
}

}  // namespace

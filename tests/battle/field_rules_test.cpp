/*
 * Checks the rules of the field battle by calling one BattleScene method at a time, without
 * entering the scene or drawing it. A test places soldiers with Put, which also raises the count
 * of their row, or lets DeployArmies fill both grids, and then reads the scene and the two
 * generals back. Where a rule rolls dice, ScriptedRandom lists the expected draws in order as
 * range and result: {4, 3} is Random(4) giving 3, and an empty list stands for no draw. Order
 * matters in these lists, since one rule's draws follow another's.
 */
#include <cstring>
#include <vector>

#include "battle/field/deployment.h"
#include "battle/field/matchup_tables.h"
#include "field_fixture.h"
#include "scripted_random.h"

namespace battle_test {
namespace {

using battle::BattleScene;
using battle::Soldier;

// --- soldier states ---

struct FlingCase {
  int row;
  // The expected speed is half the row in whole numbers, but at least 4, and the acceleration is
  // an eighth of it. Row 29 gives 14 and 1.75; row 5 would give 2 and is held at 4.
  double rise, accel;
};

TEST_F(FieldTest, AFlungSoldierRisesByItsRow) {
  for (const FlingCase c : {FlingCase{5, -4, 0.5}, FlingCase{9, -4, 0.5}, FlingCase{10, -5, 0.625},
                            FlingCase{20, -10, 1.25}, FlingCase{29, -14, 1.75}}) {
    for (int side = 0; side < 2; ++side) {
      Soldier& s = Put(side, c.row, 0, 100);
      scene->SetSoldierState(&s, battle::kSoldierFlung);
      EXPECT_EQ(s.state, battle::kSoldierFlung);
      // Exact comparison of doubles works here because halves and eighths have exact binary forms.
      EXPECT_EQ(s.riseSpeed, c.rise) << "row " << c.row;
      EXPECT_EQ(s.riseAccel, c.accel) << "row " << c.row;
      EXPECT_EQ(s.stepX, side == 0 ? 7 : -7);  // back, away from the enemy
      EXPECT_EQ(s.frame, 0);
    }
  }
}

TEST_F(FieldTest, StatesAboveNineChangeNothing) {
  for (int state : {10, 11, 99, 0x7FFFFFFF}) {
    Soldier& s = Put(0, 3, 4, 333, battle::kSoldierStunned);
    s.frame = 1;
    // The whole soldier is compared with this copy, so a changed timer or step shows as well as a
    // changed state.
    const Soldier before = s;
    ScriptedRandom none({});
    EXPECT_EQ(scene->SetSoldierState(&s, state), 1);
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0) << state;
  }
}

TEST_F(FieldTest, MarchingFromStandingDrawsAFrameAndOtherwiseKeepsIt) {
  Soldier& s = Put(0, 0, 0, 200, battle::kSoldierStanding);
  {
    // This script lives only in the inner block, so it has ended before the empty one below
    // begins.
    ScriptedRandom draws({{4, 3}});
    scene->SetSoldierState(&s, battle::kSoldierAdvancing);
  }
  EXPECT_EQ(s.frame, 3);
  // Marching takes army A to the left, towards army B, the reverse of the +7 it gets when flung.
  EXPECT_EQ(s.stepX, -9);
  s.state = battle::kSoldierFighting;
  s.frame = 12;  // outside the march: back to 0, no draw
  ScriptedRandom none({});
  scene->SetSoldierState(&s, battle::kSoldierAdvancing);
  EXPECT_EQ(s.frame, 0);
}

// --- stepping ---

TEST_F(FieldTest, StandingSoldiersToggleOnlyAfterMoreThan250ms) {
  Soldier& s = Put(0, 0, 0, 200, battle::kSoldierStanding);
  // The timer must start at the present tick. Put leaves it at 0, and against a clock that starts
  // at 100000 the first step would toggle at once.
  s.animTimer = sys().Ticks();
  // Exactly 250 ms is still too early; the toggle comes at 251 and sets the timer to that tick.
  sys().Advance(250);
  scene->StepSoldiers(0);
  EXPECT_EQ(s.frame, 0);
  sys().Advance(1);
  scene->StepSoldiers(0);
  EXPECT_EQ(s.frame, 1);
  EXPECT_EQ(s.animTimer, sys().Ticks());
}

TEST_F(FieldTest, AStunnedSoldierFadesAfterASecondAndIsGoneEightStepsLater) {
  Soldier& s = Put(1, 7, 2, -300, battle::kSoldierStanding);
  // A comrade in the same row shows that a removal takes exactly one off the row's count, from 2
  // to 1.
  Put(1, 7, 3, -330, battle::kSoldierStanding);
  {
    ScriptedRandom draws({{2, 0}});
    scene->SetSoldierState(&s, battle::kSoldierStunned);
  }
  // One second is reached at 1000 ms exactly, so 999 keeps him stunned. Unlike the standing
  // toggle, the limit itself is enough here.
  sys().Advance(999);
  scene->StepSoldiers(1);
  EXPECT_EQ(s.state, battle::kSoldierStunned);
  sys().Advance(1);
  scene->StepSoldiers(1);
  EXPECT_EQ(s.state, battle::kSoldierFading);
  // The clock stands still in this loop: fading goes by the number of steps, not by time. The
  // row's count still includes him until the eighth step removes him.
  for (int k = 0; k < 7; ++k) scene->StepSoldiers(1);
  EXPECT_EQ(s.state, battle::kSoldierFading);
  EXPECT_EQ(scene->rowCountB[7], 2);
  scene->StepSoldiers(1);
  EXPECT_EQ(s.state, battle::kSoldierRemoved);
  EXPECT_EQ(scene->rowCountB[7], 1);
}

TEST_F(FieldTest, AFlungSoldierMovesSixteenTimesThenFades) {
  Soldier& s = Put(0, 20, 0, 100);
  s.y = 120;
  scene->SetSoldierState(&s, battle::kSoldierFlung);
  // The sixteenth move is the last; the seventeenth step only changes the state to fading.
  for (int k = 0; k < 16; ++k) scene->StepSoldiers(0);
  EXPECT_EQ(s.state, battle::kSoldierFlung);
  EXPECT_EQ(s.x, 100 + 16 * 7);
  // -10, -8.75, ... up to +8.75, each truncated towards zero.
  int y = 120;
  double v = -10;
  // Truncating each move loses more on the way down than on the way up: the rising moves add up to
  // -42 and the falling ones to +32, so he ends at 110, ten above his start.
  for (int k = 0; k < 16; ++k, v += 1.25) y += static_cast<int>(v);
  EXPECT_EQ(s.y, y);
  scene->StepSoldiers(0);
  EXPECT_EQ(s.state, battle::kSoldierFading);
}

TEST_F(FieldTest, RowsWithoutSoldiersAreNotStepped) {
  Soldier& s = Put(0, 4, 0, 100);
  // The soldier himself is still marching in the grid; only the count says that the row is empty.
  // If he were stepped, x would be 91.
  scene->rowCountA[4] = 0;
  scene->StepSoldiers(0);
  EXPECT_EQ(s.x, 100);
}

// --- deployment ---

TEST(FormationShapes, CellCountsPerFormation) {
  struct Case {
    int formation, n, cells;
  };
  // Formations 7 to 9 have a smaller shape for up to 20 soldiers: formation 7 goes from 60 cells
  // at 20 to 112 at 21. A formation outside 0 to 9 marks nothing.
  for (const Case c : {Case{0, 500, 978}, Case{1, 500, 1110}, Case{2, 500, 1110}, Case{3, 500, 958},
                       Case{4, 500, 1080}, Case{5, 500, 1056}, Case{6, 500, 1530}, Case{7, 20, 60}, Case{8, 20, 47},
                       Case{9, 20, 43}, Case{7, 21, 112}, Case{8, 21, 100}, Case{9, 21, 95}, Case{10, 500, 0},
                       Case{-1, 500, 0}}) {
    static battle::DeploymentGrid grid;
    // The grid starts with every flag set, so the shape must be cleared before it is marked.
    // Otherwise the unknown formations would count every cell instead of none.
    std::memset(grid, 0xFF, sizeof grid);
    battle::MarkFormationShape(c.formation, c.n, grid);
    int n = 0;
    for (auto& row : grid)
      for (uint16_t cell : row) n += (cell & battle::kShapeCell) != 0;
    EXPECT_EQ(n, c.cells) << "formation " << c.formation << " n " << c.n;
  }
}

TEST_F(FieldTest, DeploymentKeepsItsInvariants) {
  for (int formation = 0; formation < 10; ++formation) {
    for (int n : {0, 1, 20, 21, 150, 700, 2000}) {
      // The seed follows from the formation and the size, so a failing combination gives the same
      // deployment when it is run again: formation 2 with 20 soldiers uses 77 + 26 + 20 = 123.
      engine::SetRandomStateForTests(77 + formation * 13 + n);
      scene->formationA = formation;
      // Army B runs through the ten formations in reverse while army A goes forward, so each side
      // meets every shape.
      scene->formationB = 9 - formation;
      A().soldiers = static_cast<int16_t>(n);
      B().soldiers = static_cast<int16_t>(n / 2);
      scene->DeployArmies();
      for (int side = 0; side < 2; ++side) {
        const int wanted = side == 0 ? n : n / 2;
        const int total = side == 0 ? scene->totalA : scene->totalB;
        SCOPED_TRACE(testing::Message() << "formation " << formation << " n " << n << " side " << side);
        // The total may fall short of the general's soldiers, since those who find no place are
        // left out, but it may never exceed them.
        EXPECT_LE(total, wanted);
        if (wanted == 0) {
          EXPECT_EQ(total, 0);
        }
        int sum = 0;
        for (int r = 0; r < battle::kDepthRows; ++r) {
          int live = 0;
          for (int c = 0; c < battle::kRowPlaces; ++c) {
            const Soldier& s = (side == 0 ? scene->soldiersA : scene->soldiersB)[r][c];
            if (s.state == 0) continue;
            ++live;
            ASSERT_EQ(s.state, battle::kSoldierStanding);
            // Column 0 is the front of both armies and each further column stands 30 units back:
            // column 2 is at 210 for army A and at -240 for army B.
            ASSERT_EQ(s.x, side == 0 ? 150 + 30 * c : -180 - 30 * c);
            ASSERT_EQ(s.y, scene->rowY[r]);
            ASSERT_EQ(s.row, r);
            ASSERT_EQ(s.direction, side == 0 ? -1 : 1);
          }
          EXPECT_EQ(live, (side == 0 ? scene->rowCountA : scene->rowCountB)[r]);
          // Straight after deployment the starting count and the current count of a row are the
          // same.
          EXPECT_EQ(live, (side == 0 ? scene->rowStartA : scene->rowStartB)[r]);
          sum += live;
        }
        EXPECT_EQ(sum, total);
      }
    }
  }
  EXPECT_EQ(scene->rowY[0], 0);
  EXPECT_EQ(scene->rowY[1], 0);
  // The rows spread out towards the viewer: the first fifteen steps cover 44 pixels, the last
  // fourteen 116.
  EXPECT_EQ(scene->rowY[15], 44);
  EXPECT_EQ(scene->rowY[29], 160);
}

TEST_F(FieldTest, ASmallArmyFillsItsFormationInTheGamesDrawOrder) {
  // Formation 7 for one soldier: 60 cells, each drawing Random(60) < 1 in
  // one pass; the last cell is picked. Army B has no soldiers and draws
  // nothing; then the one soldier's frame and the bob's amplitude.
  scene->formationA = 7;
  A().soldiers = 1;
  B().soldiers = 0;
  // A draw of 59 is not below 1, so 59 cells are passed over; only the last one draws 0 and is
  // taken.
  std::vector<ScriptedDraw> draws(60, {60, 59});
  draws.back() = {60, 0};
  draws.push_back({2, 1});  // frame
  draws.push_back({5, 4});  // amplitude 9
  {
    ScriptedRandom random(draws);
    scene->DeployArmies();
  }
  EXPECT_EQ(scene->totalA, 1);
  EXPECT_EQ(scene->totalB, 0);
  const Soldier& s = scene->soldiersA[15][49];  // the 60th cell: row 15, column 49
  EXPECT_EQ(s.state, battle::kSoldierStanding);
  EXPECT_EQ(s.frame, 1);
  EXPECT_EQ(s.x, 150 + 30 * 49);
  // The sine of 1.57 falls just short of 1, so truncation gives 8 and not the full amplitude of 9.
  EXPECT_EQ(scene->bobSine[25], 8);  // trunc(sin(1.57) x 9)
  // The bob shrinks with distance: a swing of 14 stays 14 in the nearest row and becomes 3 in the
  // farthest.
  EXPECT_EQ(scene->bobScale[29][14], 14);
  EXPECT_EQ(scene->bobScale[0][14], 3);
}

TEST_F(FieldTest, TheAdvancedDifficultyWeakensOnlyThePlayersSoldiers) {
  world.DifficultyFlag = 1;
  // With strength 3 the seed does not matter: 3 - 2 - 0 is 1, and 3 - 2 - 1 is 0, which is raised
  // to 1.
  A().strength = 3;
  B().strength = 70;
  A().soldiers = 10;
  B().soldiers = 10;
  scene->formationA = scene->formationB = 5;
  engine::SetRandomStateForTests(5);
  scene->DeployArmies();
  for (int r = 0; r < battle::kDepthRows; ++r)
    for (int c = 0; c < battle::kRowPlaces; ++c) {
      // 3 - 2 - (0 or 1), at least 1
      if (scene->soldiersA[r][c].state) {
        EXPECT_EQ(scene->soldiersA[r][c].attack, 1);
      }
      if (scene->soldiersB[r][c].state) {
        EXPECT_EQ(scene->soldiersB[r][c].attack, 70);
      }
    }
  // The army's own strength keeps the general's value; the reduction lands on the soldiers alone.
  EXPECT_EQ(scene->strengthA, 3);
}

// Soldiers without a place are not deployed, and counting the live ones
// writes them off the general for good.
TEST_F(FieldTest, SoldiersWithoutAPlaceAreLostWhenCounted) {
  scene->formationA = 7;
  A().soldiers = 2000;
  B().soldiers = 5;
  engine::SetRandomStateForTests(99);
  scene->DeployArmies();
  static battle::DeploymentGrid grid;
  // Every cell of the shape must hold a soldier before the filling pass adds places outside it, so
  // this grid separates the two kinds of place below.
  battle::MarkFormationShape(7, 500, grid);
  for (int r = 0; r < battle::kDepthRows; ++r)
    for (int c = 0; c < battle::kRowPlaces; ++c)
      if (grid[r][c] & battle::kShapeCell) {
        EXPECT_EQ(scene->soldiersA[r][c].state, 1) << r << "," << c;
      }
  // The filling pass adds places only in rows 28..0 and columns 64..32.
  int added = 0;
  for (int r = 0; r < battle::kDepthRows; ++r)
    for (int c = 0; c < battle::kRowPlaces; ++c) {
      if ((grid[r][c] & battle::kShapeCell) || !scene->soldiersA[r][c].state) continue;
      ++added;
      EXPECT_TRUE(r <= 28 && c >= 32 && c <= 64) << r << "," << c;
    }
  EXPECT_GT(added, 0);
  EXPECT_LT(scene->totalA, 2000);
  // CountSoldiers writes the living back to both generals. Army B's five all found a place and
  // stay five.
  scene->CountSoldiers();
  EXPECT_EQ(A().soldiers, scene->totalA);
  EXPECT_EQ(B().soldiers, 5);
}

TEST_F(FieldTest, PushBackMovesStandingSoldiersByTheArmysSize) {
  // The limit belongs to the shorter push: 100 soldiers move back by 200 and 101 by 400. Each army
  // moves away from the other, and soldiers already marching stay where they are.
  for (const int n : {100, 101}) {
    A().soldiers = static_cast<int16_t>(n);
    B().soldiers = static_cast<int16_t>(n);
    Soldier& a = Put(0, 0, 0, 150, battle::kSoldierStanding);
    Soldier& b = Put(1, 0, 0, -180, battle::kSoldierStanding);
    Soldier& marching = Put(0, 0, 1, 180, battle::kSoldierAdvancing);
    scene->PushBackStanding();
    const int by = n <= 100 ? 200 : 400;
    EXPECT_EQ(a.x, 150 + by);
    EXPECT_EQ(b.x, -180 - by);
    EXPECT_EQ(marching.x, 180);
  }
}

// --- melee ---

TEST_F(FieldTest, SoldiersPairAt30To45UnitsApart) {
  // Both ends of the range pair: 30 and 45 do, 29 and 46 do not. Put rebuilds the same two places
  // in each round, which clears the state and partner left by the one before.
  for (const int d : {29, 30, 45, 46}) {
    Soldier& a = Put(0, 3, 0, 100 + d);
    Soldier& b = Put(1, 3, 0, 100);
    scene->MeleeRows();
    const bool paired = d >= 30 && d <= 45;
    EXPECT_EQ(a.state, paired ? battle::kSoldierEngaged : battle::kSoldierAdvancing) << d;
    EXPECT_EQ(b.state, paired ? battle::kSoldierEngaged : battle::kSoldierAdvancing) << d;
    // A partner is the column of the enemy in the same row, so 0 is a real partner and -1 stands
    // for none.
    EXPECT_EQ(a.partner, paired ? 0 : -1);
  }
}

TEST_F(FieldTest, OnlyTheSameDepthRowsMeet) {
  // The distance of 40 would pair them, so the different rows alone keep them apart.
  Soldier& a = Put(0, 3, 0, 140);
  Soldier& b = Put(1, 4, 0, 100);
  scene->MeleeRows();
  EXPECT_EQ(a.state, battle::kSoldierAdvancing);
  EXPECT_EQ(b.state, battle::kSoldierAdvancing);
}

// The scan over army B goes on after a pairing: the later soldier takes the
// partner and the earlier is left fighting alone for the rest of the melee.
TEST_F(FieldTest, AnEarlierPartnerIsLeftFightingAlone) {
  A().race = B().race = 0;
  world.ProvinceTable[0].terrain = 0;
  // Both enemies are in range, at 35 and 40 units. The scan pairs with b0 first and then moves on
  // to b1, while b0 goes on naming column 0 as his partner.
  Soldier& a = Put(0, 0, 0, 140);
  Soldier& b0 = Put(1, 0, 0, 105);
  Soldier& b1 = Put(1, 0, 1, 100);
  scene->MeleeRows();
  EXPECT_EQ(a.partner, 1);
  EXPECT_EQ(b0.partner, 0);
  EXPECT_EQ(b1.partner, 0);
  // Engaged soldiers need one step to become fighters; the melee rolls only for pairs that are
  // fighting.
  scene->StepSoldiers(0);
  scene->StepSoldiers(1);
  ASSERT_EQ(b0.state, battle::kSoldierFighting);
  {
    ScriptedRandom draws({{11, 1}, {11, 1}});  // both survive: w = (50 + 50 / 10) / 5
    // Just the pair of a and b1 rolls, which makes two draws. Both then march, and b1, five units
    // behind b0, queues in the same pass.
    scene->MeleeRows();
  }
  EXPECT_EQ(a.state, battle::kSoldierAdvancing);
  EXPECT_EQ(b1.state, battle::kSoldierQueued);  // close behind the lone fighter
  for (int k = 0; k < 20; ++k) {
    scene->StepSoldiers(0);
    scene->StepSoldiers(1);
    scene->MeleeRows();
  }
  EXPECT_EQ(b0.state, battle::kSoldierFighting);
  EXPECT_EQ(b0.x, 105);
}

TEST_F(FieldTest, AFightRollsForBothSidesIndependently) {
  // Race 0 against race 0 on terrain 0 in weather 0, formations 0/0: no bonus.
  A().race = B().race = 0;
  world.ProvinceTable[0].terrain = 0;
  Soldier& a = Put(0, 0, 0, 140, battle::kSoldierFighting);
  Soldier& b = Put(1, 0, 0, 100, battle::kSoldierFighting);
  // A fight needs both partners to name each other; here both are in column 0.
  a.partner = b.partner = 0;
  a.attack = 10;
  a.morale = 59;  // 10 + 5 = 15: w 3
  b.attack = 1;
  b.morale = 0;  // w at least 2
  {
    // A draw of 0 flings the soldier and other draws let him live, so a higher weight means a
    // smaller risk: one in 3 for a, one in 2 for b. Here the stronger one falls all the same.
    ScriptedRandom draws({{3, 0}, {2, 1}});
    scene->MeleeRows();
  }
  EXPECT_EQ(a.state, battle::kSoldierFlung);
  EXPECT_EQ(b.state, battle::kSoldierAdvancing);
  // Both lose their partner whatever the rolls were, which leaves the survivor free to meet the
  // next enemy.
  EXPECT_EQ(a.partner, -1);
  EXPECT_EQ(b.partner, -1);
}

TEST_F(FieldTest, AFighterWhosePartnerMovedOnMarchesAgain) {
  Soldier& a = Put(0, 0, 0, 140, battle::kSoldierFighting);
  Soldier& b = Put(1, 0, 0, 100, battle::kSoldierAdvancing);
  a.partner = 0;
  b.partner = -1;
  // A fighter who is no longer matched goes back to marching without a roll.
  ScriptedRandom none({});
  scene->MeleeRows();
  EXPECT_EQ(a.state, battle::kSoldierAdvancing);
}

TEST_F(FieldTest, MarchersCloseBehindAnEngagedComradeQueue) {
  Put(0, 0, 0, 140, battle::kSoldierFighting).partner = 5;  // inconsistent: marches again, then queues nothing
  Soldier& engaged = Put(0, 1, 0, 140, battle::kSoldierQueued);
  Soldier& near = Put(0, 1, 1, 170);
  // Queuing passes down the row in a single call: near stands 30 behind the queued soldier and
  // queues, then next stands 30 behind near. The last man is 40 behind next and marches on.
  Soldier& next = Put(0, 1, 2, 200);
  Soldier& far = Put(0, 1, 3, 240);
  scene->MeleeRows();
  EXPECT_EQ(engaged.state, battle::kSoldierQueued);
  EXPECT_EQ(near.state, battle::kSoldierQueued);
  EXPECT_EQ(next.state, battle::kSoldierQueued);
  EXPECT_EQ(far.state, battle::kSoldierAdvancing);
}

TEST_F(FieldTest, ArmiesPassOnceEveryBSoldierStandsAHundredRightOfEveryA) {
  EXPECT_EQ(scene->ArmiesPassed(), 1);  // both empty
  Put(0, 2, 0, -500);
  EXPECT_EQ(scene->ArmiesPassed(), 1);  // army B empty
  // Army B must stand at least 100 to the right: -401 is only 99 from -500, while -400 is exactly
  // 100.
  Soldier& b = Put(1, 9, 0, -401);
  EXPECT_EQ(scene->ArmiesPassed(), 0);
  b.x = -400;
  EXPECT_EQ(scene->ArmiesPassed(), 1);
  scene->rowCountB[9] = 0;  // a row without a count is not looked at
  // His place would now stop the armies from passing, but without a row count army B is taken for
  // empty.
  b.x = -1000;
  EXPECT_EQ(scene->ArmiesPassed(), 1);
}

TEST(FieldSizes, SizeClassByArmy) {
  struct Case {
    int n, size;
  };
  // The classes begin at 1, 100, 300, 500 and 700 soldiers, and the last has no upper end. An army
  // of zero or fewer gets -1, which is no size class.
  for (const Case c : {Case{-5, -1}, Case{0, -1}, Case{1, 0}, Case{99, 0}, Case{100, 1}, Case{299, 1}, Case{300, 2},
                       Case{499, 2}, Case{500, 3}, Case{699, 3}, Case{700, 4}, Case{5000, 4}})
    EXPECT_EQ(BattleScene::SizeClass(c.n), c.size) << c.n;
}

// --- result ---

TEST_F(FieldTest, BothArmiesEmptiedLoseThePlayersBattle) {
  A().morale = B().morale = 50;
  {
    // With no rows held on either side the morale counts as even, so both still draw from
    // Random(4). The defeat of army A is decided first, although army B is empty too.
    ScriptedRandom draws({{4, 0}, {4, 0}});
    scene->DecideResult();
  }
  EXPECT_EQ(scene->outcome, battle::kFieldAWipedOut);
  EXPECT_EQ(A().soldiers, 0);
  EXPECT_EQ(B().soldiers, 0);
}

TEST_F(FieldTest, ASmallOpponentIsRoutedOnlyBelowARollOfHisPersonality) {
  struct Case {
    int opponent, player, personality;
    std::vector<ScriptedDraw> rout;
    int outcome;
  };
  // A rout needs fewer than 15 opponents, a lead above 95 and a personality below the roll: 110 -
  // 14 = 96 allows one, 109 - 14 = 95 does not. An empty rout list means that no third draw is
  // made.
  const std::vector<Case> cases = {
      {14, 110, 5, {{6, 5}}, battle::kFieldUndecided},  // 5 < Random(6) never holds
      {14, 110, 4, {{6, 5}}, battle::kFieldBRouted},
      {14, 110, 4, {{6, 4}}, battle::kFieldUndecided},
      {14, 109, 0, {}, battle::kFieldUndecided},  // the lead must exceed 95: no roll
      {15, 200, 0, {}, battle::kFieldUndecided},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opponent << " against " << c.player << ", personality " << c.personality);
    std::memset(scene->soldiersA, 0, sizeof scene->soldiersA);
    std::memset(scene->soldiersB, 0, sizeof scene->soldiersB);
    // A row takes 66 soldiers: 110 fill row 0 and put 44 in row 1.
    for (int k = 0; k < c.player; ++k) Put(0, k / 66, k % 66, 1000);
    for (int k = 0; k < c.opponent; ++k) Put(1, k / 66, k % 66, -1000);
    B().personality = static_cast<int16_t>(c.personality);
    // A rout clears this flag, so it has to be set again before each case.
    scene->unitsB.units[0].able = 1;
    // Army A holds row 1 alone or with B: i = 0, j = 1 or 0 rows.
    std::vector<ScriptedDraw> draws;
    const bool same = c.player <= 66;
    if (same) {
      draws = {{4, 0}, {4, 0}};
    } else {
      draws = {{2, 0}, {2, 0}};  // j - i = 1: a = 0
    }
    // The roll for the rout comes after the two for morale, and the script must keep that order.
    draws.insert(draws.end(), c.rout.begin(), c.rout.end());
    {
      ScriptedRandom random(draws);
      scene->DecideResult();
    }
    EXPECT_EQ(scene->outcome, c.outcome);
    EXPECT_EQ(scene->unitsB.units[0].able, c.outcome == battle::kFieldBRouted ? 0 : 1);
    EXPECT_EQ(A().soldiers, c.player);
    EXPECT_EQ(B().soldiers, c.opponent);
  }
}

TEST_F(FieldTest, MoraleMovesWithTheRowsEachArmyHeldAlone) {
  struct Case {
    int rowsAOnly, rowsBOnly;  // j and i
    std::vector<ScriptedDraw> draws;
    int dA, dB;
  };
  const std::vector<Case> cases = {
      {0, 0, {{4, 3}, {4, 2}}, 3, 2},      // even: both rise by 0..3
      {4, 0, {{2, 0}, {2, 1}}, 1, 1},      // a = 0: dA = 1 - Random(2), dB = Random(2)
      {10, 0, {{2, 1}, {2, 1}}, 3, -2},    // a = 2: dA = 2 + 1, dB = -2 + 1 - 1
      {0, 10, {{2, 0}, {2, 1}}, -1, 3},    // a = -2: dA = -2 + 1 - 0, dB = 2 + 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "j " << c.rowsAOnly << " i " << c.rowsBOnly);
    std::memset(scene->soldiersA, 0, sizeof scene->soldiersA);
    std::memset(scene->soldiersB, 0, sizeof scene->soldiersB);
    int r = 0;
    // The row number runs on into the next loop, so no row is shared by accident and each counts
    // for one army alone.
    for (int k = 0; k < c.rowsAOnly; ++k) Put(0, r++, 0, 500);
    for (int k = 0; k < c.rowsBOnly; ++k) Put(1, r++, 0, -500);
    // Row 29 is held by both armies and so counts for neither. It keeps both alive, and with so
    // few soldiers the lead is far too small for a rout roll.
    Put(0, 29, 0, 500);
    Put(1, 29, 0, -500);
    A().morale = B().morale = 50;
    {
      ScriptedRandom random(c.draws);
      scene->DecideResult();
    }
    EXPECT_EQ(A().morale, 50 + c.dA);
    EXPECT_EQ(B().morale, 50 + c.dB);
  }
}

TEST_F(FieldTest, MoraleStaysWithin0And100) {
  Put(0, 0, 0, 500);
  Put(1, 1, 0, -500);
  A().morale = 100;
  B().morale = 0;
  Put(0, 29, 0, 500);
  {
    // Army A holds rows 0 and 29, army B row 1, a difference of 1. Both gain a point: 100 stays at
    // 100, and 0 becomes 1.
    ScriptedRandom random({{2, 0}, {2, 1}});  // j - i = 1: a = 0, dA +1, dB +1
    scene->DecideResult();
  }
  EXPECT_EQ(A().morale, 100);
  EXPECT_EQ(B().morale, 1);
}

TEST_F(FieldTest, PenaltiesComeOffTheMoraleOnceAndNeverBelowOne) {
  struct Case {
    int morale, penalty, left;
  };
  // A penalty equal to the morale leaves 0, but a larger one leaves 1: 30 - 31 is -1 and is raised
  // to 1. A negative penalty adds, and 30 + 80 is held at 100.
  for (const Case c : {Case{30, 30, 0}, Case{30, 31, 1}, Case{30, 0, 30}, Case{30, -80, 100}, Case{50, 20, 30}}) {
    A().morale = static_cast<int16_t>(c.morale);
    B().morale = 40;
    scene->unitsA.units[0].moralePenalty = c.penalty;
    scene->unitsB.units[0].moralePenalty = 0;
    scene->ApplyMoralePenalties();
    EXPECT_EQ(A().morale, c.left) << c.morale << " - " << c.penalty;
    EXPECT_EQ(B().morale, 40);
    // The penalty is cleared once it has been taken, so applying it again would cost nothing more.
    EXPECT_EQ(scene->unitsA.units[0].moralePenalty, 0);
  }
}

TEST_F(FieldTest, PenaltiesAndRestrictionsLandOnTheFirstUnitOfTheGeneral) {
  scene->unitsA.units[2] = Unit(kA);
  // The side is numbered the other way round from Put: 1 is the player's army A and 0 is army B.
  // Zero and negative rounds change nothing.
  scene->AddRestrictedRounds(1, 2);
  scene->AddRestrictedRounds(0, 3);
  scene->AddRestrictedRounds(1, 0);
  scene->AddRestrictedRounds(0, -4);
  EXPECT_EQ(scene->unitsA.units[0].restrictedRounds, 2);
  EXPECT_EQ(scene->unitsA.units[2].restrictedRounds, 0);
  EXPECT_EQ(scene->unitsB.units[0].restrictedRounds, 3);
  scene->AddMoralePenalty(kB, 7);
  scene->AddMoralePenalty(kA, 5);
  // General 77 is in neither army, so his penalty goes nowhere.
  scene->AddMoralePenalty(77, 5);
  EXPECT_EQ(scene->unitsB.units[0].moralePenalty, 7);
  EXPECT_EQ(scene->unitsA.units[0].moralePenalty, 5);
}

// --- the matchup terms ---

TEST(Matchups, TermsComeFromTheirOwnGroups) {
  // Race 14 on terrain 0 (+1), in weather 8 (+1), against race 1 (+1); the
  // formation cell [5][6] gives A 0 and B 20.
  EXPECT_EQ(battle::SideBonus(14, 0, 8, 1, 5, 6, true), 15);
  // Each matching term counts five points, 5 x (1 + 1 + 1) = 15, and the last argument chooses
  // whose half of the formation cell is added: 0 for A, 20 for B.
  EXPECT_EQ(battle::SideBonus(14, 0, 8, 1, 5, 6, false), 35);
  EXPECT_EQ(battle::SideBonus(2, 1, 3, 0, 0, 0, true), 5 * (-1 - 1 - 1));
  // Out of range counts nothing.
  EXPECT_EQ(battle::SideBonus(99, 0, 0, 0, 0, 0, true), 0);
  EXPECT_EQ(battle::SideBonus(0, 7, 16, 16, 10, 0, true), 0);
  EXPECT_EQ(battle::RaceMatchupTable[15][38], 0);
  EXPECT_EQ(battle::FormationMatchupTable[9][9].a, 20);
}

}  // namespace
}  // namespace battle_test

#include "battle/siege/castle_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "campaign_fixture.h"
#include "scripted_random.h"

namespace battle {
namespace {

using campaign::General;
using campaign::World;

// Kingdom 3 stands before kingdom 5's castle in province 7. Each side's
// lord waits in standby slot 5, out of the front line.
constexpr int kAttackers = 3, kDefenders = 5, kProvince = 7;
constexpr int kAttackerLord = 120, kDefenderLord = 121;

struct Fighter {
  int strength, intelligence, soldiers, personality = 10;
};

class CastleRulesTest : public campaign_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Front({{50, 50, 300}});
    ClearKingdom(kDefenders);
    world.KingdomTable[kDefenders].members[5] = kDefenderLord;
    world.KingdomTable[kDefenders].lordSlot = 5;
    Lord(kAttackerLord).personality = 10;
    Lord(kDefenderLord).personality = 2;
    Lord(kDefenderLord).charm = 40;
    Barrier(5);
  }

  void ClearKingdom(int k) {
    for (auto& m : world.KingdomTable[k].members) m = campaign::kNoGeneral;
  }
  // The attackers' front line, generals 100 on, slot by slot.
  void Front(const std::vector<Fighter>& fighters) {
    ClearKingdom(kAttackers);
    world.KingdomTable[kAttackers].members[5] = kAttackerLord;
    world.KingdomTable[kAttackers].lordSlot = 5;
    for (size_t i = 0; i < fighters.size(); ++i) {
      world.KingdomTable[kAttackers].members[i] = static_cast<int16_t>(100 + i);
      General& g = world.GeneralTable[100 + i];
      g.strength = static_cast<int16_t>(fighters[i].strength);
      g.intelligence = static_cast<int16_t>(fighters[i].intelligence);
      g.soldiers = static_cast<int16_t>(fighters[i].soldiers);
      g.personality = static_cast<int16_t>(fighters[i].personality);
    }
  }
  General& Lord(int g) { return world.GeneralTable[g]; }
  int Soldiers(int slot) const { return world.GeneralTable[100 + slot].soldiers; }
  void Barrier(int b) { world.ProvinceTable[kProvince].barrier = static_cast<int16_t>(b); }
  int Barrier() const { return world.ProvinceTable[kProvince].barrier; }
  static CastleSides Sides(CastleRole role) { return {role, kAttackers, kDefenders, kProvince}; }
};

TEST_F(CastleRulesTest, TheFrontLineIsSlotsZeroToFourAveragedOverItsGenerals) {
  Front({{40, 10, 100}, {61, 21, 50}, {}, {}, {}});
  world.KingdomTable[kAttackers].members[2] = campaign::kNoGeneral;
  world.KingdomTable[kAttackers].members[3] = campaign::kNoGeneral;
  world.KingdomTable[kAttackers].members[4] = campaign::kNoGeneral;
  world.GeneralTable[kAttackerLord].soldiers = 900;  // standby: not in the front line
  const FrontLine f = FrontLineOf(world, kAttackers);
  EXPECT_EQ(f.count, 2);
  EXPECT_EQ(f.strength, 50);
  EXPECT_EQ(f.intelligence, 15);
  EXPECT_EQ(f.soldiers, 150);
  EXPECT_EQ(FrontLineOf(world, kDefenders).count, 0);
  EXPECT_EQ(FrontLineOf(world, kDefenders).strength, 0);
}

// Below a barrier of 10 the rounds are fixed; from 10 the attackers' temper
// draws them: b = the front's average (25 - personality) / 5 + 1 plus the
// attacking lord's (25 - personality) / 5.
TEST_F(CastleRulesTest, CountRoundsByBarrierAndTemper) {
  struct Case {
    int barrier;
    std::vector<Fighter> front;
    int lord_personality;
    std::vector<ScriptedDraw> draws;
    int rounds;
  };
  const Case cases[] = {
      {9, {{50, 50, 300}}, 10, {}, 11},
      {7, {{50, 50, 300}}, 10, {}, 9},
      {0, {{50, 50, 300}}, 10, {}, 2},
      {-5, {{50, 50, 300}}, 10, {}, 1},  // at least one round
      // v = 20 / 5 + 1 = 5, b = 5 + 15 / 5 = 8: Random(13).
      {10, {{50, 50, 300, 5}}, 10, {{13, 4}}, 16},
      // v = 6 and 1 average 3, b = 3 + 25 / 5 = 8.
      {12, {{1, 1, 1, 0}, {1, 1, 1, 25}}, 0, {{13, 12}}, 24},
      // No attacker: b = 1.
      {15, {}, 10, {{6, 5}}, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "barrier " << c.barrier << ", " << c.front.size() << " attackers");
    Front(c.front);
    Barrier(c.barrier);
    Lord(kAttackerLord).personality = static_cast<int16_t>(c.lord_personality);
    for (CastleRole role : {CastleRole::kSiege, CastleRole::kAssault}) {
      ScriptedRandom random(c.draws);
      EXPECT_EQ(CountRounds(world, Sides(role)), c.rounds);
    }
  }
}

TEST(StormInterval, TheStepsSpreadOverTheRounds) {
  const int cases[][2] = {{1, 6000}, {0, 6000}, {2, 4500}, {7, 1285}, {9, 1000}, {10, 1200}, {11, 1090}, {30, 400}};
  for (const auto& c : cases) EXPECT_EQ(StormInterval(c[0]), c[1]) << c[0] << " rounds";
}

TEST_F(CastleRulesTest, SoldiersAreTakenOneAtATimeRoundTheFrontLine) {
  struct Case {
    std::vector<int> soldiers;
    int take;
    std::vector<int> left;
  };
  const Case cases[] = {
      {{1, 5, 5}, 4, {0, 3, 4}},
      {{1, 5, 5}, 0, {1, 5, 5}},
      {{0, 2, 0, 3}, 4, {0, 0, 0, 1}},
      {{2, 2}, 9, {0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<Fighter> front;
    for (int s : c.soldiers) front.push_back({10, 10, s});
    Front(front);
    TakeSoldiers(world, kAttackers, c.take);
    std::vector<int> left;
    for (size_t i = 0; i < c.soldiers.size(); ++i) left.push_back(Soldiers(static_cast<int>(i)));
    EXPECT_EQ(left, c.left) << "taking " << c.take;
  }
}

// What a storm step writes: the barrier one lower and the attackers'
// soldiers fewer, nothing else.
TEST_F(CastleRulesTest, AStormStepWearsTheBarrierAndTheAttackers) {
  Front({{50, 50, 250}, {50, 50, 250}});  // c = (50 + 50 + 500 / 200) / 5 = 20, at most 15
  World expected = world;
  expected.ProvinceTable[kProvince].barrier = 4;
  expected.GeneralTable[100].soldiers = 250 - 12;
  expected.GeneralTable[101].soldiers = 250 - 12;
  int rounds = 7;
  ScriptedRandom random({{15, 3}});  // loss 23: 24 soldiers go
  const CastleStep step = StormStep(world, Sides(CastleRole::kSiege), 0, &rounds);
  EXPECT_FALSE(step.finished);
  EXPECT_EQ(rounds, 6);
  EXPECT_TRUE(campaign_test::SameWorld(world, expected));
}

// The interim result at its edges: B x ((30 - c) / 2 + 20) (advanced:
// (40 - c) / 2 + 30) against the soldiers, and the rounds left against B.
TEST_F(CastleRulesTest, WhoLeadsAfterAStormStepByRoleAndDifficulty) {
  struct Case {
    const char* name;
    CastleRole role;
    int difficulty;
    int soldiers_after, rounds_after;  // barrier 4 after the step, c = 15
    bool attackers_ahead;
  };
  // Beginner: 4 x 27 = 108; advanced: 4 x 42 = 168.
  const Case cases[] = {
      {"siege: defence holds by numbers", CastleRole::kSiege, 0, 108, 9, false},
      {"siege: attackers ahead", CastleRole::kSiege, 0, 109, 9, true},
      {"siege: rounds equal to the barrier", CastleRole::kSiege, 0, 500, 4, true},
      {"siege: fewer rounds than the barrier", CastleRole::kSiege, 0, 500, 3, false},
      {"siege ignores the difficulty", CastleRole::kSiege, 1, 109, 9, true},
      {"assault: numbers tie", CastleRole::kAssault, 0, 108, 9, false},
      {"assault: ahead", CastleRole::kAssault, 0, 109, 9, true},
      {"assault: rounds equal to the barrier", CastleRole::kAssault, 0, 500, 4, false},
      {"advanced: numbers tie", CastleRole::kAssault, 1, 168, 9, false},
      {"advanced: ahead", CastleRole::kAssault, 1, 169, 9, true},
      {"advanced: rounds equal to the barrier", CastleRole::kAssault, 1, 500, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool advanced = c.role == CastleRole::kAssault && c.difficulty == 1;
    // Loss 20 (advanced 30): 21 (31) soldiers go.
    const int lost = advanced ? 31 : 21;
    Front({{75, 0, c.soldiers_after + lost}});  // c = (75 + S / 200) / 5 = 15
    Barrier(5);
    int rounds = c.rounds_after + 1;
    std::vector<ScriptedDraw> draws = {{15, 0}};
    if (advanced) draws.push_back({25, 0});
    ScriptedRandom random(draws);
    const CastleStep step = StormStep(world, Sides(c.role), c.difficulty, &rounds);
    EXPECT_EQ(Soldiers(0), c.soldiers_after);
    EXPECT_FALSE(step.finished);
    EXPECT_EQ(step.attackers_ahead, c.attackers_ahead);
  }
}

// On advanced the assault's loss is k x (Random(40 - c) + 30), drawn after
// the beginner's draw, which is taken and thrown away; the siege draws once.
TEST_F(CastleRulesTest, TheAdvancedAssaultCostsMoreAndDrawsTwice) {
  struct Case {
    CastleRole role;
    int difficulty;
    std::vector<ScriptedDraw> draws;
    int lost;
  };
  const Case cases[] = {
      {CastleRole::kAssault, 0, {{25, 7}}, 28},
      {CastleRole::kAssault, 1, {{25, 7}, {35, 34}}, 65},
      {CastleRole::kSiege, 1, {{25, 7}}, 28},
  };
  for (const Case& c : cases) {
    Front({{10, 15, 400}});  // c = (10 + 15 + 2) / 5 = 5
    Barrier(3);
    int rounds = 5;
    ScriptedRandom random(c.draws);
    StormStep(world, Sides(c.role), c.difficulty, &rounds);
    EXPECT_EQ(400 - Soldiers(0), c.lost);
  }
}

// How a storm ends: the attackers spent, the barrier down or the rounds out.
TEST_F(CastleRulesTest, HowAStormEnds) {
  struct Case {
    const char* name;
    int barrier, rounds;
    std::vector<Fighter> front;
    std::vector<ScriptedDraw> draws;
    bool finished, attackers_won;
    int barrier_after, rounds_after;
  };
  const Case cases[] = {
      // Barrier 0: k = 0, no loss but the one soldier, and the castle falls.
      {"barrier 0 falls at once", 0, 5, {{50, 50, 300}}, {{15, 9}}, true, true, 0, 4},
      {"the last point of barrier", 1, 5, {{50, 50, 300}}, {{15, 9}}, true, true, 0, 4},
      // A barrier already below 0 is lifted to 0 and no soldier goes.
      {"a broken barrier", -2, 5, {{50, 50, 300}}, {{15, 9}}, true, true, 0, 4},
      {"the rounds run out", 5, 1, {{50, 50, 300}}, {{15, 0}}, true, false, 4, 0},
      // The loss covers the whole front: everyone loses everything.
      {"the attackers are spent", 5, 5, {{1, 1, 10}, {1, 1, 10}}, {{29, 0}}, true, false, 4, 4},
      // Without soldiers nothing is drawn and nothing changes.
      {"no soldiers from the start", 5, 5, {{50, 50, 0}}, {}, true, false, 5, 5},
      {"going on", 5, 5, {{50, 50, 300}}, {{15, 0}}, false, false, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (CastleRole role : {CastleRole::kSiege, CastleRole::kAssault}) {
      Front(c.front);
      Barrier(c.barrier);
      int rounds = c.rounds;
      ScriptedRandom random(c.draws);
      const CastleStep step = StormStep(world, Sides(role), 0, &rounds);
      EXPECT_EQ(step.finished, c.finished);
      EXPECT_EQ(step.attackers_won, c.attackers_won);
      EXPECT_EQ(Barrier(), c.barrier_after);
      EXPECT_EQ(rounds, c.rounds_after);
    }
  }
  Front({{50, 50, 300}});
  Barrier(0);
  int rounds = 5;
  ScriptedRandom random({{15, 9}});
  StormStep(world, Sides(CastleRole::kAssault), 0, &rounds);
  EXPECT_EQ(Soldiers(0), 299) << "taken while the attackers still have soldiers";
}

// A front line without a single general has no averages to take: the storm
// ends at its first step before any share is worked out, and the siege's
// attacker withdraws from a held castle.
TEST_F(CastleRulesTest, AnEmptyFrontLineEndsTheStormWithoutAShareTaken) {
  ClearKingdom(kAttackers);
  const World before = world;
  for (CastleRole role : {CastleRole::kSiege, CastleRole::kAssault}) {
    int rounds = 4;
    ScriptedRandom random({});
    const CastleStep step = StormStep(world, Sides(role), 1, &rounds);
    EXPECT_TRUE(step.finished);
    EXPECT_FALSE(step.attackers_won);
    EXPECT_EQ(rounds, 4);
  }
  EXPECT_TRUE(campaign_test::SameWorld(world, before));
  ScriptedRandom random({{20, 0}});
  EXPECT_EQ(ChooseEnemyAction(world, Sides(CastleRole::kSiege), true), kEnemyWithdraws);
}

// The siege's attacker: weak ones (S < B x Random(20) + 10) withdraw from a
// held castle and mostly talk to a fleeing one; strong ones storm a held
// castle and storm a fleeing one when the player's lord is quick-tempered.
TEST_F(CastleRulesTest, TheSiegesAttackerChoosesByStrengthAndTheChoice) {
  struct Case {
    const char* name;
    bool hold;
    std::vector<ScriptedDraw> draws;
    int action;
  };
  // S = 40, B = 3: a first draw of 10 makes them strong (40 < 40 fails).
  // The player's lord: personality 2, so 2 x 5 + 3 = 13 >= r + 11 for r <= 2.
  const Case cases[] = {
      {"weak, held", true, {{20, 11}}, kEnemyWithdraws},
      {"weak, fled, talks", false, {{20, 11}, {10, 5}}, kEnemyPersuades},
      {"weak, fled, withdraws", false, {{20, 11}, {10, 6}}, kEnemyWithdraws},
      {"strong, held: r is drawn all the same", true, {{20, 10}, {20, 19}}, kEnemyStorms},
      {"strong, fled, storms", false, {{20, 10}, {20, 2}}, kEnemyStorms},
      {"strong, fled, talks", false, {{20, 10}, {20, 3}}, kEnemyPersuades},
  };
  Front({{50, 50, 40}});
  Barrier(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random(c.draws);
    EXPECT_EQ(ChooseEnemyAction(world, Sides(CastleRole::kSiege), c.hold), c.action);
  }
}

TEST_F(CastleRulesTest, AttackersWithoutSoldiersWithdrawFromAHeldCastle) {
  Front({{50, 50, 0}});
  Barrier(0);
  ScriptedRandom random({{20, 0}});  // 0 < 0 x 0 + 10
  EXPECT_EQ(ChooseEnemyAction(world, Sides(CastleRole::kSiege), true), kEnemyWithdraws);
}

// The talks: the attackers' wits I (their 지력 summed), Random(10) and S / 100
// against the defending lord's charm f and the barrier. The siege's
// attackers need more than f + B x (Random(1) + 10); the assault's win a tie.
TEST_F(CastleRulesTest, TheTalksInterimByRoleAndDifficulty) {
  struct Case {
    const char* name;
    CastleRole role;
    int difficulty;
    std::vector<ScriptedDraw> draws;
    bool attackers_ahead;
  };
  // I = 30, S / 100 = 2, f = 40, B = 0: the attackers reach 32 + r1.
  const Case cases[] = {
      {"siege: a tie is the defence's", CastleRole::kSiege, 0, {{10, 8}, {1, 0}, {2000, 0}}, false},
      {"siege: ahead", CastleRole::kSiege, 0, {{10, 9}, {1, 0}, {2000, 0}}, true},
      {"siege advanced: the lord's charm drops", CastleRole::kSiege, 1, {{10, 1}, {10, 8}, {1, 0}, {2000, 0}}, true},
      {"assault: a tie is the attackers'", CastleRole::kAssault, 0, {{10, 8}, {10, 9}, {2000, 0}}, true},
      {"assault: behind", CastleRole::kAssault, 0, {{10, 7}, {10, 9}, {2000, 0}}, false},
      {"assault advanced: the lord's charm grows", CastleRole::kAssault, 1, {{20, 1}, {10, 8}, {10, 0}, {2000, 0}},
       false},
  };
  Front({{10, 10, 150}, {10, 20, 100}});
  Barrier(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random(c.draws);
    const CastleStep step = PersuasionStep(world, Sides(c.role), c.difficulty, 3500);
    EXPECT_FALSE(step.finished);
    EXPECT_EQ(step.attackers_ahead, c.attackers_ahead);
  }
}

// The talks last 3500 + Random(2000) ms, a window drawn on every step; then
// two more draws decide, Random(10) before Random(15).
TEST_F(CastleRulesTest, TheTalksEndAfterTheirWindowWithTwoDraws) {
  struct Case {
    const char* name;
    CastleRole role;
    uint32_t elapsed;
    std::vector<ScriptedDraw> draws;
    bool finished, attackers_won;
  };
  // I = 30, S / 100 = 2, f = 40, B = 1: f + B x (r + 10) = 50 + r.
  const Case cases[] = {
      {"inside the window", CastleRole::kSiege, 4000, {{10, 0}, {1, 0}, {2000, 500}}, false, false},
      {"past the window, refused", CastleRole::kSiege, 4001, {{10, 0}, {1, 0}, {2000, 500}, {10, 0}, {15, 14}}, true,
       false},
      {"past the window, a tie is refused", CastleRole::kSiege, 4001,
       {{10, 0}, {1, 0}, {2000, 500}, {10, 0}, {15, 1}}, true, false},
      {"past the window, given up", CastleRole::kSiege, 4001, {{10, 0}, {1, 0}, {2000, 500}, {10, 9}, {15, 0}}, true,
       true},
      {"assault: taken on a tie", CastleRole::kAssault, 9000, {{10, 0}, {10, 0}, {2000, 1999}, {10, 0}, {15, 1}},
       true, true},
      {"assault: not taken", CastleRole::kAssault, 9000, {{10, 0}, {10, 0}, {2000, 1999}, {10, 0}, {15, 2}}, true,
       false},
  };
  Front({{10, 10, 150}, {10, 20, 100}});
  Barrier(1);
  Lord(kDefenderLord).charm = 21;  // 31 + r4 against 32 + r3 (+1 in the assault)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random(c.draws);
    const CastleStep step = PersuasionStep(world, Sides(c.role), 0, c.elapsed);
    EXPECT_EQ(step.finished, c.finished);
    EXPECT_EQ(step.attackers_won, c.attackers_won);
  }
}

TEST_F(CastleRulesTest, TalksWithoutSoldiersEndAtOnceWithTheCastleKept) {
  Front({{10, 10, 0}});
  for (CastleRole role : {CastleRole::kSiege, CastleRole::kAssault}) {
    const World before = world;
    ScriptedRandom random({{10, 9}, {role == CastleRole::kSiege ? 1 : 10, 0}});
    const CastleStep step = PersuasionStep(world, Sides(role), 0, 0);
    EXPECT_TRUE(step.finished);
    EXPECT_FALSE(step.attackers_won);
    EXPECT_TRUE(campaign_test::SameWorld(world, before));
  }
}

}  // namespace
}  // namespace battle

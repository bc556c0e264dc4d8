#include <gtest/gtest.h>

#include <vector>

#include "campaign/computer/computer_rules.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"
#include "campaign_fixture.h"
#include "recording_turn_map.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::RecordingTurnMap;
using campaign_test::WorldTest;

// Kingdom 1 (province 1) fights with general 4 alone in its front line,
// kingdom 2 (province 2) with general 6; their other members stand by.
class WarTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Kingdom& a = world.KingdomTable[1];
    a.members[1] = kNoGeneral;
    a.members[5] = 5;
    a.strategistSlot = 5;
    Kingdom& b = world.KingdomTable[2];
    b.members[1] = b.members[2] = kNoGeneral;
    b.members[5] = 7;
    b.members[6] = 8;
    b.strategistSlot = 5;
    Fighter(4, 10, 50, 5, 500);
    Fighter(6, 8, 40, 1, 500);
  }
  void Fighter(int g, int strength, int morale, int personality, int soldiers) {
    General& gen = world.GeneralTable[g];
    gen.strength = static_cast<int16_t>(strength);
    gen.morale = static_cast<int16_t>(morale);
    gen.personality = static_cast<int16_t>(personality);
    gen.soldiers = static_cast<int16_t>(soldiers);
    gen.unlockedMoves = 0;
  }
  RecordingTurnMap map;
};

struct DuelCase {
  const char* name;
  int x_morale;
  std::vector<ScriptedDraw> draws;
  int x_soldiers, y_soldiers, x_morale_after, y_morale_after, x_moves;
  int result;
};

TEST_F(WarTest, DuelExchangesFollowTheDifferenceUntilOneWithdraws) {
  const DuelCase cases[] = {
      // dx 65, dy 53: x loses y's 8, y loses 5 x 12; x gains 4; x holds, y goes.
      {"d > 0", 50, {{1, 0}, {1, 0}, {11, 5}, {11, 5}, {5, 4}, {250, 0}, {50, 0}}, 492, 440, 54, 40, 2, 1},
      // dx 50, dy 58: x loses 5 x 8, y loses x's 10; y gains 2.
      {"d < 0", 40, {{1, 0}, {1, 0}, {11, 0}, {11, 10}, {5, 2}, {250, 0}, {50, 0}}, 460, 490, 40, 42, 2, 1},
      // dx = dy: nobody loses, nobody gains; y stays once, and after the
      // second exchange (d = 1, a gain of 0) goes.
      {"d = 0 and a second exchange",
       40,
       {{1, 0}, {1, 0}, {11, 0}, {11, 2}, {250, 0}, {50, 49}, {11, 1}, {11, 2}, {5, 0}, {250, 0}, {50, 0}},
       492,
       495,
       40,
       40,
       2,
       1},
      // Morale stops at 100, and the moves at 3.
      {"the morale cap", 98, {{1, 0}, {1, 0}, {11, 0}, {11, 0}, {5, 4}, {250, 0}, {50, 0}}, 492, 200, 100, 40, 3, 1},
  };
  const World start = world;
  for (const DuelCase& c : cases) {
    SCOPED_TRACE(c.name);
    world = start;
    world.GeneralTable[4].morale = static_cast<int16_t>(c.x_morale);
    {
      ScriptedRandom draws(c.draws);
      EXPECT_EQ(AutoResolveBattle(world, 1, 2), c.result);
    }
    EXPECT_EQ(world.GeneralTable[4].soldiers, c.x_soldiers);
    EXPECT_EQ(world.GeneralTable[6].soldiers, c.y_soldiers);
    EXPECT_EQ(world.GeneralTable[4].morale, c.x_morale_after);
    EXPECT_EQ(world.GeneralTable[6].morale, c.y_morale_after);
    EXPECT_EQ(world.GeneralTable[4].unlockedMoves, c.x_moves);
  }
}

TEST_F(WarTest, AWithdrawingAttackerLosesAndTheDefenderRedrawsAfterEachWithdrawal) {
  // Kingdom 2 brings a second fighter; kingdom 1's only one has few soldiers.
  world.KingdomTable[2].members[1] = 7;
  Fighter(7, 8, 40, 1, 500);
  Fighter(4, 10, 50, 5, 100);
  ScriptedRandom draws({
      {1, 0},
      {2, 1},
      {11, 0},
      {11, 0},  // x 60 against general 7's 48: y loses 60, x 8
      {5, 0},
      {250, 200},
      {50, 0},  // x stays (150 > 292 + 200 fails); y goes
      {1, 0},
      {1, 0},
      {11, 0},
      {11, 10},
      {5, 0},    // the redraw: general 6 alone is left; x loses 8 more
      {250, 0},  // 150 > 84: x withdraws
  });
  EXPECT_EQ(AutoResolveBattle(world, 1, 2), 0);
  EXPECT_EQ(world.GeneralTable[7].soldiers, 440);
  EXPECT_EQ(world.GeneralTable[6].soldiers, 490);
  EXPECT_EQ(world.GeneralTable[4].soldiers, 84);
}

TEST_F(WarTest, AnEmptyFrontLineLosesWithoutADraw) {
  world.GeneralTable[4].soldiers = 0;
  ScriptedRandom none({});
  EXPECT_EQ(AutoResolveBattle(world, 1, 2), 0);
  world.GeneralTable[4].soldiers = 10;
  world.GeneralTable[6].soldiers = 0;
  EXPECT_EQ(AutoResolveBattle(world, 1, 2), 1);
}

TEST_F(WarTest, ALordOfPersonalityZeroAddsNothingToTheWithdrawalTest) {
  world.GeneralTable[4].personality = 0;  // kingdom 1's lord
  world.GeneralTable[6].personality = 0;
  // No Random(0): 600 + 54 > 492 for x at once.
  ScriptedRandom draws({{1, 0}, {1, 0}, {11, 5}, {11, 5}, {5, 4}});
  EXPECT_EQ(AutoResolveBattle(world, 1, 2), 0);
}

struct SiegeCase {
  const char* name;
  int province_power, barrier, defender_soldiers;
  std::vector<ScriptedDraw> draws;
  int result, barrier_after;
};

TEST_F(WarTest, SiegeRollTable) {
  // Kingdom 2 holds province 2 (power 50); the attacker's front line is
  // general 4 with 500 soldiers and 무력 10.
  const SiegeCase cases[] = {
      {"three times the province's power: taken at once", 16, 9, 500, {}, 1, 9},
      {"twice, and the coin falls right", 24, 9, 500, {{2, 1}}, 1, 9},
      {"twice, the coin falls wrong: a siege", 24, 9, 500, {{2, 0}, {5, 0}, {40, 0}, {2, 1}}, 1, 0},
      {"the siege breaks the barrier", 50, 9, 500, {{5, 0}, {40, 0}, {2, 0}}, 1, 0},
      {"a failed siege keeps the lowered barrier", 50, 30, 500, {{5, 1}, {40, 0}, {2, 1}, {40, 39}, {2, 1}}, 0, 18},
      {"few defenders: taken outright", 50, 5, 5, {{43, 42}, {11, 10}}, 100, 5},
      {"few defenders, the first test fails", 50, 5, 5, {{43, 0}, {5, 0}, {40, 0}, {2, 0}}, 1, 0},
  };
  const World start = world;
  for (const SiegeCase& c : cases) {
    SCOPED_TRACE(c.name);
    world = start;
    world.ProvinceTable[5].power = static_cast<int16_t>(c.province_power);
    world.ProvinceTable[5].barrier = static_cast<int16_t>(c.barrier);
    world.GeneralTable[6].soldiers = static_cast<int16_t>(c.defender_soldiers);
    world.GeneralTable[7].soldiers = world.GeneralTable[8].soldiers = 0;
    world.GeneralTable[4].personality = 1;
    world.GeneralTable[6].charm = 1;
    ScriptedRandom draws(c.draws);
    EXPECT_EQ(SiegeRoll(world, 1, 2, 5), c.result);
    EXPECT_EQ(world.ProvinceTable[5].barrier, c.barrier_after);
  }
}

TEST_F(WarTest, TenDefendersRuleOutTheOutrightResult) {
  world.GeneralTable[6].soldiers = 4;
  world.GeneralTable[7].soldiers = 6;
  world.GeneralTable[8].soldiers = 0;
  world.ProvinceTable[5].power = 50;
  world.ProvinceTable[5].barrier = 5;
  ScriptedRandom draws({{5, 0}, {40, 0}, {2, 0}});  // no Random(43)
  EXPECT_EQ(SiegeRoll(world, 1, 2, 5), 1);
}

struct PlunderCase {
  const char* name;
  int held;
  std::vector<ScriptedDraw> draws;
  int success, amount;
};

TEST_F(WarTest, PlunderTakesNoMoreThanTheTargetHoldsAndSkipsTheOwnerless) {
  // Province 1's neighbours are 0, 2 and 3; 3 belongs to nobody and is no
  // target, so the target is drawn from two.
  world.ProvinceOwners[3] = kNoOwner;
  world.GeneralTable[4].intelligence = 20;
  world.GeneralTable[4].race = 0;
  world.GeneralTable[6].intelligence = 5;
  world.GeneralTable[5].intelligence = 10;
  // Amount: 4 + (10 / 5 + 1) / 2 + 10 / 5 + 1 = 8.
  const std::vector<ScriptedDraw> roll = {{2, 1}, {10, 0}, {11, 0}, {5, 4}};
  const PlunderCase cases[] = {
      {"plenty", 40, roll, 1, 8},
      {"only five", 5, roll, 1, 5},
      {"nothing held", 0, roll, 0, 0},
  };
  const World start = world;
  for (const PlunderCase& c : cases) {
    SCOPED_TRACE(c.name);
    world = start;
    map = RecordingTurnMap{};
    world.KingdomTable[2].goods[0] = static_cast<int16_t>(c.held);
    const int own = world.KingdomTable[1].goods[0];
    std::vector<ScriptedDraw> draws = c.draws;
    draws.push_back({3, 0});  // the leader's growth
    ScriptedRandom scripted(draws);
    EXPECT_EQ(ComputerPlunder(world, map, 1), c.success);
    EXPECT_EQ(world.KingdomTable[2].goods[0], c.held - c.amount);
    EXPECT_EQ(world.KingdomTable[1].goods[0], own + c.amount);
    if (c.success) {
      EXPECT_EQ(map.continuation, 1111);
      EXPECT_EQ(map.NewsKinds(), std::vector<int>{17});
      EXPECT_EQ(map.news.NewsAmount, c.amount);
      EXPECT_EQ(map.news.NewsKingdomA, 2);
    } else {
      EXPECT_TRUE(map.calls.empty());
    }
  }
}

TEST_F(WarTest, AttackingAnAllyEndsTheAllianceAndAConquestTakesTheLastProvince) {
  // Kingdom 1, power 200, against its weak ally 2 whose front line has no
  // soldiers; kingdoms 0 and 3 are strong in soldiers and score low.
  world.ProvinceTable[1].power = 200;
  world.KingdomTable[1].relations[2] = world.KingdomTable[2].relations[1] = kRelationAlly;
  Fighter(4, 10, 50, 5, 100);
  world.KingdomTable[1].members[1] = 5;
  world.KingdomTable[1].members[5] = kNoGeneral;
  world.KingdomTable[1].strategistSlot = 1;
  Fighter(5, 10, 50, 3, 100);
  world.GeneralTable[6].soldiers = world.GeneralTable[7].soldiers = world.GeneralTable[8].soldiers = 0;
  for (int g : {0, 1, 2, 3, 9, 10, 11}) world.GeneralTable[g].soldiers = 1000;
  world.ProvinceTable[2].barrier = 9;
  world.CurrentMonth = 2;
  ScriptedRandom draws({
      {50, 0},
      {36, 0},  // the attack is made, on kingdom 2 (22 x 200 with no soldiers against it)
      {43, 0},
      {5, 0},
      {40, 0},
      {2, 0},  // a one-round siege: barrier 9 - 10 falls
      {5, 0},
      {2, 0},
      {5, 0},
      {2, 0},
      {5, 0},
      {2, 0},  // the three prisoners are released
  });
  EXPECT_EQ(ComputerAttack(world, map, 1), 1);
  EXPECT_EQ(world.KingdomTable[1].relations[2], kRelationNone);
  EXPECT_EQ(world.ProvinceOwners[2], 1);
  EXPECT_EQ(world.KingdomTable[2].status, kStatusDestroyed);
  for (int g : {6, 7, 8}) EXPECT_EQ(world.GeneralTable[g].kingdom, kKingdomFree) << g;
  EXPECT_EQ(map.NewsKinds(), (std::vector<int>{6, 7, 9, 10}));
  EXPECT_EQ(map.continuation, 1123);
  EXPECT_EQ(map.news.NewsKingdomA, 2);
  EXPECT_EQ(map.news.NewsKingdomB, 1);
  EXPECT_EQ(map.news.NewsTarget, 2);
  EXPECT_EQ(map.news.NewsActive, 1);
}

TEST_F(WarTest, AnAttackOnThePlayerIsHandedToTheWar) {
  world.PlayerKingdom = 2;
  world.ProvinceTable[1].power = 200;
  Fighter(4, 10, 50, 5, 1000);
  world.GeneralTable[6].soldiers = 1;
  for (int g : {0, 1, 2, 3, 9, 10, 11}) world.GeneralTable[g].soldiers = 1000;
  ScriptedRandom draws({{50, 0}, {36, 0}});
  EXPECT_EQ(ComputerAttack(world, map, 1), 1);
  EXPECT_EQ(map.continuation, 613);
  EXPECT_EQ(map.target_province, 2);
  EXPECT_EQ(map.attacker, 1);
  ASSERT_EQ(map.pages.size(), 1u);
  EXPECT_EQ(map.pages[0].face, 6);
  EXPECT_EQ(map.pages[0].picture_kind, TurnPicture::kCommand);
  EXPECT_EQ(map.pages[0].sound, TurnSound::kAttack);
  EXPECT_EQ(world.ProvinceOwners[2], 2) << "the battle decides";
}

TEST_F(WarTest, AnOwnerlessBorderProvinceIsSimplyTaken) {
  world.ProvinceOwners[3] = kNoOwner;
  ScriptedRandom draws({{50, 0}});
  EXPECT_EQ(ComputerAttack(world, map, 1), 1);
  EXPECT_EQ(world.ProvinceOwners[3], 1);
  EXPECT_EQ(map.continuation, 1121);
}

TEST_F(WarTest, RearrangeArmyFillsTheFrontFromTheStrongestStandby) {
  Kingdom& k = world.KingdomTable[29];
  // Front: 90 (lord), 91 (10 soldiers), empty, 93, 94; standby: 95 and 131.
  k.members[2] = kNoGeneral;
  k.members[6] = 131;
  k.strategistSlot = 5;  // general 95
  const int soldiers[] = {500, 10, 0, 300, 300, 200};
  for (int i = 0; i < 6; ++i) world.GeneralTable[90 + i].soldiers = static_cast<int16_t>(soldiers[i]);
  world.GeneralTable[131].soldiers = 400;
  RearrangeArmy(world, 29);
  // Slot 2 takes 131 (400); then 91 (10 soldiers) trades with 95 (200).
  EXPECT_EQ(std::vector<int>(k.members, k.members + kMemberSlots),
            (std::vector<int>{90, 95, 131, 93, 94, 91, 999, 999, 999, 999}));
  EXPECT_EQ(k.strategistSlot, 1);
  EXPECT_EQ(k.lordSlot, 0);
}

}  // namespace

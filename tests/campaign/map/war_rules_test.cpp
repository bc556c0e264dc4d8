// The rules of plunder, attack, the war's record and the prisoners, over a
// world of the test's own and scripted draws.
#include "campaign/map/war_rules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "campaign_fixture.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::SameWorld;
using campaign_test::WorldTest;

class WarRulesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world.PlayerKingdom = 0;
  }
  int Lord() const { return LordOf(world, 0); }
};

TEST_F(WarRulesTest, AClickedProvinceIsClassifiedByOwnerCandidacyAndRelation) {
  CommandState c;
  // Provinces 20..26 as the candidates, with owners and relations of their own.
  const int candidates[] = {20, 21, 22, 23, 24, 25};
  for (int i = 0; i < 6; ++i) c.CandidateProvinces[i] = candidates[i];
  c.CandidateCount = 6;
  world.ProvinceOwners[20] = kNoOwner;
  // Province 30 has no owner, like 20, but is not on the list. It shows that being a candidate is
  // decided before the owner is looked at.
  world.ProvinceOwners[30] = kNoOwner;
  world.ProvinceOwners[21] = 11;
  world.KingdomTable[0].relations[11] = kRelationOverlord;
  world.ProvinceOwners[22] = 12;
  world.KingdomTable[0].relations[12] = kRelationAlly;
  world.ProvinceOwners[23] = 13;
  world.KingdomTable[0].relations[13] = kRelationVassal;
  world.ProvinceOwners[24] = 14;
  world.KingdomTable[0].relations[14] = kRelationNone;
  // On the list but owned by the player, and still expected to be no candidate: the list alone
  // does not make a province a target.
  world.ProvinceOwners[25] = 0;  // the player's own
  world.ProvinceOwners[31] = 15;
  struct Case {
    int p;
    AttackKind kind;
    int phrase;
    bool target;
  };
  // A phrase of -1 means there is nothing to say. Numbers outside 0 to 39 are refused outright,
  // which is a different answer from a real province that is not on the list.
  const Case cases[] = {
      {20, AttackKind::kOwnerless, -1, true},    {30, AttackKind::kNotCandidate, -1, false},
      {31, AttackKind::kNotCandidate, -1, false}, {21, AttackKind::kOverlord, 11, true},
      {22, AttackKind::kAlly, 10, true},         {23, AttackKind::kVassal, 4, true},
      {24, AttackKind::kOpen, 16, true},         {25, AttackKind::kNotCandidate, -1, false},
      {-1, AttackKind::kRefused, -1, false},     {40, AttackKind::kRefused, -1, false},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ClassifyAttack(world, c, k.p), k.kind) << k.p;
    EXPECT_EQ(AttackPhrase(ClassifyAttack(world, c, k.p)), k.phrase) << k.p;
    EXPECT_EQ(IsAttackTargetIn(world, c, k.p), k.target) << k.p;
  }
  // Province 22 still stands at index 2 of the array, but a count of 2 covers only indexes 0 and
  // 1. Old entries behind the count must be ignored.
  c.CandidateCount = 2;
  EXPECT_FALSE(IsAttackTargetIn(world, c, 22)) << "only the first CandidateCount entries count";
}

TEST_F(WarRulesTest, AnAttackBreaksAnAllianceOrFreesAVassalAndNothingElse) {
  struct Case {
    int relation;
    int status_after;
    bool changes;
  };
  for (const Case& c : {Case{kRelationAlly, kStatusVassal, true}, Case{kRelationVassal, kStatusIndependent, true},
                        Case{kRelationNone, kStatusVassal, false}, Case{kRelationOverlord, kStatusVassal, false}}) {
    World w = world;
    w.KingdomTable[0].relations[12] = static_cast<uint8_t>(c.relation);
    // The two sides of a treaty have to agree. If kingdom 12 is the player's vassal, the player is
    // its overlord, while an alliance reads the same from both sides.
    w.KingdomTable[12].relations[0] = static_cast<uint8_t>(c.relation == kRelationVassal ? kRelationOverlord : c.relation);
    // Every case starts with kingdom 12 as a vassal by status. Breaking an alliance must leave
    // that alone, and attacking one's own vassal must turn it into an independent kingdom.
    w.KingdomTable[12].status = kStatusVassal;
    const World before = w;
    BreakTreaty(w, 0, 12);
    EXPECT_EQ(w.KingdomTable[12].status, c.status_after) << c.relation;
    if (!c.changes) {
      EXPECT_TRUE(SameWorld(w, before)) << c.relation;
      continue;
    }
    EXPECT_EQ(w.KingdomTable[0].relations[12], kRelationNone);
    EXPECT_EQ(w.KingdomTable[12].relations[0], kRelationNone);
    // Checks that some growth was counted for the broken treaty, without fixing whose or how much.
    EXPECT_NE(std::memcmp(w.GrowthCounters, before.GrowthCounters, sizeof w.GrowthCounters), 0)
        << "the broken treaty's growth";
  }
}

TEST_F(WarRulesTest, PlunderTakesAtMostTheTargetsHoldingAndCapsThePlayersAt999) {
  struct Case {
    int target_has, player_has, amount, taken, target_after, player_after;
  };
  // In the third case 50 are taken and the player would reach 1040, so his stock stops at 999 and
  // 41 are lost. The target still pays the full 50, and 50 is also what the call returns.
  const Case cases[] = {
      {50, 10, 20, 20, 30, 30}, {5, 10, 20, 5, 0, 15}, {100, 990, 50, 50, 50, 999}, {0, 7, 5, 0, 0, 7},
  };
  for (const Case& c : cases) {
    World w = world;
    w.KingdomTable[12].goods[2] = static_cast<int16_t>(c.target_has);
    w.KingdomTable[0].goods[2] = static_cast<int16_t>(c.player_has);
    // The expected world is a full copy with two numbers changed, so the comparison also proves
    // that no other good, kingdom or general was touched.
    World expected = w;
    expected.KingdomTable[12].goods[2] = static_cast<int16_t>(c.target_after);
    expected.KingdomTable[0].goods[2] = static_cast<int16_t>(c.player_after);
    EXPECT_EQ(PlunderTransfer(w, 0, 12, 2, c.amount), c.taken) << c.target_has;
    EXPECT_TRUE(SameWorld(w, expected)) << c.target_has;
  }
  EXPECT_EQ(PlunderTransfer(world, 0, 12, 4, 10), 0) << "no such good";
}

TEST_F(WarRulesTest, AFailedPlunderCostsMoraleOnlyOnTheAdvancedDifficulty) {
  const int g = Lord();
  struct Case {
    int difficulty, morale, draw, after;
  };
  // On difficulty 1 the loss is 2 plus a draw of 0 or 1: a draw of 1 takes 50 to 47, a draw of 0
  // takes it to 48, and 2 stops at 0 instead of -1. On difficulty 0 the -1 stands for no draw at
  // all.
  for (const Case& c : {Case{1, 50, 1, 47}, Case{1, 50, 0, 48}, Case{1, 2, 1, 0}, Case{0, 50, -1, 50}}) {
    world.DifficultyFlag = c.difficulty;
    world.GeneralTable[g].morale = static_cast<int16_t>(c.morale);
    std::vector<ScriptedDraw> draws;
    // Each scripted draw names the range asked for and then the value to return, so {2, 1} answers
    // a draw from 0 to 1 with 1.
    if (c.draw >= 0) draws.push_back({2, c.draw});
    ScriptedRandom random(draws);
    PlunderFailureMorale(world, g);
    EXPECT_EQ(world.GeneralTable[g].morale, c.after) << c.difficulty << " " << c.morale;
  }
}

TEST_F(WarRulesTest, TheRecordCarriesTheWarAndTheMonthInSixtyInts) {
  CommandState c;
  CycleState cycle;
  // Alternating flags and a reversed turn order give neighbouring fields different values, so a
  // shifted or swapped copy would show.
  for (int i = 0; i < kMemberSlots; ++i) c.ActedFlags[i] = i % 2;
  for (int i = 0; i < kKingdomCount; ++i) cycle.TurnOrder[i] = 39 - i;
  cycle.TurnIndex = 17;
  cycle.CycleStep = kCycleTurns;
  cycle.PendingEvent = 58;
  BattleHandover h;
  // Fills the record with a pattern first, so a field that MakeHandover forgets to set keeps
  // 0x55555555 and fails the comparison.
  std::memset(&h, 0x55, sizeof h);
  ASSERT_TRUE(MakeHandover(kWarAttack, 12, 21, c, cycle, &h));
  int32_t ints[60];
  // Reads the record as plain integers, which pins the order and size of its fields. Adding,
  // moving or widening a field breaks this test even if the code using the names still works.
  std::memcpy(ints, &h, sizeof ints);
  int32_t expected[60] = {240, 1, -1, 0, 12, 21};
  for (int i = 0; i < 10; ++i) expected[6 + i] = i % 2;
  for (int i = 0; i < 40; ++i) expected[16 + i] = 39 - i;
  expected[56] = 17;
  expected[57] = 2;
  expected[58] = 0;
  expected[59] = 58;
  for (int i = 0; i < 60; ++i) EXPECT_EQ(ints[i], expected[i]) << "int " << i + 1;
  ASSERT_TRUE(MakeHandover(kWarFinalBattle, 41, 0, c, cycle, &h));
  EXPECT_EQ(h.mode, 3);
  EXPECT_EQ(h.opponentKingdom, 41);
  EXPECT_EQ(h.roundCounter, 0) << "every war starts at round 1";
  // Opponents run up to 41, accepted just above, and 42 is the first one refused. Provinces end at
  // 39.
  for (int opponent : {-1, 42, 999}) EXPECT_FALSE(MakeHandover(kWarAttack, opponent, 3, c, cycle, &h)) << opponent;
  EXPECT_FALSE(MakeHandover(kWarAttack, 3, 40, c, cycle, &h));
}

TEST_F(WarRulesTest, OnlyRealGeneralsGoToWarAndTheRecordComesBackClamped) {
  Kingdom& player = world.KingdomTable[0];
  player.members[0] = 217;
  // Neither 217 nor -4 may go to war, and both must give an empty unit. The later members do not
  // move up: slot 3 still fills unit 3.
  player.members[1] = -4;
  world.GeneralTable[player.members[2]].soldiers = 0;
  const int leader = player.members[3];
  const WarOpening o = MakeOpening(world, 12, 21, leader);
  EXPECT_EQ(o.unitsA.units[0].general, kEmptyUnit);
  EXPECT_EQ(o.unitsA.units[1].general, kEmptyUnit);
  EXPECT_EQ(o.unitsA.units[2].able, 0) << "without soldiers";
  EXPECT_EQ(o.unitsA.units[3].general, leader);
  EXPECT_EQ(o.leadingGeneral, leader);
  EXPECT_EQ(o.playerKingdom, 0);
  EXPECT_EQ(o.weather, 0);
  EXPECT_EQ(o.unitsB.units[0].general, world.KingdomTable[12].members[0]);

  BattleHandover h{};
  // Four broken values get different repairs. A flag of 7 becomes 1, a kingdom of 77 in the turn
  // order becomes 0 and not 39, an index of 90 is cut to 39, and a step of -3 is raised to 0.
  for (int i = 0; i < 10; ++i) h.actedFlags[i] = i == 4 ? 7 : 0;
  for (int i = 0; i < 40; ++i) h.turnOrder[i] = i == 5 ? 77 : i;
  h.turnIndex = 90;
  h.cycleStep = -3;
  CommandState c;
  CycleState cycle;
  RestoreFromHandover(h, c, cycle);
  EXPECT_EQ(c.ActedFlags[4], 1);
  EXPECT_EQ(cycle.TurnOrder[5], 0);
  EXPECT_EQ(cycle.TurnOrder[6], 6);
  EXPECT_EQ(cycle.TurnIndex, 39);
  EXPECT_EQ(cycle.CycleStep, 0);
}

TEST_F(WarRulesTest, StoryEventsFollowTheProvinceCountAndTheLordsRow) {
  // Kingdom 0's lord has the row with events 61, 62 and 63.
  struct Case {
    int n, event;
  };
  // Counts 2, 11, 25 and 35 give the same events to every lord, while 5, 15 and 30 read the lord's
  // own row. The count must match exactly: 3 gives -1 although 2 has an event.
  const Case cases[] = {{2, 57}, {11, 58}, {25, 59}, {35, 60}, {5, 61}, {15, 62}, {30, 63},
                        {1, -1}, {3, -1}, {40, -1}, {0, -1}};
  for (const Case& c : cases) EXPECT_EQ(GetEventNumber(world, c.n), c.event) << c.n;
  world.PlayerKingdom = 1;  // a lord whose row holds -1
  EXPECT_EQ(GetEventNumber(world, 5), -1);
  EXPECT_EQ(GetEventNumber(world, 2), 57);
  // Finds the lowest general number without a row in the table. The break skips the increment, so
  // with rows for 0 and 1 but none for 2 the loop ends with rowless at 2.
  int rowless = 0;
  for (bool found = true; found; ++rowless) {
    found = false;
    for (const LordEventRow& r : LordEventTable.rows) found |= r.lord == rowless;
    if (!found) break;
  }
  // Makes that general the lord of kingdom 1, which is the player's at this point, so the lookup
  // finds no row at all instead of a row holding -1.
  world.KingdomTable[1].members[world.KingdomTable[1].lordSlot] = static_cast<int16_t>(rowless);
  EXPECT_EQ(GetEventNumber(world, 15), -1);
  EXPECT_EQ(LordEndingEvent(world), -1);
}

TEST_F(WarRulesTest, FourKingdomsMeetAFinalBattle) {
  struct Case {
    int kingdom;
    int general;   // put among the members (-1: none of the two)
    int event, army;
  };
  // Kingdom 0 needs general 210 in its ranks and meets army 40. Kingdoms 10, 35 and 39 meet army
  // 41 as long as general 0 is not among their members. Kingdom 5 has no final battle either way.
  const Case cases[] = {
      {0, 210, 76, 40}, {0, -1, -1, -1}, {10, -1, 75, 41}, {10, 0, -1, -1}, {35, -1, 74, 41},
      {35, 0, -1, -1},  {39, -1, 81, 41}, {39, 0, -1, -1}, {5, -1, -1, -1},  {5, 210, -1, -1},
  };
  for (const Case& c : cases) {
    World w = world;
    w.PlayerKingdom = c.kingdom;
    // Takes generals 0 and 210 out of the ranks first, so the case's own column alone decides
    // whether either of them is present.
    for (int16_t& m : w.KingdomTable[c.kingdom].members)
      if (m == 0 || m == 210) m = kNoGeneral;
    if (c.general >= 0) w.KingdomTable[c.kingdom].members[9] = static_cast<int16_t>(c.general);
    const FinalBattlePlan plan = FinalBattleFor(w);
    EXPECT_EQ(plan.event, c.event) << c.kingdom << " " << c.general;
    EXPECT_EQ(plan.army, c.army) << c.kingdom << " " << c.general;
  }
}

TEST_F(WarRulesTest, TheEndingsOfAFinalBattle) {
  world.PlayerKingdom = 0;
  // General 210 among the members overrides the lord's own ending. Once he is removed, the same
  // lord falls back to the event in his row.
  world.KingdomTable[0].members[9] = 210;
  EXPECT_EQ(FinalWonEvent(world), 80);
  world.KingdomTable[0].members[9] = kNoGeneral;
  EXPECT_EQ(FinalWonEvent(world), LordEndingEvent(world));
  EXPECT_EQ(FinalLostEvent(world, 41), -1) << "kingdom 0 has no lost ending";
  world.PlayerKingdom = 10;
  world.KingdomTable[10].members[9] = 0;
  EXPECT_EQ(FinalWonEvent(world), 41);
  // The lost endings depend on who serves the player. With none of these four in kingdom 10 the
  // event is 79, with 53 alone it is 78, and with 1, 2 and 3 added it is 77, although 53 still
  // qualifies for 78.
  for (int g : {1, 2, 3, 53}) world.GeneralTable[g].kingdom = 5;
  EXPECT_EQ(FinalLostEvent(world, 40), -1) << "against army 40";
  EXPECT_EQ(FinalLostEvent(world, 41), 79);
  world.GeneralTable[53].kingdom = 10;
  EXPECT_EQ(FinalLostEvent(world, 41), 78);
  for (int g : {1, 2, 3}) world.GeneralTable[g].kingdom = 10;
  EXPECT_EQ(FinalLostEvent(world, 41), 77);
}

TEST_F(WarRulesTest, PrisonersAreTakenFromTheLastSlotDown) {
  Kingdom& k = world.KingdomTable[12];
  for (int16_t& m : k.members) m = kNoGeneral;
  k.members[0] = 40;
  k.members[3] = 41;
  // Slots 5 and 7 hold values that are not generals. They lie above the first real prisoner, so
  // the search from the last slot has to step over them without counting or clearing them.
  k.members[5] = 230;  // not a general
  k.members[7] = -1;
  EXPECT_EQ(MembersHeld(world, 12), 2);
  EXPECT_EQ(TakePrisoner(world, 12), 41);
  EXPECT_EQ(k.members[3], kNoGeneral);
  EXPECT_EQ(TakePrisoner(world, 12), 40);
  EXPECT_EQ(TakePrisoner(world, 12), -1);
  EXPECT_EQ(k.members[5], 230) << "what is no general stays";
  EXPECT_EQ(TakePrisoner(world, 45), -1);
}

TEST_F(WarRulesTest, APrisonerOffersToServeWhenTheLordsCharmOutweighsHisLoyalty) {
  const int p = 60;
  // The lord's side is 3 x charm plus a draw of 0 to 10, the prisoner's is 5 x loyalty. Here both
  // start at 60, so a draw of 0 ties and fails, while a draw of 1 gives 61 and succeeds.
  world.GeneralTable[Lord()].charm = 20;  // 60 + r
  world.GeneralTable[p].loyalty = 12;     // 60
  {
    ScriptedRandom random({{11, 0}});
    EXPECT_FALSE(PrisonerOffers(world, p)) << "60 < 60 fails";
  }
  {
    ScriptedRandom random({{11, 1}});
    EXPECT_TRUE(PrisonerOffers(world, p));
  }
  // A full army: no offer, and no draw either.
  for (int16_t& m : world.KingdomTable[0].members)
    if (m < 0 || m >= 230) m = 100;
  ScriptedRandom none({});
  EXPECT_FALSE(PrisonerOffers(world, p));
}

TEST_F(WarRulesTest, PersuasionDrawsElevenTwentyAndOnTheAdvancedFive) {
  const int p = 60;
  world.GeneralTable[Lord()].charm = 10;  // A = 30 + R(11)
  world.GeneralTable[p].loyalty = 5;      // B = 15 + R(20) + 5
  struct Case {
    int difficulty;
    std::vector<ScriptedDraw> draws;
    bool success;
  };
  // The order of the draws is part of the rule: 11, then 20, then 5 on the advanced difficulty
  // only. There the prisoner's loyalty is also added once more, which is the last 5 in the sums.
  const Case cases[] = {
      {0, {{11, 0}, {20, 9}}, true},    // 30 > 29
      {0, {{11, 0}, {20, 10}}, false},  // a tie fails
      {0, {{11, 10}, {20, 19}}, true},  // 40 > 39
      {1, {{11, 10}, {20, 14}, {5, 0}}, true},   // 40 > 34 + 0 + 5
      {1, {{11, 10}, {20, 14}, {5, 1}}, false},  // 40 = 35 + 5
  };
  for (const Case& c : cases) {
    world.DifficultyFlag = c.difficulty;
    ScriptedRandom random(c.draws);
    EXPECT_EQ(PersuasionRoll(world, p), c.success);
  }
  // Loyalty 25 on the advanced difficulty: 25 + R(5) more on his side.
  world.GeneralTable[p].loyalty = 25;
  world.GeneralTable[Lord()].charm = 60;  // A = 180 + r
  world.DifficultyFlag = 1;
  // The lord reaches 184 against 113, so the persuasion succeeds even with the extra loyalty
  // counted.
  ScriptedRandom random({{11, 4}, {20, 4}, {5, 4}});  // B = 75 + 4 + 5 + 4 + 25 = 113
  EXPECT_TRUE(PersuasionRoll(world, p));
}

TEST_F(WarRulesTest, EachAnswerSettlesThePrisonersFate) {
  const int p = 60;
  world.GeneralTable[p].soldiers = 300;
  Kingdom& mine = world.KingdomTable[0];
  // Keeps the lord and empties every other slot, so a recruit has exactly one place to land: slot
  // 1 if the lord sits in slot 0, otherwise slot 0.
  for (int16_t& m : mine.members) m = m == mine.members[mine.lordSlot] ? m : kNoGeneral;
  const int first_empty = mine.lordSlot == 0 ? 1 : 0;
  world.GeneralTable[Lord()].charm = 100;
  world.GeneralTable[p].loyalty = 0;
  struct Case {
    int code;
    std::vector<ScriptedDraw> draws;
    int kingdom, soldiers;
    bool joins, persuaded;
  };
  // The return value reports a successful persuasion and not that the general joined, so accepting
  // his offer returns false. An accepted general keeps his 300 soldiers, while a released or
  // persuaded one loses them.
  const Case cases[] = {
      {kAnswerAccept, {}, 0, 300, true, false},
      {kAnswerExecute, {}, kKingdomExecuted, 300, false, false},
      {kAnswerRelease, {}, kKingdomFree, 0, false, false},
      {kAnswerPersuade, {{11, 0}, {20, 0}}, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    // Each answer is applied to a fresh copy, since the first one already fills the free slot and
    // moves the prisoner.
    World w = world;
    ScriptedRandom random(c.draws);
    EXPECT_EQ(ApplyPrisonerAnswer(w, c.code, p), c.persuaded) << c.code;
    EXPECT_EQ(w.GeneralTable[p].kingdom, c.kingdom) << c.code;
    EXPECT_EQ(w.GeneralTable[p].soldiers, c.soldiers) << c.code;
    EXPECT_EQ(w.KingdomTable[0].members[first_empty] == p, c.joins) << c.code;
  }
  // A failed persuasion still gives the recruit's growth and frees him.
  world.GeneralTable[Lord()].charm = 0;
  // With charm 0 the lord has 0 against 270 + 0 + 5, so the persuasion is bound to fail.
  world.GeneralTable[p].loyalty = 90;
  World w = world;
  ScriptedRandom random({{11, 0}, {20, 0}});
  EXPECT_FALSE(ApplyPrisonerAnswer(w, kAnswerPersuade, p));
  EXPECT_EQ(w.GeneralTable[p].kingdom, kKingdomFree);
  EXPECT_EQ(w.GeneralTable[p].soldiers, 0);
  EXPECT_NE(std::memcmp(w.GrowthCounters[p], world.GrowthCounters[p], sizeof w.GrowthCounters[p]), 0);
  EXPECT_EQ(w.KingdomTable[0].members[first_empty], kNoGeneral);
}

}  // namespace

/*
 * Checks how alliances, vassalage, persuasion and independence change the world, both when the
 * player answers a proposal and when a computer kingdom acts by itself. Each test adjusts the
 * fixture's world, declares a script of draws and calls one rule, which reports through the
 * recording map. The scripts are passed to no rule, so they must be declared before the call, and
 * their pairs must stand in the order the rule draws. A bond is kept in both kingdoms' relation
 * rows, and a vassal also has it in his status, so the tests look at each side.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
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

// The player holds kingdom 0; kingdom 2 proposes, with envoy 6.
class DiplomacyTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world.PlayerKingdom = 0;
  }
  // Compares the growth counters alone, because accepting and declining leave different relations
  // and a comparison of whole worlds would fail.
  bool SameCounters(const World& a, const World& b) {
    return std::memcmp(a.GrowthCounters, b.GrowthCounters, sizeof a.GrowthCounters) == 0;
  }
  RecordingTurnMap map;
};

TEST_F(DiplomacyTest, AcceptingAnAllianceBindsBothSides) {
  ScriptedRandom none({});
  ApplyAllianceAnswer(world, map, kAllianceAccept, 6, 2);
  EXPECT_EQ(world.KingdomTable[0].relations[2], kRelationAlly);
  EXPECT_EQ(world.KingdomTable[2].relations[0], kRelationAlly);
  EXPECT_EQ(map.continuation, 1201);
  EXPECT_EQ(map.NewsKinds(), std::vector<int>{2});
  EXPECT_EQ(map.pages[0].picture_kind, TurnPicture::kCommand);
  EXPECT_EQ(map.pages[0].picture, 3);
  EXPECT_EQ(map.news.NewsKingdomA, 0);
  EXPECT_EQ(map.news.NewsKingdomB, 2);
}

TEST_F(DiplomacyTest, DecliningAnAllianceStillGrowsTheEnvoyAndTheTurnGoesOn) {
  World accepted = world;
  {
    // The accepted run gets a map of its own, since the calls in the shared map are compared
    // exactly below and its page would be among them.
    RecordingTurnMap other;
    ApplyAllianceAnswer(accepted, other, kAllianceAccept, 6, 2);
  }
  // Independence: kingdom 2 is nobody's vassal; persuasion draws its own
  // kingdom and goes on to vassalage, which finds no one weak enough.
  ScriptedRandom draws({{40, 2}});
  ApplyAllianceAnswer(world, map, kAllianceDecline, 6, 2);
  EXPECT_EQ(world.KingdomTable[0].relations[2], kRelationNone);
  EXPECT_TRUE(SameCounters(world, accepted)) << "the envoy grows as if he had succeeded";
  // A single call means that no page was shown on the way, although the proposer went on to
  // persuasion and vassalage.
  EXPECT_EQ(map.calls, std::vector<std::string>{"ResumeMonth"});
}

TEST_F(DiplomacyTest, AcceptingVassalageDropsTheOldOverlordFirst) {
  // The player is kingdom 5's vassal already.
  world.KingdomTable[0].status = kStatusVassal;
  // The two rows mirror each other: the vassal's row names his overlord and the overlord's row
  // names his vassal. Clearing just one would leave kingdom 5 with a vassal who serves kingdom 2.
  world.KingdomTable[0].relations[5] = kRelationOverlord;
  world.KingdomTable[5].relations[0] = kRelationVassal;
  ScriptedRandom none({});
  ApplyVassalageAnswer(world, map, kVassalAccept, 6, 2);
  EXPECT_EQ(world.KingdomTable[0].relations[5], kRelationNone);
  EXPECT_EQ(world.KingdomTable[5].relations[0], kRelationNone);
  // The status is the same before and after, so only the relation rows show that the overlord has
  // changed.
  EXPECT_EQ(world.KingdomTable[0].status, kStatusVassal);
  EXPECT_EQ(world.KingdomTable[0].relations[2], kRelationOverlord);
  EXPECT_EQ(world.KingdomTable[2].relations[0], kRelationVassal);
  EXPECT_EQ(map.continuation, 1221);
  EXPECT_EQ(map.pages.at(0).picture, 4);
}

TEST_F(DiplomacyTest, DecliningVassalageChangesNoBond) {
  const World before = world;
  ScriptedRandom none({});
  ApplyVassalageAnswer(world, map, kVassalDecline, 6, 2);
  // Covers every kingdom, not just the two in the talks, but nothing outside the kingdom table.
  EXPECT_EQ(std::memcmp(world.KingdomTable, before.KingdomTable, sizeof world.KingdomTable), 0);
  EXPECT_EQ(map.calls, std::vector<std::string>{"ResumeMonth"});
}

TEST_F(DiplomacyTest, ALordIsNeverPersuaded) {
  ScriptedRandom none({});
  // The lord is turned away before any draw, hence the empty script.
  EXPECT_EQ(PersuadeRoll(world, 2, 6, 1, LordOf(world, 1)), 0);
}

TEST_F(DiplomacyTest, PersuasionThatDrawsALordGoesOnToVassalage) {
  const World before = world;
  // r = 1, slot 0 (its lord); vassalage finds nobody below a fifth.
  ScriptedRandom draws({{40, 1}, {10, 0}});
  ComputerPersuasion(world, map, 2);
  EXPECT_TRUE(campaign_test::SameWorld(world, before));
  EXPECT_TRUE(map.calls.empty());
}

TEST_F(DiplomacyTest, AWonGeneralLeavesAClosedUpHalfBehind) {
  // Kingdom 29 (90..95, strategist slot 2) loses general 91 of slot 1 to
  // kingdom 2; envoy of slot 0 (general 6) wins.
  world.KingdomTable[29].diplomatSlot = 3;
  world.GeneralTable[6].charm = 25;
  world.GeneralTable[6].loyalty = 0;
  // The draws pick the target kingdom, the slot of the general wanted and the envoy's slot, in
  // that order; the last two belong to the contest itself.
  ScriptedRandom draws({{40, 29}, {10, 1}, {10, 0}, {11, 10}, {15, 0}});
  ComputerPersuasion(world, map, 2);
  const Kingdom& r = world.KingdomTable[29];
  // Only slots 0 to 4 close up. Generals 92, 93 and 94 each move one place forward, slot 4 falls
  // empty, and 95 stays in slot 5.
  EXPECT_EQ(std::vector<int>(r.members, r.members + kMemberSlots),
            (std::vector<int>{90, 92, 93, 94, 999, 95, 999, 999, 999, 999}));
  // Posts are stored as slots, not as generals, so they have to move with their holders: the
  // strategist 92 goes from slot 2 to 1 and the diplomat 93 from 3 to 2.
  EXPECT_EQ(r.strategistSlot, 1);
  EXPECT_EQ(r.diplomatSlot, 2);
  EXPECT_EQ(world.GeneralTable[91].kingdom, 2);
  EXPECT_EQ(world.KingdomTable[2].members[3], 91);
  EXPECT_EQ(map.continuation, 1222);
  EXPECT_EQ(map.pages.at(0).face, 91);
}

TEST_F(DiplomacyTest, AKingdomWithThreeBondsMakesNoAllianceAndNoVassal) {
  // Setting kingdom 9's own row is enough to stop both rules before their first draw.
  world.KingdomTable[9].relations[7] = world.KingdomTable[9].relations[10] = world.KingdomTable[9].relations[21] = 1;
  ScriptedRandom none({});
  EXPECT_EQ(ComputerAlliance(world, map, 9), 0);
  ComputerVassalage(world, map, 9);
  EXPECT_TRUE(map.calls.empty());
}

TEST_F(DiplomacyTest, AnAllianceProposalToThePlayerWaitsForHisAnswer) {
  // Kingdom 1's neighbours: 0 (player), 2, 3 (ally already). Both are weaker
  // than kingdom 1 made strong, so only the draws make them candidates.
  world.ProvinceTable[1].power = 200;
  world.GeneralTable[4].personality = 1;
  // Kingdom 0 is accepted on its first draw, so it uses one pair. Kingdom 2 fails that draw (1 is
  // not below 0) and takes the second, and the ally 3 takes none.
  ScriptedRandom draws({
      {4, 3},  // kingdom 0: 1 < 3
      {4, 0},
      {44, 5},  // kingdom 2: neither
      {1, 0},   // the only candidate
      {11, 10},
      {44, 0},
  });
  EXPECT_EQ(ComputerAlliance(world, map, 1), 1);
  EXPECT_EQ(map.continuation, 421);
  EXPECT_EQ(map.proposer, 1);
  EXPECT_EQ(map.news.NewsKingdomA, 0);
  EXPECT_EQ(world.KingdomTable[0].relations[1], kRelationNone) << "the player answers";
}

TEST_F(DiplomacyTest, AStrongVassalBreaksFree) {
  // Kingdom 33 starts as 29's vassal by its bytes; give it the status too.
  world.KingdomTable[33].status = kStatusVassal;
  world.GeneralTable[107].loyalty = 0;
  ScriptedRandom draws({{3, 2}});
  ComputerIndependence(world, map, 33);
  EXPECT_EQ(world.KingdomTable[33].status, kStatusIndependent);
  // Breaking free has to clear three places: the status, the vassal's row and the former
  // overlord's row.
  EXPECT_EQ(world.KingdomTable[33].relations[29], kRelationNone);
  EXPECT_EQ(world.KingdomTable[29].relations[33], kRelationNone);
  EXPECT_EQ(map.continuation, 1211);
  EXPECT_EQ(map.NewsKinds(), std::vector<int>{3});
}

TEST_F(DiplomacyTest, NobodysProvinceBringsNoNeighbourToTheTalks) {
  // Kingdom 1's border: provinces 0, 2 and 3; 3 belongs to nobody and takes
  // no draw, and no relation byte 40 is read or written.
  world.ProvinceOwners[3] = kNoOwner;
  world.ProvinceTable[1].power = 200;
  world.GeneralTable[4].personality = 1;
  const World before = world;
  // Two pairs each for kingdoms 0 and 2, which both fail; a draw for province 3 would need a fifth
  // pair.
  ScriptedRandom draws({{4, 0}, {44, 5}, {4, 0}, {44, 5}});
  EXPECT_EQ(ComputerAlliance(world, map, 1), 0);
  EXPECT_TRUE(campaign_test::SameWorld(world, before));
}

TEST_F(DiplomacyTest, AWeakNeighbourBecomesAVassal) {
  world.ProvinceTable[1].power = 200;
  world.ProvinceTable[2].power = 30;  // below a fifth of 200
  world.GeneralTable[4].charm = world.GeneralTable[4].diplomacy = 25;
  world.GeneralTable[6].personality = 5;
  for (int g : {6, 7, 8}) world.GeneralTable[g].soldiers = 0;
  // x = 15 + 10 + 0 + 0 against y = 10 + 0.
  ScriptedRandom draws({{1, 0}, {10, 0}, {11, 10}, {25, 0}});
  ComputerVassalage(world, map, 1);
  EXPECT_EQ(world.KingdomTable[2].status, kStatusVassal);
  EXPECT_EQ(world.KingdomTable[2].relations[1], kRelationOverlord);
  EXPECT_EQ(world.KingdomTable[1].relations[2], kRelationVassal);
  EXPECT_EQ(map.continuation, 1221);
  EXPECT_EQ(map.NewsKinds(), std::vector<int>{1});
  // Kingdom A is the side that was asked and B the one that proposed, the same order as in the
  // alliance news.
  EXPECT_EQ(map.news.NewsKingdomA, 2);
  EXPECT_EQ(map.news.NewsKingdomB, 1);
}

}  // namespace

/*
 * Checks how campaign events feed the growth counters of single generals, and how the monthly
 * roll-up turns those counters into ability changes. The hook tests build two kingdoms with known
 * officers, remember the counter table, call one hook and compare the sparse difference with the
 * expected one, so a change to an unlisted general fails too. Random draws come from a script that
 * must be used up exactly, which fixes the number and order of draws. The roll-up tests work on
 * the counters and abilities directly and need no snapshot.
 */
#include "campaign/growth.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <map>
#include <utility>

#include "campaign_fixture.h"
#include "campaign/world_tables.h"

namespace {

using namespace campaign;
using campaign_test::Draw;
using campaign_test::ScriptedRandom;
using campaign_test::WorldTest;

// (general, counter) -> change
using Deltas = std::map<std::pair<int, int>, int>;

// Base of the hook tests. SetUp has to finish its edits before a hook runs, because Changes()
// measures against the snapshot taken at its end.
class GrowthTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Kingdom 5: lord 15, strategist 16, domestic officer 17, diplomat 131, plain member 132.
    Kingdom& a = KingdomTable[5];
    // Officer slots are indexes into members, so diplomatSlot = 3 makes 131 the diplomat. Member
    // 132 sits at index 6 and holds no post; the independence case expects its loyalty to rise as
    // well, so a hook that walks the members has to reach that far.
    a.members[3] = 131;
    a.members[6] = 132;
    a.strategistSlot = 1;
    a.domesticSlot = 2;
    a.diplomatSlot = 3;
    // Kingdom 7: lord 20, diplomat 21, no strategist, no domestic officer.
    Kingdom& b = KingdomTable[7];
    // kNoSlot marks a vacant post. A hook that rewards or punishes the strategist must skip it
    // here instead of indexing members with it.
    b.strategistSlot = kNoSlot;
    b.diplomatSlot = 1;
    // The copy covers sizeof before_ bytes, so before_ must keep the same dimensions and element
    // type as GrowthCounters.
    std::memcpy(before_, GrowthCounters, sizeof before_);
  }

  // Builds a map holding just the counters that moved since SetUp. Unchanged counters have no
  // entry, so an expected map must not list a change of 0, and comparing for equality also proves
  // that nobody else was touched.
  Deltas Changes() const {
    Deltas d;
    for (int g = 0; g < kGeneralCount; ++g) {
      for (int c = 0; c < kGrowthCounterCount; ++c) {
        if (GrowthCounters[g][c] != before_[g][c]) d[{g, c}] = GrowthCounters[g][c] - before_[g][c];
      }
    }
    return d;
  }

  int32_t before_[kGeneralCount][kGrowthCounterCount];
};

// Column numbers of GrowthCounters in the order AbilityOf uses: strength, intelligence, charm,
// diplomacy, loyalty.
constexpr int c0 = 0, c1 = 1, c2 = 2, c3 = 3, c4 = 4;

// ---- the monthly roll-up -----------------------------------------------------

struct RollCase {
  int counter;
  int ability;
  int value;
  int newAbility;
  // The counter left after the roll-up; on a step it lands on the far side of zero instead of at
  // zero.
  int newValue;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failing case would show up as raw bytes.
void PrintTo(const RollCase& c, std::ostream* os) { *os << "c" << c.counter << " = " << c.value; }

class RollUpTest : public WorldTest, public ::testing::WithParamInterface<RollCase> {};

// Returns a reference, so the tests can set an ability as well as read it. The counter must be 0
// to 4, as the array is indexed without a check.
int16_t& AbilityOf(General& g, int counter) {
  int16_t* fields[] = {&g.strength, &g.intelligence, &g.charm, &g.diplomacy, &g.loyalty};
  return *fields[counter];
}

// A counter must pass its threshold u, not just reach it, to move the ability by one; it is then
// set to u with the opposite sign. With u = 7, a counter of 8 lifts strength 10 to 11 and becomes
// -7, while 7 changes nothing. General 216 is tested because it is the highest index the hooks
// accept; 217 is ignored further down.
TEST_P(RollUpTest, OneStepWithHysteresis) {
  const RollCase& c = GetParam();
  for (int g : {3, 216}) {
    AbilityOf(GeneralTable[g], c.counter) = static_cast<int16_t>(c.ability);
    GrowthCounters[g][c.counter] = c.value;
  }
  ApplyGeneralGrowth();
  for (int g : {3, 216}) {
    EXPECT_EQ(AbilityOf(GeneralTable[g], c.counter), c.newAbility) << g;
    EXPECT_EQ(GrowthCounters[g][c.counter], c.newValue) << g;
  }
}

// Besides both sides of the thresholds, the rows pin two rules. At a limit the ability stays but
// the counter still flips: intelligence 25 with counter 5 stays 25 and leaves -4. The excess is
// dropped: charm 5 with counter 40 gives 6 and -4, not several steps.
INSTANTIATE_TEST_SUITE_P(Thresholds, RollUpTest,
                         ::testing::Values(RollCase{c0, 10, 8, 11, -7},    // 무력, u = 7
                                           RollCase{c0, 10, 7, 10, 7},
                                           RollCase{c0, 10, -7, 10, -7},
                                           RollCase{c0, 10, -8, 9, 7},
                                           RollCase{c1, 25, 5, 25, -4},    // 지력 at the top, u = 4
                                           RollCase{c1, 25, -5, 24, 4},
                                           RollCase{c2, 5, 4, 5, 4},       // 매력, u = 4
                                           RollCase{c2, 5, 40, 6, -4},     // one step, however big
                                           RollCase{c3, 0, -3, 0, 2},      // 외교 at the bottom, u = 2
                                           RollCase{c3, 7, 3, 8, -2},
                                           RollCase{c4, 12, 6, 13, -5},    // loyalty, u = 5
                                           RollCase{c4, 12, -6, 11, 5}));

// Follows the counter over three roll-ups. The first rise leaves -7; adding 14 gives 7, which is
// not enough, and one more gives 8 and the second rise. So 2 * 7 + 1 = 15 points are needed after
// a rise.
TEST_F(WorldTest, NextRiseNeedsTwiceTheThresholdAndOne) {
  GeneralTable[0].strength = 10;
  GrowthCounters[0][c0] = 8;
  ApplyGeneralGrowth();
  EXPECT_EQ(GeneralTable[0].strength, 11);
  GrowthCounters[0][c0] += 14;
  ApplyGeneralGrowth();
  EXPECT_EQ(GeneralTable[0].strength, 11);
  GrowthCounters[0][c0] += 1;
  ApplyGeneralGrowth();
  EXPECT_EQ(GeneralTable[0].strength, 12);
  EXPECT_EQ(GrowthCounters[0][c0], -7);
}

// ---- hooks --------------------------------------------------------------------

struct BattleCase {
  const char* what;
  int wStrength, wMorale, lStrength, lMorale, lSoldiers;
  // Expected changes for winner and loser; 0 means that no entry is expected. The winner's loyalty
  // has no column because it is +1 in every case.
  int wC0, lC0, lC4;
};

void PrintTo(const BattleCase& c, std::ostream* os) { *os << c.what; }

class BattleGrowthTest : public GrowthTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(BattleGrowthTest, Counters) {
  const BattleCase& c = GetParam();
  General& w = GeneralTable[40];
  General& l = GeneralTable[41];
  w.strength = static_cast<int16_t>(c.wStrength);
  w.morale = static_cast<int16_t>(c.wMorale);
  l.strength = static_cast<int16_t>(c.lStrength);
  l.morale = static_cast<int16_t>(c.lMorale);
  l.soldiers = static_cast<int16_t>(c.lSoldiers);
  // An empty script: together with the check at the end it shows that the hook asks for no random
  // number.
  ScriptedRandom none({});
  GrowthOnBattle(40, 41);
  Deltas want;
  // Assigning a 0 would still create a map entry, and the comparison with Changes() would fail.
  if (c.wC0) want[{40, c0}] = c.wC0;
  if (c.lC0) want[{41, c0}] = c.lC0;
  want[{40, c4}] = 1;
  if (c.lC4) want[{41, c4}] = c.lC4;
  EXPECT_EQ(Changes(), want) << c.what;
  EXPECT_TRUE(none.AllTakenAndNoMore());
}

// A stronger loser is worth 2 points and a bolder one 1, added to the winner and taken from the
// loser: 12 against 10 and 40 against 30 give 3 and -3. Ties count for nothing. The loser's
// loyalty drops by 2 only in the rows where soldiers remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleGrowthTest,
    ::testing::Values(BattleCase{"loser stronger and bolder", 10, 30, 12, 40, 5, 3, -3, -2},
                      BattleCase{"loser stronger only", 10, 30, 12, 20, 5, 2, -2, -2},
                      BattleCase{"loser bolder only", 10, 30, 8, 40, 5, 1, -1, -2},
                      BattleCase{"equal", 10, 30, 10, 30, 5, 0, 0, -2},
                      BattleCase{"winner stronger, loser wiped out", 15, 50, 10, 30, 0, 0, 0, 0}));

// Each pair is the range asked for and the value handed back. The second draw decides loyalty, so
// its 0 leaves c4 out; the other two account for the intelligence and charm rises, and the charm
// rise reaches the lord 15 as well.
TEST_F(GrowthTest, DomesticDrawsThreeTimesInOrder) {
  ScriptedRandom script({{3, 1}, {2, 0}, {2, 1}});
  GrowthOnDomestic(17, 5);
  EXPECT_EQ(Changes(), (Deltas{{{17, c1}, 1}, {{15, c2}, 1}, {{17, c2}, 1}}));
  EXPECT_TRUE(script.AllTakenAndNoMore());
}

// The three draws are made even when nothing comes of them, so the random sequence advances
// equally for each outcome.
TEST_F(GrowthTest, DomesticWithEveryChanceMissed) {
  ScriptedRandom script({{3, 0}, {2, 0}, {2, 0}});
  GrowthOnDomestic(131, 5);
  EXPECT_EQ(Changes(), Deltas{});
  EXPECT_TRUE(script.AllTakenAndNoMore());
}

TEST_F(GrowthTest, DomesticLoyaltyChance) {
  ScriptedRandom script({{3, 0}, {2, 1}, {2, 0}});
  GrowthOnDomestic(131, 5);
  EXPECT_EQ(Changes(), (Deltas{{{131, c4}, 1}}));
  EXPECT_TRUE(script.AllTakenAndNoMore());
}

// The draw of 2 gives the plunderer his intelligence point, while loyalty comes without a draw.
// Lord, strategist and domestic officer of the target each lose 3 intelligence; the diplomat 131
// is spared.
TEST_F(GrowthTest, PlunderSuccessHitsTheTargetsOfficers) {
  ScriptedRandom script({{3, 2}});
  GrowthOnPlunder(0, 0, 5, 1);
  EXPECT_EQ(Changes(), (Deltas{{{0, c4}, 1}, {{0, c1}, 1}, {{15, c1}, -3}, {{16, c1}, -3}, {{17, c1}, -3}}));
  EXPECT_TRUE(script.AllTakenAndNoMore());
}

// Kingdom 7 has only its lord to punish, and a draw of 0 withholds the plunderer's intelligence
// point.
TEST_F(GrowthTest, PlunderOfAKingdomWithoutDomesticOfficerChangesNoThirdGeneral) {
  ScriptedRandom script({{3, 0}});
  GrowthOnPlunder(0, 0, 7, 1);
  EXPECT_EQ(Changes(), (Deltas{{{0, c4}, 1}, {{20, c1}, -3}}));
  EXPECT_TRUE(script.AllTakenAndNoMore());
}

// Each call has one index out of range and the rest valid, so the check on that very argument is
// what stops it. It must come before the first change: in the battle call general 0 is a valid
// winner and still gains nothing.
TEST_F(GrowthTest, CallsOutsideTheTablesAreIgnoredWithoutADraw) {
  ScriptedRandom none({});
  GrowthOnDomestic(17, 40);
  GrowthOnDomestic(217, 5);
  GrowthOnPlunder(0, 0, -1, 1);
  GrowthOnPlunder(0, 42, 5, 1);
  GrowthOnBattle(0, 217);
  GrowthOnConquest(40, 5, 1, 1);
  GrowthOnPersuasion(0, 0, 300, 5, 1);
  GrowthOnPrisoner(5, -1, 0);
  GrowthOnIndependence(5, 41);
  EXPECT_EQ(Changes(), Deltas{});
  EXPECT_TRUE(none.AllTakenAndNoMore());
}

struct HookCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table can capture nothing and carry their
  // arguments as literals.
  void (*call)();
  Deltas want;
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.what; }

class HookTest : public GrowthTest, public ::testing::WithParamInterface<HookCase> {};

// Runs one hook against the empty script, so a hook that starts to draw random numbers fails here
// even if its counters still match.
TEST_P(HookTest, Counters) {
  ScriptedRandom none({});
  GetParam().call();
  EXPECT_EQ(Changes(), GetParam().want) << GetParam().what;
  EXPECT_TRUE(none.AllTakenAndNoMore()) << GetParam().what;
}

// Kingdom 5: lord 15, strategist 16, domestic 17, diplomat 131, member 132.
// Kingdom 7: lord 20, diplomat 21.
INSTANTIATE_TEST_SUITE_P(
    Hooks, HookTest,
    ::testing::Values(
        HookCase{"conquest won with bonus", [] { GrowthOnConquest(3, 5, 1, 1); },
                 {{{15, c0}, 1}, {{15, c2}, 2}, {{16, c0}, 1}}},
        HookCase{"conquest won", [] { GrowthOnConquest(3, 5, 1, 0); }, {{{15, c0}, 1}, {{15, c2}, 1}, {{16, c0}, 1}}},
        HookCase{"conquest lost", [] { GrowthOnConquest(3, 5, 0, 1); }, {}},
        HookCase{"conquest without strategist", [] { GrowthOnConquest(3, 7, 1, 0); }, {{{20, c0}, 1}, {{20, c2}, 1}}},
        HookCase{"trade", [] { GrowthOnTrade(16, 5); }, {{{16, c4}, 1}}},
        HookCase{"search found", [] { GrowthOnSearch(16, 5, 1); }, {{{16, c4}, 1}, {{16, c2}, 1}, {{15, c2}, 1}}},
        HookCase{"search failed", [] { GrowthOnSearch(16, 5, 0); }, {{{16, c4}, 1}}},
        HookCase{"appointed diplomat", [] { GrowthOnAppointment(132, 5, kAppointDiplomat, 1); },
                 {{{132, c1}, 1}, {{132, c2}, 1}, {{132, c4}, 3}, {{132, c3}, 1}}},
        HookCase{"appointed strategist", [] { GrowthOnAppointment(132, 5, kAppointStrategist, 1); },
                 {{{132, c1}, 1}, {{132, c2}, 1}, {{132, c4}, 3}}},
        HookCase{"dismissed diplomat", [] { GrowthOnAppointment(131, 5, kAppointDiplomat, -1); },
                 {{{131, c1}, -1}, {{131, c2}, -1}, {{131, c4}, -6}, {{131, c3}, -1}}},
        HookCase{"appointment without direction", [] { GrowthOnAppointment(131, 5, kAppointDiplomat, 0); }, {}},
        HookCase{"persuasion succeeded", [] { GrowthOnPersuasion(131, 5, 22, 7, 1); },
                 {{{131, c4}, 1}, {{131, c2}, 1}, {{15, c2}, 1}, {{20, c3}, -2}, {{21, c3}, -2}}},
        HookCase{"persuasion failed", [] { GrowthOnPersuasion(131, 5, 22, 7, 0); }, {{{131, c4}, 1}}},
        HookCase{"vassalage succeeded", [] { GrowthOnVassalage(16, 5, 7, 1); },
                 {{{16, c4}, 1},
                  {{16, c2}, 1},
                  {{15, c2}, 2},
                  {{131, c3}, 2},
                  {{131, c2}, 1},
                  {{20, c3}, -2},
                  {{21, c3}, -2},
                  {{20, c4}, -6},
                  {{21, c4}, -6}}},
        HookCase{"independence", [] { GrowthOnIndependence(5, 7); },
                 {{{15, c2}, 2},
                  {{15, c3}, 2},
                  {{131, c2}, 2},
                  {{131, c3}, -2},
                  {{15, c4}, 3},
                  {{16, c4}, 3},
                  {{17, c4}, 3},
                  {{131, c4}, 3},
                  {{132, c4}, 3},
                  {{20, c2}, -3},
                  {{21, c2}, -2},
                  {{21, c3}, -2}}},
        HookCase{"alliance succeeded", [] { GrowthOnAlliance(17, 5, 7, 1); },
                 {{{17, c4}, 1},
                  {{17, c2}, 2},
                  {{17, c3}, 2},
                  {{15, c2}, 2},
                  {{15, c3}, 2},
                  {{131, c2}, 2},
                  {{131, c3}, 2},
                  {{20, c2}, -1},
                  {{20, c3}, -1},
                  {{21, c2}, -1},
                  {{21, c3}, -1}}},
        HookCase{"alliance failed", [] { GrowthOnAlliance(17, 5, 7, 0); }, {{{17, c4}, 1}}},
        HookCase{"broken treaty", [] { GrowthOnBrokenTreaty(7, 5); },
                 {{{20, c2}, 1},
                  {{20, c3}, 1},
                  {{21, c2}, 1},
                  {{21, c3}, 1},
                  {{15, c2}, -1},
                  {{15, c3}, -1},
                  {{131, c2}, -1},
                  {{131, c3}, -1}}},
        HookCase{"prisoner recruited", [] { GrowthOnPrisoner(5, 90, kPrisonerRecruit); },
                 {{{15, c2}, 1}, {{16, c2}, 1}, {{90, c4}, 4}}},
        HookCase{"prisoner released", [] { GrowthOnPrisoner(5, 90, kPrisonerRelease); }, {{{15, c2}, 1}}},
        HookCase{"prisoner executed", [] { GrowthOnPrisoner(7, 90, kPrisonerExecute); },
                 {{{20, c4}, -3}, {{21, c4}, -3}}},
        HookCase{"unknown prisoner choice", [] { GrowthOnPrisoner(7, 90, 3); }, {}}));

}  // namespace

/*
 * Checks how game events push the generals' growth counters up and down, and how the monthly
 * roll-up turns a full counter into an ability step. The roll-up tests set an ability and its
 * counter, call ApplyGeneralGrowth and read both back. The hook tests work by difference: the
 * fixture prepares two kingdoms and keeps a copy of the world, one hook runs, and the changed
 * counters are gathered into a map that is compared whole with the expected one. The copy must be
 * taken after the last preparation, and the ScriptedRandom that fixes the draws must exist before
 * the hook is called.
 */
#include "campaign/world/growth.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <map>
#include <utility>

#include "campaign_fixture.h"
#include "campaign/world/world.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::WorldTest;

// (general, counter) -> change
using Deltas = std::map<std::pair<int, int>, int>;

// A test that edits the world beyond what SetUp does must renew before_ afterwards, or its own
// edits are reported as the hook's.
class GrowthTest : public WorldTest {
 protected:
  void SetUp() override {
    // Has to run first, because the lines below amend the world it prepares.
    WorldTest::SetUp();
    // Kingdom 5: lord 15, strategist 16, domestic officer 17, diplomat 131, plain member 132.
    Kingdom& a = world.KingdomTable[5];
    a.members[3] = 131;
    // Slot 6 lies in the second half of the ten slots, so a hook meant for the whole membership,
    // such as independence with its loyalty gain, has to look past the first five.
    a.members[6] = 132;
    // Offices hold slot numbers, not general numbers: diplomat slot 3 leads through members[3] to
    // general 131.
    a.strategistSlot = 1;
    a.domesticSlot = 2;
    a.diplomatSlot = 3;
    // Kingdom 7: lord 20, diplomat 21, no strategist, no domestic officer.
    Kingdom& b = world.KingdomTable[7];
    // With two offices empty, the hooks are also run where an officer does not exist; they must
    // pass over him and still change the others.
    b.strategistSlot = kNoSlot;
    b.diplomatSlot = 1;
    before_ = world;
  }

  // What the hook changed in the counters; it must change nothing else.
  Deltas Changes() const {
    // Only differences get a key, so an expected map must leave out a zero change rather than list
    // it as 0.
    Deltas d;
    for (int g = 0; g < kGeneralCount; ++g) {
      for (int c = 0; c < kGrowthCounterCount; ++c) {
        const int32_t now = world.GrowthCounters[g][c], then = before_.GrowthCounters[g][c];
        if (now != then) d[{g, c}] = now - then;
      }
    }
    // Putting the old counters into a copy of the present world cancels the permitted changes;
    // whatever still differs from before_ was changed elsewhere. A mismatch is reported, but the
    // map is returned all the same.
    World rest = world;
    std::memcpy(rest.GrowthCounters, before_.GrowthCounters, sizeof rest.GrowthCounters);
    EXPECT_TRUE(campaign_test::SameWorld(rest, before_)) << "the hook changed more than the growth counters";
    return d;
  }

  World before_;
};

// Columns of GrowthCounters, in the order in which AbilityOf lists the abilities they feed.
constexpr int c0 = 0, c1 = 1, c2 = 2, c3 = 3, c4 = 4;

// ---- the monthly roll-up -----------------------------------------------------

struct RollCase {
  int counter;
  int ability;
  int value;
  int newAbility;
  int newValue;
};

// GoogleTest finds PrintTo through the namespace of its argument and uses it to name the case in
// its output; without it a plain struct is shown as raw bytes.
void PrintTo(const RollCase& c, std::ostream* os) { *os << "c" << c.counter << " = " << c.value; }

// The parameter comes in through WithParamInterface because WorldTest already supplies the test
// base class.
class RollUpTest : public WorldTest, public ::testing::WithParamInterface<RollCase> {};

int16_t& AbilityOf(General& g, int counter) {
  // The position in this list is the counter number, so reordering it would pair counters with the
  // wrong abilities. The result is a reference, which lets the tests write through it.
  int16_t* fields[] = {&g.strength, &g.intelligence, &g.charm, &g.diplomacy, &g.loyalty};
  return *fields[counter];
}

// A counter must pass its threshold u, not just reach it. It then moves the ability by one and
// starts again at the opposite threshold: with u = 7, a counter of 8 lifts 10 to 11 and becomes
// -7, and -8 lowers 10 to 9 and becomes 7.
TEST_P(RollUpTest, OneStepWithHysteresis) {
  const RollCase& c = GetParam();
  // General 216 is the last in the table, so a roll-up loop that stops one short fails here.
  for (int g : {3, 216}) {
    AbilityOf(world.GeneralTable[g], c.counter) = static_cast<int16_t>(c.ability);
    world.GrowthCounters[g][c.counter] = c.value;
  }
  ApplyGeneralGrowth(world);
  for (int g : {3, 216}) {
    EXPECT_EQ(AbilityOf(world.GeneralTable[g], c.counter), c.newAbility) << g;
    EXPECT_EQ(world.GrowthCounters[g][c.counter], c.newValue) << g;
  }
}

// The row with 40 shows that the counter is set to -u, not reduced by a fixed amount: it ends at
// -4 just as a 5 would. At the limits 25 and 0 the ability stays put but the counter still turns
// over, so 5 at ability 25 becomes -4.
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

TEST_F(WorldTest, NextRiseNeedsTwiceTheThresholdAndOne) {
  world.GeneralTable[0].strength = 10;
  world.GrowthCounters[0][c0] = 8;
  ApplyGeneralGrowth(world);
  EXPECT_EQ(world.GeneralTable[0].strength, 11);
  // The first rise left -7, so 14 more gives exactly 7, which is not yet past the threshold. The
  // single point added later makes 8 and brings the second rise.
  world.GrowthCounters[0][c0] += 14;
  ApplyGeneralGrowth(world);
  EXPECT_EQ(world.GeneralTable[0].strength, 11);
  world.GrowthCounters[0][c0] += 1;
  ApplyGeneralGrowth(world);
  EXPECT_EQ(world.GeneralTable[0].strength, 12);
  EXPECT_EQ(world.GrowthCounters[0][c0], -7);
}

// ---- hooks --------------------------------------------------------------------

struct BattleCase {
  const char* what;
  int wStrength, wMorale, lStrength, lMorale, lSoldiers;
  // Expected changes, where 0 means that the map has no entry. The winner's loyalty is not listed
  // because it is +1 in each case.
  int wC0, lC0, lC4;
};

void PrintTo(const BattleCase& c, std::ostream* os) { *os << c.what; }

class BattleGrowthTest : public GrowthTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(BattleGrowthTest, Counters) {
  const BattleCase& c = GetParam();
  General& w = world.GeneralTable[40];
  General& l = world.GeneralTable[41];
  w.strength = static_cast<int16_t>(c.wStrength);
  w.morale = static_cast<int16_t>(c.wMorale);
  l.strength = static_cast<int16_t>(c.lStrength);
  l.morale = static_cast<int16_t>(c.lMorale);
  l.soldiers = static_cast<int16_t>(c.lSoldiers);
  // Renews the copy after the two generals are set up; otherwise Changes would report their new
  // strength, morale and soldiers as the hook's work.
  before_ = world;
  // An empty script: this hook is expected to decide everything from the two generals, without a
  // draw.
  ScriptedRandom none({});
  GrowthOnBattle(world, 40, 41);
  Deltas want;
  if (c.wC0) want[{40, c0}] = c.wC0;
  if (c.lC0) want[{41, c0}] = c.lC0;
  want[{40, c4}] = 1;
  if (c.lC4) want[{41, c4}] = c.lC4;
  EXPECT_EQ(Changes(), want) << c.what;
}

// A stronger loser is worth 2 and a bolder one 1, and the two add up: strength 12 against 10 with
// morale 40 against 30 gives the winner +3 and the loser -3. A loser with soldiers left also drops
// 2 loyalty; with 0 soldiers he does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleGrowthTest,
    ::testing::Values(BattleCase{"loser stronger and bolder", 10, 30, 12, 40, 5, 3, -3, -2},
                      BattleCase{"loser stronger only", 10, 30, 12, 20, 5, 2, -2, -2},
                      BattleCase{"loser bolder only", 10, 30, 8, 40, 5, 1, -1, -2},
                      BattleCase{"equal", 10, 30, 10, 30, 5, 0, 0, -2},
                      BattleCase{"winner stronger, loser wiped out", 15, 50, 10, 30, 0, 0, 0, 0}));

// Each script pair is the range asked for and the number returned, so the hook must ask for 3, 2
// and 2 in that order. The middle draw is 0 here, and the result has no loyalty entry.
TEST_F(GrowthTest, DomesticDrawsThreeTimesInOrder) {
  ScriptedRandom script({{3, 1}, {2, 0}, {2, 1}});
  GrowthOnDomestic(world, 17, 5);
  EXPECT_EQ(Changes(), (Deltas{{{17, c1}, 1}, {{15, c2}, 1}, {{17, c2}, 1}}));
}

TEST_F(GrowthTest, DomesticWithEveryChanceMissed) {
  ScriptedRandom script({{3, 0}, {2, 0}, {2, 0}});
  GrowthOnDomestic(world, 131, 5);
  EXPECT_EQ(Changes(), Deltas{});
}

// Only the middle draw succeeds, which ties that draw to the loyalty point of the general who did
// the work.
TEST_F(GrowthTest, DomesticLoyaltyChance) {
  ScriptedRandom script({{3, 0}, {2, 1}, {2, 0}});
  GrowthOnDomestic(world, 131, 5);
  EXPECT_EQ(Changes(), (Deltas{{{131, c4}, 1}}));
}

// Three officers of the target, its lord, strategist and domestic officer, each lose 3 in c1; its
// diplomat 131 is left alone. With a draw of 2 the plunderer gains c1 as well as loyalty.
TEST_F(GrowthTest, PlunderSuccessHitsTheTargetsOfficers) {
  ScriptedRandom script({{3, 2}});
  GrowthOnPlunder(world, 0, 0, 5, 1);
  EXPECT_EQ(Changes(), (Deltas{{{0, c4}, 1}, {{0, c1}, 1}, {{15, c1}, -3}, {{16, c1}, -3}, {{17, c1}, -3}}));
}

// Kingdom 7 has neither strategist nor domestic officer, so only lord 20 pays. With a draw of 0
// the plunderer gets loyalty but no c1.
TEST_F(GrowthTest, PlunderOfAKingdomWithoutDomesticOfficerChangesNoThirdGeneral) {
  ScriptedRandom script({{3, 0}});
  GrowthOnPlunder(world, 0, 0, 7, 1);
  EXPECT_EQ(Changes(), (Deltas{{{0, c4}, 1}, {{20, c1}, -3}}));
}

// One bad number is enough to drop the whole call, even when the other arguments are valid. The
// numbers lie just past the end (40 and 217), further out, or below zero.
TEST_F(GrowthTest, CallsOutsideTheTablesAreIgnoredWithoutADraw) {
  ScriptedRandom none({});
  GrowthOnDomestic(world, 17, 40);
  GrowthOnDomestic(world, 217, 5);
  GrowthOnPlunder(world, 0, 0, -1, 1);
  GrowthOnPlunder(world, 0, 42, 5, 1);
  GrowthOnBattle(world, 0, 217);
  GrowthOnConquest(world, 40, 5, 1, 1);
  GrowthOnPersuasion(world, 0, 0, 300, 5, 1);
  GrowthOnPrisoner(world, 5, -1, 0);
  GrowthOnIndependence(world, 5, 41);
  EXPECT_EQ(Changes(), Deltas{});
}

struct HookCase {
  const char* what;
  // A plain function pointer is enough because the lambdas in the cases capture nothing; each
  // carries the full argument list of its hook.
  void (*call)(World&);
  // The whole expected effect, so an empty map asserts that nothing changes. Gains and losses need
  // not mirror each other: an appointment gives 3 loyalty, a dismissal takes 6.
  Deltas want;
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.what; }

class HookTest : public GrowthTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookTest, Counters) {
  // The hooks in this suite must give the same result each time, so none of them is granted a
  // draw.
  ScriptedRandom none({});
  GetParam().call(world);
  EXPECT_EQ(Changes(), GetParam().want) << GetParam().what;
}

// Kingdom 5: lord 15, strategist 16, domestic 17, diplomat 131, member 132.
// Kingdom 7: lord 20, diplomat 21.
INSTANTIATE_TEST_SUITE_P(
    Hooks, HookTest,
    ::testing::Values(
        HookCase{"conquest won with bonus", [](World& w) { GrowthOnConquest(w, 3, 5, 1, 1); },
                 {{{15, c0}, 1}, {{15, c2}, 2}, {{16, c0}, 1}}},
        HookCase{"conquest won", [](World& w) { GrowthOnConquest(w, 3, 5, 1, 0); }, {{{15, c0}, 1}, {{15, c2}, 1}, {{16, c0}, 1}}},
        HookCase{"conquest lost", [](World& w) { GrowthOnConquest(w, 3, 5, 0, 1); }, {}},
        HookCase{"conquest without strategist", [](World& w) { GrowthOnConquest(w, 3, 7, 1, 0); }, {{{20, c0}, 1}, {{20, c2}, 1}}},
        HookCase{"trade", [](World& w) { GrowthOnTrade(w, 16, 5); }, {{{16, c4}, 1}}},
        HookCase{"search found", [](World& w) { GrowthOnSearch(w, 16, 5, 1); }, {{{16, c4}, 1}, {{16, c2}, 1}, {{15, c2}, 1}}},
        HookCase{"search failed", [](World& w) { GrowthOnSearch(w, 16, 5, 0); }, {{{16, c4}, 1}}},
        HookCase{"appointed diplomat", [](World& w) { GrowthOnAppointment(w, 132, 5, kAppointDiplomat, 1); },
                 {{{132, c1}, 1}, {{132, c2}, 1}, {{132, c4}, 3}, {{132, c3}, 1}}},
        HookCase{"appointed strategist", [](World& w) { GrowthOnAppointment(w, 132, 5, kAppointStrategist, 1); },
                 {{{132, c1}, 1}, {{132, c2}, 1}, {{132, c4}, 3}}},
        HookCase{"dismissed diplomat", [](World& w) { GrowthOnAppointment(w, 131, 5, kAppointDiplomat, -1); },
                 {{{131, c1}, -1}, {{131, c2}, -1}, {{131, c4}, -6}, {{131, c3}, -1}}},
        HookCase{"appointment without direction", [](World& w) { GrowthOnAppointment(w, 131, 5, kAppointDiplomat, 0); }, {}},
        HookCase{"persuasion succeeded", [](World& w) { GrowthOnPersuasion(w, 131, 5, 22, 7, 1); },
                 {{{131, c4}, 1}, {{131, c2}, 1}, {{15, c2}, 1}, {{20, c3}, -2}, {{21, c3}, -2}}},
        HookCase{"persuasion failed", [](World& w) { GrowthOnPersuasion(w, 131, 5, 22, 7, 0); }, {{{131, c4}, 1}}},
        HookCase{"vassalage succeeded", [](World& w) { GrowthOnVassalage(w, 16, 5, 7, 1); },
                 {{{16, c4}, 1},
                  {{16, c2}, 1},
                  {{15, c2}, 2},
                  {{131, c3}, 2},
                  {{131, c2}, 1},
                  {{20, c3}, -2},
                  {{21, c3}, -2},
                  {{20, c4}, -6},
                  {{21, c4}, -6}}},
        HookCase{"independence", [](World& w) { GrowthOnIndependence(w, 5, 7); },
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
        HookCase{"alliance succeeded", [](World& w) { GrowthOnAlliance(w, 17, 5, 7, 1); },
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
        HookCase{"alliance failed", [](World& w) { GrowthOnAlliance(w, 17, 5, 7, 0); }, {{{17, c4}, 1}}},
        HookCase{"broken treaty", [](World& w) { GrowthOnBrokenTreaty(w, 7, 5); },
                 {{{20, c2}, 1},
                  {{20, c3}, 1},
                  {{21, c2}, 1},
                  {{21, c3}, 1},
                  {{15, c2}, -1},
                  {{15, c3}, -1},
                  {{131, c2}, -1},
                  {{131, c3}, -1}}},
        HookCase{"prisoner recruited", [](World& w) { GrowthOnPrisoner(w, 5, 90, kPrisonerRecruit); },
                 {{{15, c2}, 1}, {{16, c2}, 1}, {{90, c4}, 4}}},
        HookCase{"prisoner released", [](World& w) { GrowthOnPrisoner(w, 5, 90, kPrisonerRelease); }, {{{15, c2}, 1}}},
        HookCase{"prisoner executed", [](World& w) { GrowthOnPrisoner(w, 7, 90, kPrisonerExecute); },
                 {{{20, c4}, -3}, {{21, c4}, -3}}},
        HookCase{"unknown prisoner choice", [](World& w) { GrowthOnPrisoner(w, 7, 90, 3); }, {}}));

}  // namespace

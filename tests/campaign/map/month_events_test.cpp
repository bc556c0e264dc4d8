/*
 * Checks the rules for the events that befall a province in a month, with no map scene involved.
 * PickMonthEvent turns random draws into an event kind, ApplyMonthEvent carries that kind out on
 * the world, and EventMessage finds its words. The draws are scripted as pairs of bound and
 * result, so {40, 5} stands for Random(40) giving 5, and their order is part of what is tested.
 * Expected worlds are mostly built as edited copies and compared whole, so a write to some other
 * field counts as well as a wrong amount.
 */
#include "campaign/map/month_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/texts/world_texts.h"
#include "campaign_fixture.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::SameWorld;
using campaign_test::WorldTest;

// Has to stay outside 20 to 39: Give hands out provinces from 20 upwards, and the pick test clears
// that range before every case.
constexpr int kStruck = 5;   // the province the events strike
constexpr int kOwner = 3;    // and its owner
// The gaps between the slots matter: code that walks the members must skip the empty slots between
// them instead of stopping at the first.
constexpr int kA = 10, kB = 11, kC = 12;  // the owner's members in slots 0, 3, 7

// Builds a small world whose results can be worked out by hand: one owned province and one kingdom
// with three members of equal values. A test changes just the values that its branch depends on.
class MonthEventsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The number of provinces an owner holds decides how often it is struck, so the start world's
    // owners are cleared before the one province is given away.
    for (int p = 0; p < kProvinceCount; ++p) world.ProvinceOwners[p] = kNoOwner;
    world.ProvinceOwners[kStruck] = kOwner;
    Kingdom& k = world.KingdomTable[kOwner];
    k.status = kStatusIndependent;
    for (int16_t& m : k.members) m = kNoGeneral;
    k.members[0] = kA;
    k.members[3] = kB;
    k.members[7] = kC;
    for (int g : {kA, kB, kC}) {
      General& general = world.GeneralTable[g];
      general.kingdom = kOwner;
      // 400 soldiers give round bounds: volunteers draw from half of them, Random(200), and the
      // plague from a quarter, Random(100).
      general.soldiers = 400;
      general.morale = 80;
      general.health = 90;
      general.strength = 20;
      general.intelligence = 5;
      general.race = 3;
      // Fills each move slot, so the sage finds nobody to teach until a test empties one.
      for (int16_t& move : general.moves) move = 7;
    }
    Province& p = world.ProvinceTable[kStruck];
    p.power = 100;
    p.barrier = 10;
    for (int16_t& level : p.production) level = 4;
  }
  Province& Struck(World& w) { return w.ProvinceTable[kStruck]; }
  General& G(World& w, int g) { return w.GeneralTable[g]; }
  // Brings the owner to n provinces counting the struck one, so n = 4 writes 20, 21 and 22.
  // Nothing is taken back, so a caller that goes from a larger n to a smaller one must clear the
  // range first.
  void Give(int n) {
    for (int p = 0; p < n - 1; ++p) world.ProvinceOwners[20 + p] = kOwner;
  }
};

// The draws come in a fixed order: Random(40) for the province, then, for an owner of more than
// three, a draw on half its count that strikes on 0, then Random(2) for the candidate. Four
// provinces draw Random(2), ten draw Random(5). An ownerless or spared province ends the pick
// before the candidate is drawn.
TEST_F(MonthEventsTest, PickDrawsTheProvinceThenThinsOutLargeKingdomsThenTheCandidate) {
  struct Case {
    const char* what;
    int provinces;  // the owner's; 0 leaves the province ownerless
    int month;
    std::vector<ScriptedDraw> draws;
    int kind;
  };
  // The kinds follow from the month table below: month 8 holds 3 and 13, so candidate draw 1 gives
  // 13. Month 1 has 19 and an empty second place, so draw 1 gives -1.
  const std::vector<Case> cases = {
      {"ownerless", 0, 0, {{40, kStruck}}, -1},
      {"one province, first candidate", 1, 0, {{40, kStruck}, {2, 0}}, 15},
      {"three provinces are always struck", 3, 0, {{40, kStruck}, {2, 1}}, 16},
      {"four: one time in two, hit", 4, 8, {{40, kStruck}, {2, 0}, {2, 1}}, 13},
      {"four: one time in two, spared", 4, 8, {{40, kStruck}, {2, 1}}, -1},
      {"ten: one time in five, hit", 10, 4, {{40, kStruck}, {5, 0}, {2, 0}}, 9},
      {"ten: one time in five, spared", 10, 4, {{40, kStruck}, {5, 4}}, -1},
      {"a single-candidate month, second draw", 1, 1, {{40, kStruck}, {2, 1}}, -1},
      {"a month past the year reads as January", 1, 12, {{40, kStruck}, {2, 1}}, 16},
      {"a month before the year too", 1, -1, {{40, kStruck}, {2, 0}}, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.ProvinceOwners[kStruck] = c.provinces ? kOwner : kNoOwner;
    for (int p = 20; p < 40; ++p) world.ProvinceOwners[p] = kNoOwner;
    if (c.provinces) Give(c.provinces);
    const World before = world;
    int province = -1;
    ScriptedRandom draws(c.draws);
    EXPECT_EQ(PickMonthEvent(world, c.month, &province), c.kind);
    // The province is reported even where the kind is -1, for an ownerless or a spared one too.
    EXPECT_EQ(province, kStruck);
    EXPECT_TRUE(SameWorld(world, before)) << "picking changes nothing";
  }
}

TEST_F(MonthEventsTest, TheMonthTableHoldsEveryKindThatOccurs) {
  // Rows are months counted from 0, and -1 marks an empty place. A month with one candidate
  // therefore passes without an event on half of its candidate draws.
  const int expect[12][2] = {{15, 16}, {19, -1}, {14, -1}, {6, -1}, {9, 10}, {4, -1},
                             {18, 20}, {7, -1},  {3, 13},  {5, -1}, {11, 12}, {16, 23}};
  for (int m = 0; m < 12; ++m)
    for (int i = 0; i < 2; ++i) EXPECT_EQ(MonthEventCandidate(m, i), expect[m][i]) << m << " " << i;
}

// Each province or holding event: the draws it takes and the one field it
// writes, from a start value, with its cap.
TEST_F(MonthEventsTest, ProvinceAndHoldingEventsRaiseOneFieldUpToItsCap) {
  struct Case {
    const char* what;
    int kind;
    // A function of the world, not a plain pointer, because the same field has to be reached both
    // in the live world and in the expected copy.
    int16_t* (*field)(World&);
    int start;
    std::vector<ScriptedDraw> draws;
    int expect;
  };
  auto power = [](World& w) { return &w.ProvinceTable[kStruck].power; };
  auto barrier = [](World& w) { return &w.ProvinceTable[kStruck].barrier; };
  auto level2 = [](World& w) { return &w.ProvinceTable[kStruck].production[2]; };
  auto level0 = [](World& w) { return &w.ProvinceTable[kStruck].production[0]; };
  auto level3 = [](World& w) { return &w.ProvinceTable[kStruck].production[3]; };
  auto gold = [](World& w) { return &w.KingdomTable[kOwner].goods[0]; };
  auto slaves = [](World& w) { return &w.KingdomTable[kOwner].goods[3]; };
  // Fixed parts are added to the draws: harvest gives draw + 4 (100 + 5 + 4 = 109), goods give
  // draw + 10 (500 + 29 + 10 = 539), and a production level rises by the draw itself. The fire
  // dragon takes draw + 2 from the barrier: 10 - 6 = 4. At 5 - 4 = 1 the result is below 2, so
  // Random(2) + 2 sets it anew, here to 3.
  const std::vector<Case> cases = {
      {"harvest", 3, power, 100, {{10, 5}}, 109},
      {"harvest stops at 200", 3, power, 195, {{10, 5}}, 200},
      {"gold mine", 4, level0, 4, {{2, 1}}, 5},
      {"new ranch stops at 10", 6, level2, 10, {{2, 1}}, 10},
      {"refugees", 7, level3, 4, {{2, 0}}, 4},
      {"ore vein", 5, [](World& w) { return &w.ProvinceTable[kStruck].production[1]; }, 9, {{2, 1}}, 10},
      {"a merchant's tribute", 10, [](World& w) { return &w.KingdomTable[kOwner].goods[1]; }, 100, {{30, 5}}, 115},
      {"wild horses", 11, [](World& w) { return &w.KingdomTable[kOwner].goods[2]; }, 995, {{30, 0}}, 999},
      {"treasure", 9, gold, 500, {{30, 29}}, 539},
      {"treasure stops at 999", 9, gold, 980, {{30, 29}}, 999},
      {"bandits", 12, slaves, 0, {{30, 0}}, 10},
      {"fire dragon", 19, barrier, 10, {{5, 4}}, 4},
      {"fire dragon below 2 relights", 19, barrier, 5, {{5, 2}, {2, 1}}, 3},
      {"fire dragon at exactly 2 stays", 19, barrier, 6, {{5, 2}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *c.field(world) = static_cast<int16_t>(c.start);
    // Copied after the start value is written, so that the two worlds differ by nothing but the
    // event.
    World expect = world;
    *c.field(expect) = static_cast<int16_t>(c.expect);
    {
      ScriptedRandom draws(c.draws);
      ApplyMonthEvent(world, kStruck, c.kind);
    }
    EXPECT_TRUE(SameWorld(world, expect));
    // Goes on from the expected world, so a wrong result in one case doesn't make the later ones
    // fail too.
    world = expect;
  }
}

TEST_F(MonthEventsTest, MemberEventsWorkOnEveryMemberWithinTheirCaps) {
  struct Case {
    const char* what;
    int kind;
    // Runs before the expected copy is taken and so shapes both worlds; the other function,
    // expect, edits the copy alone.
    void (*set)(World&);
    std::vector<ScriptedDraw> draws;
    void (*expect)(World&);
  };
  const std::vector<Case> cases = {
      {"volunteers: half the soldiers and 100, at most 1000; none without soldiers; Random(100) for one",
       13,
       [](World& w) {
         // One member for each branch. 950 + 10 + 100 would be 1060 and stops at 1000. The member
         // with 0 soldiers takes no draw. Half of 1 is 0, which cannot be a bound, so Random(100)
         // is used and its 42 is added without the extra 100: 43.
         w.GeneralTable[kA].soldiers = 950;
         w.GeneralTable[kB].soldiers = 0;
         w.GeneralTable[kC].soldiers = 1;
       },
       {{475, 10}, {100, 42}},
       [](World& w) {
         w.GeneralTable[kA].soldiers = 1000;
         w.GeneralTable[kC].soldiers = 43;
       }},
      {"volunteers below the cap", 13, [](World&) {}, {{200, 5}, {200, 0}, {200, 199}},
       [](World& w) {
         // 400 + draw + 100 for each: 505, 500 and 699.
         w.GeneralTable[kA].soldiers = 505;
         w.GeneralTable[kB].soldiers = 500;
         w.GeneralTable[kC].soldiers = 699;
       }},
      {"martial-arts hall: morale to at most 100, nothing at 100",
       14, [](World& w) { w.GeneralTable[kB].morale = 100; }, {{15, 14}, {15, 0}},
       [](World& w) {
         // Morale rises by draw + 15: 80 + 14 + 15 = 109 stops at 100, and 80 + 0 + 15 = 95. The
         // member already at 100 uses up no draw, hence two draws for three members.
         w.GeneralTable[kA].morale = 100;
         w.GeneralTable[kC].morale = 95;
       }},
      {"doctor: health without a cap", 15, [](World& w) { w.GeneralTable[kB].health = 32000; },
       {{10, 9}, {10, 0}, {10, 3}},
       [](World& w) {
         // Health rises by draw + 5: 90 + 9 + 5 = 104, and 32000 + 0 + 5 goes through unclipped.
         w.GeneralTable[kA].health = 104;
         w.GeneralTable[kB].health = 32005;
         w.GeneralTable[kC].health = 98;
       }},
      {"plague: health at least 0, a quarter of the soldiers at most; none from 3 soldiers",
       20,
       [](World& w) {
         w.GeneralTable[kB].health = 6;
         w.GeneralTable[kC].soldiers = 3;
       },
       {{10, 0}, {100, 99}, {10, 5}, {100, 0}, {10, 9}},
       [](World& w) {
         // Each member draws for health first, then for soldiers. Health falls by draw + 5: 90 - 5
         // = 85, 6 - 10 stops at 0, and 90 - 14 = 76. Soldiers fall by the draw: 400 - 99 = 301. A
         // quarter of 3 is 0, so the last member has no second draw.
         w.GeneralTable[kA].health = 85;
         w.GeneralTable[kA].soldiers = 301;
         w.GeneralTable[kB].health = 0;
         w.GeneralTable[kC].health = 76;
       }},
  };
  const World start = world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world = start;
    c.set(world);
    World expect = world;
    c.expect(expect);
    {
      ScriptedRandom draws(c.draws);
      ApplyMonthEvent(world, kStruck, c.kind);
    }
    EXPECT_TRUE(SameWorld(world, expect));
  }
}

TEST_F(MonthEventsTest, FloodLowersOnlyLevelsOfThreeAndMoreAndNeverBelowOne) {
  int16_t* levels = Struck(world).production;
  // Levels 0 and 2 take no draw, which is why two draws serve four levels: 3 - 1 = 2 and 10 - 0 =
  // 10.
  levels[0] = 0, levels[1] = 2, levels[2] = 3, levels[3] = 10;
  World expect = world;
  expect.ProvinceTable[kStruck].production[2] = 2;
  expect.ProvinceTable[kStruck].production[3] = 10;
  {
    ScriptedRandom draws({{2, 1}, {2, 0}});
    ApplyMonthEvent(world, kStruck, 18);
  }
  EXPECT_TRUE(SameWorld(world, expect));
}

TEST_F(MonthEventsTest, TheSageTeachesOneMoveToTheFirstMemberWithAnEmptySlotWhoPasses) {
  // The roll passes when Random(10) is below the intelligence: 3 against 3 fails, 5 against 6
  // passes.
  G(world, kA).intelligence = 3;
  G(world, kA).moves[1] = 0;
  G(world, kB).moves[0] = 151;  // above 150 counts as empty
  // A second empty slot for the same member; it must stay as it is, since one move is taught and
  // goes into the first empty slot.
  G(world, kB).moves[2] = -1;
  G(world, kB).intelligence = 6;
  // This member could learn too, so teaching that went on after the first success would show up
  // here.
  G(world, kC).moves[0] = 0;
  World expect = world;
  // The power rises by Random(20) + 10 before any member is tried.
  expect.ProvinceTable[kStruck].power = 100 + 19 + 10;
  expect.GeneralTable[kB].moves[0] = 96;
  {
    // A fails his one empty slot; B passes his first; C is never asked.
    ScriptedRandom draws({{20, 19}, {10, 3}, {10, 5}, {5, 3}});
    ApplyMonthEvent(world, kStruck, 16);
  }
  EXPECT_TRUE(SameWorld(world, expect));

  // Nobody with an empty slot: the power alone, at most 200.
  for (int g : {kA, kB, kC})
    for (int16_t& m : G(world, g).moves) m = 7;
  // 195 + 0 + 10 = 205, cut to 200. With no empty slot left there is no roll for intelligence
  // either.
  Struck(world).power = 195;
  expect = world;
  expect.ProvinceTable[kStruck].power = 200;
  {
    ScriptedRandom draws({{20, 0}});
    ApplyMonthEvent(world, kStruck, 16);
  }
  EXPECT_TRUE(SameWorld(world, expect));
}

// After the power draw a member is picked, and he passes when Random(10) is below his strength: 9
// against 20 passes, 6 against 2 fails. Passing adds Random(5) + 1, so 20 + 2 + 1 = 23, while 24 +
// 5 stops at 25. A second pick follows in each row, with one more Random(3) if that gives 0 and
// two otherwise; the race stays 3 whatever they give.
TEST_F(MonthEventsTest, TheApostleRaisesStrengthAndLeavesTheRaceAlone) {
  struct Case {
    const char* what;
    int strength;
    std::vector<ScriptedDraw> draws;
    int expect_strength;
  };
  // Members are A, B, C: the first pick is B, the second C (race 3).
  const std::vector<Case> cases = {
      {"passes and rises", 20, {{20, 0}, {3, 1}, {10, 9}, {5, 2}, {3, 2}, {3, 1}, {3, 0}}, 23},
      {"rises at most to 25", 24, {{20, 0}, {3, 1}, {10, 0}, {5, 4}, {3, 2}, {3, 0}}, 25},
      {"fails the roll", 2, {{20, 0}, {3, 1}, {10, 6}, {3, 2}, {3, 0}}, 2},
      {"at 25 no roll", 25, {{20, 0}, {3, 1}, {3, 2}, {3, 2}, {3, 2}}, 25},
  };
  const World start = world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world = start;
    G(world, kB).strength = static_cast<int16_t>(c.strength);
    World expect = world;
    expect.ProvinceTable[kStruck].power = 110;  // no cap for the apostle: see below
    expect.GeneralTable[kB].strength = static_cast<int16_t>(c.expect_strength);
    {
      ScriptedRandom draws(c.draws);
      ApplyMonthEvent(world, kStruck, 23);
    }
    EXPECT_TRUE(SameWorld(world, expect));
    EXPECT_EQ(world.GeneralTable[kC].race, 3);
  }
  world = start;
  // 195 + 19 + 10 = 224, past the 200 where the sage's power stops. The picked member's strength
  // changes as well, so the power alone is compared here.
  Struck(world).power = 195;
  {
    ScriptedRandom draws({{20, 19}, {3, 0}, {10, 0}, {5, 0}, {3, 0}, {3, 0}});
    ApplyMonthEvent(world, kStruck, 23);
  }
  EXPECT_EQ(Struck(world).power, 224) << "the apostle's power has no cap";
}

TEST_F(MonthEventsTest, AFallenOrEmptyOwnerGetsTheProvincesPartOnly) {
  struct Case {
    const char* what;
    void (*set)(World&);
  };
  // Two ways to have nobody to act on: the destroyed kingdom still has its three members in their
  // slots, so its status must be checked as well as the slots.
  const Case owners[] = {
      {"destroyed", [](World& w) { w.KingdomTable[kOwner].status = kStatusDestroyed; }},
      {"no members", [](World& w) {
         for (int16_t& m : w.KingdomTable[kOwner].members) m = kNoGeneral;
       }},
  };
  const World fresh = world;
  for (const Case& o : owners) {
    SCOPED_TRACE(o.what);
    world = fresh;
    o.set(world);
    // Member kinds take no draw at all; the sage and the apostle raise the
    // power only (the apostle draws nobody from an empty kingdom).
    for (int kind : {13, 14, 15, 20}) {
      // Taken anew for each kind; with an empty script, the kind has to finish without asking for
      // a number.
      const World before = world;
      ScriptedRandom draws({});
      ApplyMonthEvent(world, kStruck, kind);
      EXPECT_TRUE(SameWorld(world, before)) << kind;
    }
    for (int kind : {16, 23}) {
      World expect = world;
      // Worked out from the current power because the world is not reset between the two kinds:
      // draw 2 + 10 takes it from 100 to 112, then to 124.
      expect.ProvinceTable[kStruck].power = static_cast<int16_t>(world.ProvinceTable[kStruck].power + 12);
      {
        ScriptedRandom draws({{20, 2}});
        ApplyMonthEvent(world, kStruck, kind);
      }
      EXPECT_TRUE(SameWorld(world, expect)) << kind;
    }
  }
}

// Treasure would fill the kingdom's goods, but a destroyed owner gets nothing and no draw is made
// for the amount.
TEST_F(MonthEventsTest, AFallenOwnerKeepsItsHoldings) {
  world.KingdomTable[kOwner].status = kStatusDestroyed;
  const World before = world;
  ScriptedRandom draws({});
  ApplyMonthEvent(world, kStruck, 9);
  EXPECT_TRUE(SameWorld(world, before));
}

TEST_F(MonthEventsTest, TheMessageNamesTheProvinceForLandEventsOnly) {
  // The rows cover three paths: 0 is the first row, 4 an ordinary one, and 12 lies just past the
  // last valid row, 11.
  G(world, kA).phraseRow = 0;
  G(world, kB).phraseRow = 12;
  G(world, kC).phraseRow = 4;
  const std::string name = world.ProvinceTable[kStruck].name;
  // Volunteers concern the kingdom and not a piece of land, so the province's name is left out
  // even though the province is passed in.
  EXPECT_EQ(EventMessage(world, kA, 13, kStruck), "우리 세력에 지원병이 모여들고 있습니다");
  EXPECT_EQ(EventMessage(world, kA, 18, kStruck), name + "에서 홍수가 났습니다.\n큰 피해가 생기고 있습니다");
  EXPECT_EQ(EventMessage(world, kC, 18, kStruck), name + AdvisorPhrase(0, 6, 4)) << "the speaker's own row";
  EXPECT_EQ(EventMessage(world, kC, 23, kStruck), AdvisorPhrase(2, 17, 4));
  EXPECT_EQ(EventMessage(world, kB, 18, kStruck), AdvisorPhrase(0, 6, 0)) << "rows past 11: row 0, no province";
  // Numbers that stand for no general, below 0 or from 230 up, give an empty text instead of
  // reading the table.
  EXPECT_EQ(EventMessage(world, -1, 18, kStruck), "");
  EXPECT_EQ(EventMessage(world, 230, 18, kStruck), "");
  // These kinds appear in no month's row, and they have no words either.
  for (int kind : {1, 2, 8, 17, 21, 22, 24}) EXPECT_EQ(EventMessage(world, kA, kind, kStruck), "") << kind;
}

TEST_F(MonthEventsTest, EveryKindTheMonthsDrawHasWordsInEveryRow) {
  // Runs to 12 on purpose, one past the last row, so that the fallback to row 0 is covered for
  // every kind drawn.
  for (int row = 0; row <= 12; ++row) {
    G(world, kA).phraseRow = static_cast<int16_t>(row);
    for (int m = 0; m < 12; ++m)
      for (int i = 0; i < 2; ++i) {
        const int kind = MonthEventCandidate(m, i);
        if (kind < 0) continue;
        EXPECT_FALSE(EventMessage(world, kA, kind, kStruck).empty()) << "kind " << kind << " row " << row;
      }
  }
}

}  // namespace

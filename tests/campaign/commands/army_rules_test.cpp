// The player's army rules: conscription steps, posts, dismissal and moves
// between the halves, and the diplomacy that moves relations and members.
#include <gtest/gtest.h>

#include <vector>

#include "campaign/commands/diplomacy_rules.h"
#include "campaign/commands/personnel_rules.h"
#include "campaign/commands/troop_rules.h"
#include "campaign/world/queries.h"

namespace {

using namespace campaign;

TEST(ConscriptStep, RaisesByTenOrOneUpToTheCapsAndLowersByTenOrToZero) {
  struct Case {
    int soldiers, total, maximum;
    bool left, right, ctrl;
    int after;
  };
  // The left button raises, the right one lowers, and ctrl cuts the step from 10 to 1. Lowering
  // stops at zero: 11 goes to 1, while 10 and 7 both go to 0. Where both buttons are down and the
  // total of 1200 is over 1000, the lowering wins and 100 becomes 90.
  const Case cases[] = {
      {100, 500, 1000, true, false, false, 110},
      {995, 500, 9000, true, false, false, 1000},   // min(10, 1000 - s)
      {100, 995, 1000, true, false, false, 105},    // clipped to the total's room
      {1000, 500, 9000, true, false, false, 1000},  // a step below 1 does nothing
      {100, 1000, 1000, true, false, false, 100},   // the kingdom is full
      {100, 500, 1000, true, false, true, 101},
      {999, 500, 9000, true, false, true, 1000},
      {1000, 500, 9000, true, false, true, 1000},   // above 999 stays
      {100, 500, 1000, false, true, false, 90},
      {7, 500, 1000, false, true, false, 0},
      {10, 500, 1000, false, true, false, 0},
      {11, 500, 1000, false, true, false, 1},
      {7, 500, 1000, false, true, true, 6},
      {0, 500, 1000, false, true, false, 0},
      {100, 1200, 1000, true, true, false, 90},     // over the maximum: only lowering
      {100, 500, 1000, false, false, false, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConscriptStep(c.soldiers, c.total, c.maximum, c.left, c.right, c.ctrl), c.after)
        << c.soldiers << " " << c.total << "/" << c.maximum << " L" << c.left << " R" << c.right << " C" << c.ctrl;
  // The maximum is ten times the argument, 120 giving 1200, but stops at 10000, where 5000 would
  // have given 50000.
  EXPECT_EQ(SoldierMaximum(120), 1200);
  EXPECT_EQ(SoldierMaximum(5000), 10000);
}

// Kingdom 0 with members 10..17 (slots 0-3 front, 5-8 standby) and the
// lord in slot 0.
World Army() {
  World w{};
  Kingdom& k = w.KingdomTable[0];
  // Slot s holds general 10 + s, which makes the moves below easy to follow. Slots 4 and 9 are
  // holes, so each half has room for one more.
  const int16_t members[kMemberSlots] = {10, 11, 12, 13, kNoGeneral, 15, 16, 17, 18, kNoGeneral};
  for (int s = 0; s < kMemberSlots; ++s) k.members[s] = members[s];
  k.lordSlot = 0;
  // The empty posts have to be written out, since the zero left by World{} would mean the member
  // in slot 0.
  k.strategistSlot = k.domesticSlot = k.diplomatSlot = kNoSlot;
  for (int g = 10; g < 19; ++g) {
    w.GeneralTable[g].kingdom = 0;
    w.GeneralTable[g].soldiers = 100;
  }
  // For the same reason the other kingdoms are emptied by hand: a zero in members would be general
  // 0.
  for (int i = 1; i < kKingdomCount; ++i)
    for (int s = 0; s < kMemberSlots; ++s) w.KingdomTable[i].members[s] = kNoGeneral;
  return w;
}

// Lists the posts in the order lord, strategist, domestic, diplomat, so one comparison also shows
// a post that changed when it shouldn't have.
std::vector<int> Offices(const World& w, int k = 0) {
  const Kingdom& kd = w.KingdomTable[k];
  return {kd.lordSlot, kd.strategistSlot, kd.domesticSlot, kd.diplomatSlot};
}

TEST(Posts, APostMovesOffTheGeneralsOtherPostAndTakesHisSlot) {
  World w = Army();
  w.KingdomTable[0].diplomatSlot = 2;
  w.KingdomTable[0].domesticSlot = 3;
  // Slot 2 gives up the diplomat post as it takes the strategist's, while the domestic post in
  // slot 3 stays as it was.
  AppointToPost(w, 0, 2, kPostKindStrategist);
  EXPECT_EQ(Offices(w), (std::vector<int>{0, 2, 3, kNoSlot})) << "the diplomat post is left empty";
  // PostHolder answers with the general's number and not his slot: slot 2 holds general 12. An
  // empty post gives -1.
  EXPECT_EQ(PostHolder(w, 0, kPostKindStrategist), 12);
  EXPECT_EQ(PostHolder(w, 0, kPostKindDiplomat), -1);
}

TEST(Posts, DismissalFreesTheGeneralAndTheLordFollowsHisSlot) {
  World w = Army();
  Kingdom& k = w.KingdomTable[0];
  k.lordSlot = 8;
  k.strategistSlot = 6;
  k.diplomatSlot = 1;
  // Slot 6 holds general 16, the strategist, so that post falls empty. Generals 17 and 18 move up
  // to slots 6 and 7, and the lord's slot goes from 8 to 7 with general 18. The diplomat in slot 1
  // is in the other half and isn't shifted.
  EXPECT_EQ(DismissMember(w, 0, 6), 16);
  EXPECT_EQ(w.GeneralTable[16].kingdom, kKingdomFree);
  EXPECT_EQ(w.GeneralTable[16].soldiers, 0);
  EXPECT_EQ(Offices(w), (std::vector<int>{7, kNoSlot, kNoSlot, 1}));
  EXPECT_EQ(k.members[7], 18);
  // The standby closes up within itself; general 15 stays in slot 5 although slot 4 in front is
  // free.
  EXPECT_EQ(std::vector<int>(k.members + 5, k.members + 10), (std::vector<int>{15, 17, 18, kNoGeneral, kNoGeneral}));
}

TEST(DutySwap, AMoveAloneTakesTheOfficesAndFlagsAndLeavesOneInTheFreedSlot) {
  World w = Army();
  Kingdom& k = w.KingdomTable[0];
  k.domesticSlot = 1;
  k.diplomatSlot = 3;
  SlotFlags diplomacy{0, 0, 1, 1, 1, 1, 1, 1, 1, 1}, politics{1, 0, 1, 0, 1, 1, 1, 1, 1, 1},
      acted{0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  // General 11 leaves slot 1 for the free standby slot 9, and 12 and 13 move up behind him. The
  // posts follow their holders: domestic from 1 to 9, diplomat from 3 to 2.
  const int j = MoveToOtherHalf(w, 0, 1, {&diplomacy, &politics, &acted});
  EXPECT_EQ(j, 9);
  EXPECT_EQ(std::vector<int>(k.members, k.members + 10),
            (std::vector<int>{10, 12, 13, kNoGeneral, kNoGeneral, 15, 16, 17, 18, 11}));
  EXPECT_EQ(Offices(w), (std::vector<int>{0, kNoSlot, 9, 2}));
  EXPECT_EQ(acted[9], 1) << "his plunder mark goes with him";
  EXPECT_EQ(diplomacy[9], 0);
  // The flags shift with the members, and slot 4, freed at the end of the front, gets a 1. It
  // shows in this list, where that slot held 0 before; in the other two it was already 1.
  EXPECT_EQ(acted, (SlotFlags{0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(diplomacy, (SlotFlags{0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(politics, (SlotFlags{1, 1, 0, 1, 1, 1, 1, 1, 1, 0}));
}

TEST(DutySwap, AMoveAloneIntoAFullHalfIsRefused) {
  World w = Army();
  // Filling the hole in slot 9 leaves the standby no room. Comparing whole worlds shows that the
  // refusal comes before anything is moved.
  w.KingdomTable[0].members[9] = 19;
  const World before = w;
  EXPECT_EQ(MoveToOtherHalf(w, 0, 2, {}), -1);
  EXPECT_TRUE(w == before);
}

TEST(DiplomacyRefusals, AllianceAndVassalageAreTestedInTheirOrder) {
  World w = Army();
  struct Case {
    const char* what;
    void (*set)(World&);
    int alliance, vassalage;
  };
  // The numbers are the refusal codes, 0 meaning allowed. The target that is a vassal with three
  // ties shows the order: alliance looks at the ties first and gives 7, vassalage looks at the
  // status first and gives 15.
  const Case cases[] = {
      {"free", [](World&) {}, 0, 0},
      {"already allied", [](World& x) { x.KingdomTable[0].relations[5] = 1, x.KingdomTable[5].relations[0] = 1; }, 6, 0},
      {"target has three ties",
       [](World& x) {
         // The ties are written in kingdom 5's own row alone, so the count has to be taken from
         // that row.
         for (int o : {6, 7, 8}) x.KingdomTable[5].relations[o] = 1;
       },
       7, 7},
      {"target a vassal and three ties",
       [](World& x) {
         x.KingdomTable[5].status = kStatusVassal;
         for (int o : {6, 7, 8}) x.KingdomTable[5].relations[o] = 1;
       },
       7, 15},
      {"target a vassal", [](World& x) { x.KingdomTable[5].status = kStatusVassal; }, 15, 15},
      {"player has three ties",
       [](World& x) {
         for (int o : {6, 7, 8}) x.KingdomTable[0].relations[o] = 1;
       },
       0, 14},
      {"player a vassal", [](World& x) { x.KingdomTable[0].status = kStatusVassal; }, 0, kRefusedAsVassal},
  };
  for (const Case& c : cases) {
    // Each case changes its own copy, so the ties of one don't reach the next.
    World x = w;
    c.set(x);
    EXPECT_EQ(AllianceRefusal(x, 0, 5), c.alliance) << c.what;
    EXPECT_EQ(VassalageRefusal(x, 0, 5), c.vassalage) << c.what;
  }
}

TEST(DiplomacyWrites, AllianceVassalageAndIndependenceSetBothBytesAndTheStatus) {
  World w = Army();
  MakeAlliance(w, 0, 5);
  EXPECT_EQ(w.KingdomTable[0].relations[5], kRelationAlly);
  EXPECT_EQ(w.KingdomTable[5].relations[0], kRelationAlly);

  MakeVassal(w, 0, 5);  // overwrites the alliance
  // A byte says what the other kingdom is to the row's owner: row 5 calls kingdom 0 its overlord,
  // and row 0 calls kingdom 5 its vassal. Both have to be written together.
  EXPECT_EQ(w.KingdomTable[5].relations[0], kRelationOverlord);
  EXPECT_EQ(w.KingdomTable[0].relations[5], kRelationVassal);
  EXPECT_EQ(w.KingdomTable[5].status, kStatusVassal);

  // Taken from its former overlord 7; a destroyed kingdom keeps its byte.
  World v = Army();
  v.KingdomTable[6].status = kStatusVassal;
  v.KingdomTable[7].relations[6] = kRelationVassal;
  v.KingdomTable[6].relations[7] = kRelationOverlord;
  v.KingdomTable[8].status = kStatusDestroyed;
  v.KingdomTable[8].relations[6] = kRelationVassal;
  MakeVassal(v, 0, 6);
  EXPECT_EQ(v.KingdomTable[7].relations[6], kRelationNone);
  EXPECT_EQ(v.KingdomTable[6].relations[7], kRelationNone);
  EXPECT_EQ(v.KingdomTable[8].relations[6], kRelationVassal);
  EXPECT_EQ(OverlordOf(v, 6), 0);

  w.KingdomTable[0].status = kStatusVassal;
  w.KingdomTable[0].relations[9] = kRelationOverlord;
  w.KingdomTable[9].relations[0] = kRelationVassal;
  // Row 0 still names kingdom 5 as a vassal from above, so the search must look for the overlord
  // byte and not for the first tie it meets.
  EXPECT_EQ(OverlordOf(w, 0), 9);
  MakeIndependent(w, 0, 9);
  EXPECT_EQ(w.KingdomTable[0].relations[9], kRelationNone);
  EXPECT_EQ(w.KingdomTable[9].relations[0], kRelationNone);
  EXPECT_EQ(w.KingdomTable[0].status, kStatusIndependent);
  EXPECT_EQ(OverlordOf(w, 0), -1);
}

TEST(Persuasion, TheGeneralJoinsTheFirstFreeSlotAndHisOldLordMovesUp) {
  World w = Army();
  Kingdom& r = w.KingdomTable[5];
  const int16_t members[kMemberSlots] = {50, 51, 52, 53, 54, 55, kNoGeneral, kNoGeneral, kNoGeneral, kNoGeneral};
  for (int s = 0; s < kMemberSlots; ++s) r.members[s] = members[s];
  r.lordSlot = 4;
  r.strategistSlot = 2;
  r.domesticSlot = 5;
  r.diplomatSlot = kNoSlot;
  // General 52 goes from slot 2 into slot 4, the first hole of kingdom 0, and that slot is
  // returned. Behind him 53 and 54 move up, so the lord's slot goes from 4 to 3. The strategist
  // post he held falls empty, and the domestic post in standby slot 5 stays.
  EXPECT_EQ(TakeOverMember(w, 0, 5, 2), 4);
  EXPECT_EQ(w.KingdomTable[0].members[4], 52);
  EXPECT_EQ(w.GeneralTable[52].kingdom, 0);
  EXPECT_EQ(std::vector<int>(r.members, r.members + 5), (std::vector<int>{50, 51, 53, 54, kNoGeneral}));
  EXPECT_EQ(Offices(w, 5), (std::vector<int>{3, kNoSlot, 5, kNoSlot}));

  // With all ten slots taken there is no place to join, and neither kingdom may change.
  for (int s = 0; s < kMemberSlots; ++s) w.KingdomTable[0].members[s] = static_cast<int16_t>(20 + s);
  const World before = w;
  EXPECT_EQ(TakeOverMember(w, 0, 5, 1), -1) << "no free slot";
  EXPECT_TRUE(w == before);
}

}  // namespace

// Moving generals between member slots: the gap closes within its half and
// the offices and flags follow their holders.
#include <gtest/gtest.h>

#include <vector>

#include "campaign/world/member_slots.h"

namespace {

using namespace campaign;

// Kingdom 0 with members 10..19 in slots 0..9 unless told otherwise.
World Army(std::vector<int> members = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
  // Value initialization zeroes the other tables, so what a test sees comes from the lines below
  // and its own edits.
  World w{};
  Kingdom& k = w.KingdomTable[0];
  // Reads one entry per slot, so a caller's list must fill all ten, with kNoGeneral for the empty
  // ones.
  for (int s = 0; s < kMemberSlots; ++s) k.members[s] = static_cast<int16_t>(members[s]);
  k.lordSlot = 0;
  k.strategistSlot = k.domesticSlot = k.diplomatSlot = kNoSlot;
  return w;
}

std::vector<int> Members(const World& w) {
  const Kingdom& k = w.KingdomTable[0];
  // Two pointers cannot form a list of int, so the braces select the iterator-range constructor
  // and copy the ten slots.
  return {k.members, k.members + kMemberSlots};
}

std::vector<int> OfficeSlots(const World& w) {
  const Kingdom& k = w.KingdomTable[0];
  // The expected lists below depend on this order: lord, strategist, domestic officer, diplomat.
  return {k.lordSlot, k.strategistSlot, k.domesticSlot, k.diplomatSlot};
}

// Generals 17, 18 and 19 move from slots 7-9 to 6-8 and slot 9 falls empty. The lord goes from 8
// to 7 and the diplomat from 9 to 8, while the removed strategist's office becomes vacant.
TEST(RemoveMember, LaterMembersOfTheHalfMoveUpAndTheirOfficesFollow) {
  World w = Army();
  Kingdom& k = w.KingdomTable[0];
  k.lordSlot = 8;
  k.strategistSlot = 6;  // the one who goes
  k.domesticSlot = 2;    // other half
  k.diplomatSlot = 9;
  EXPECT_EQ(RemoveMember(w, 0, 6), 16);
  EXPECT_EQ(Members(w), (std::vector<int>{10, 11, 12, 13, 14, 15, 17, 18, 19, kNoGeneral}));
  EXPECT_EQ(OfficeSlots(w), (std::vector<int>{7, kNoSlot, 2, 8}));
  EXPECT_EQ(w.KingdomTable[0].members[w.KingdomTable[0].lordSlot], 18) << "the lord's slot names the lord still";
}

// Only slots 0-4 close up, so general 15 and his office stay at slot 5 although there is room in
// front.
TEST(RemoveMember, AFrontLineGapLeavesTheStandbyAlone) {
  World w = Army({10, 11, 12, kNoGeneral, kNoGeneral, 15, 16, kNoGeneral, kNoGeneral, kNoGeneral});
  Kingdom& k = w.KingdomTable[0];
  k.lordSlot = 2;
  k.diplomatSlot = 5;
  EXPECT_EQ(RemoveMember(w, 0, 1), 11);
  EXPECT_EQ(Members(w), (std::vector<int>{10, 12, kNoGeneral, kNoGeneral, kNoGeneral, 15, 16, kNoGeneral,
                                          kNoGeneral, kNoGeneral}));
  EXPECT_EQ(OfficeSlots(w), (std::vector<int>{1, kNoSlot, kNoSlot, 5}));
}

TEST(RemoveMember, OutOfRangeChangesNothing) {
  // The first pair is spelled out because the element type is deduced from it; the bare braces
  // then convert to it.
  for (auto [k, slot] : {std::pair{-1, 3}, {40, 3}, {0, -1}, {0, 10}}) {
    World w = Army();
    const World before = w;
    EXPECT_EQ(RemoveMember(w, k, slot), -1);
    EXPECT_TRUE(w == before) << k << "," << slot;
  }
}

TEST(CloseMemberGap, FlagsMoveWithTheirGeneralsAndTheFreedSlotGetsOne) {
  World w = Army();
  // The slot is emptied by hand first: CloseMemberGap closes an existing gap and returns the slot
  // that ends up free, here 4.
  w.KingdomTable[0].members[1] = kNoGeneral;
  SlotFlags acted{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, allowed{0, 0, 1, 0, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(CloseMemberGap(w, 0, 1, {&acted, &allowed}), 4);
  EXPECT_EQ(Members(w), (std::vector<int>{10, 12, 13, 14, kNoGeneral, 15, 16, 17, 18, 19}));
  EXPECT_EQ(acted, (SlotFlags{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(allowed, (SlotFlags{0, 1, 0, 1, 1, 1, 1, 1, 1, 1}));
}

// Lord and strategist share slot 3, so the search must not stop at the first office it finds.
TEST(MoveOffices, EveryOfficeNamingTheSlotFollowsAndOthersStay) {
  World w = Army();
  Kingdom& k = w.KingdomTable[0];
  k.lordSlot = 3;
  k.strategistSlot = 3;
  k.diplomatSlot = 4;
  MoveOffices(w, 0, 3, 7);
  EXPECT_EQ(OfficeSlots(w), (std::vector<int>{7, 7, kNoSlot, 4}));
}

TEST(ExchangeMembers, GeneralsOfficesAndFlagsChangePlaces) {
  World w = Army();
  Kingdom& k = w.KingdomTable[0];
  k.lordSlot = 1;
  k.strategistSlot = 6;
  k.domesticSlot = 3;
  SlotFlags f{0, 1, 0, 0, 0, 0, 2, 0, 0, 0};
  // Offices must be exchanged in one step: moving 1 to 6 and then 6 to 1 would leave lord and
  // strategist both at slot 1.
  ExchangeMembers(w, 0, 1, 6, {&f});
  EXPECT_EQ(Members(w), (std::vector<int>{10, 16, 12, 13, 14, 15, 11, 17, 18, 19}));
  EXPECT_EQ(OfficeSlots(w), (std::vector<int>{6, 1, 3, kNoSlot}));
  EXPECT_EQ(f, (SlotFlags{0, 2, 0, 0, 0, 0, 1, 0, 0, 0}));
}

}  // namespace

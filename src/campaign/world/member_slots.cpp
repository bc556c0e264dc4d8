/*
 * Keeps a kingdom's member list, its offices and the per-slot flags in step when generals leave or
 * change places. Offices store slot numbers, not generals, so whenever members move the numbers
 * must be rewritten too, or a post passes to someone else. Gaps close only within one half, so
 * nobody slips from standby into the front line.
 */
#include "campaign/world/member_slots.h"

namespace campaign {
namespace {

bool IsSlot(int s) { return s >= 0 && s < kMemberSlots; }

std::array<int16_t*, 4> Offices(Kingdom& kd) {
  return {&kd.lordSlot, &kd.strategistSlot, &kd.domesticSlot, &kd.diplomatSlot};
}

}  // namespace

int HalfEnd(int slot) { return !IsSlot(slot) ? -1 : slot < 5 ? 4 : 9; }

int CloseMemberGap(World& w, int k, int slot, std::initializer_list<SlotFlags*> flags) {
  if (!IsKingdomNumber(k) || !IsSlot(slot)) return -1;
  Kingdom& kd = w.KingdomTable[k];
  const int end = HalfEnd(slot);
  for (int s = slot; s < end; ++s) kd.members[s] = kd.members[s + 1];
  kd.members[end] = kNoGeneral;
  // Closing slot 1 turns an office at 3 into 2. An office naming the closed slot itself is left
  // alone and would then name the successor, so callers clear or redirect it first.
  for (int16_t* office : Offices(kd))
    if (*office > slot && *office <= end) --*office;
  for (SlotFlags* f : flags) {
    if (!f) continue;
    for (int s = slot; s < end; ++s) (*f)[s] = (*f)[s + 1];
    // The freed slot is marked as allowed and as having acted alike: the
    // game does so, and whoever fills it this month inherits that.
    (*f)[end] = 1;
  }
  return end;
}

int RemoveMember(World& w, int k, int slot) {
  if (!IsKingdomNumber(k) || !IsSlot(slot)) return -1;
  Kingdom& kd = w.KingdomTable[k];
  const int g = kd.members[slot];
  kd.members[slot] = kNoGeneral;
  // Must precede closing the gap, after which the same number means the general who moved up. The
  // lord's slot is not cleared here.
  for (int16_t* post : {&kd.strategistSlot, &kd.domesticSlot, &kd.diplomatSlot})
    if (*post == slot) *post = kNoSlot;
  CloseMemberGap(w, k, slot);
  return g;
}

void MoveOffices(World& w, int k, int from, int to) {
  if (!IsKingdomNumber(k)) return;
  for (int16_t* office : Offices(w.KingdomTable[k]))
    if (*office == from) *office = static_cast<int16_t>(to);
}

void ExchangeMembers(World& w, int k, int a, int b, std::initializer_list<SlotFlags*> flags) {
  if (!IsKingdomNumber(k) || !IsSlot(a) || !IsSlot(b)) return;
  Kingdom& kd = w.KingdomTable[k];
  for (int16_t* office : Offices(kd)) {
    // The else matters: a second plain test would turn an office just moved to b back to a.
    if (*office == a) *office = static_cast<int16_t>(b);
    else if (*office == b) *office = static_cast<int16_t>(a);
  }
  std::swap(kd.members[a], kd.members[b]);
  for (SlotFlags* f : flags)
    if (f) std::swap((*f)[a], (*f)[b]);
}

}  // namespace campaign

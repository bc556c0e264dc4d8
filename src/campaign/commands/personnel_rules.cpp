/*
 * Ties a kingdom's three posts to its member slots. A post stores a slot index, not a general's
 * number, so PostHolder goes from post to slot to general, and moving a general has to move his
 * posts with him. Lookups answer -1 for a bad kingdom number or when nothing is found. Dismissal
 * and the move between halves both close the gap left behind.
 */
#include "campaign/commands/personnel_rules.h"

namespace campaign {
namespace {

bool HoldsMember(int g) { return g >= 0 && g <= 219; }

}  // namespace

int16_t* PostSlotField(Kingdom& kd, int post) {
  switch (post) {
    case kPostKindStrategist: return &kd.strategistSlot;
    case kPostKindDomestic: return &kd.domesticSlot;
    case kPostKindDiplomat: return &kd.diplomatSlot;
    default: return nullptr;
  }
}

int PostHolder(const World& w, int k, int post) {
  if (!IsKingdomNumber(k) || post < 0 || post > 2) return -1;
  const Kingdom& kd = w.KingdomTable[k];
  const int slot = post == kPostKindStrategist ? kd.strategistSlot : post == kPostKindDomestic ? kd.domesticSlot : kd.diplomatSlot;
  if (slot < 0 || slot >= kMemberSlots) return -1;
  const int g = kd.members[slot];
  return HoldsMember(g) ? g : -1;
}

int SlotOf(const World& w, int k, int g) {
  if (!IsKingdomNumber(k) || g < 0) return -1;
  for (int s = 0; s < kMemberSlots; ++s)
    if (w.KingdomTable[k].members[s] == g) return s;
  return -1;
}

int FirstFreeMemberSlot(const World& w, int k) {
  if (!IsKingdomNumber(k)) return -1;
  for (int s = 0; s < kMemberSlots; ++s)
    if (!HoldsMember(w.KingdomTable[k].members[s])) return s;
  return -1;
}

void AppointToPost(World& w, int k, int slot, int post) {
  if (!IsKingdomNumber(k)) return;
  Kingdom& kd = w.KingdomTable[k];
  int16_t* field = PostSlotField(kd, post);
  if (!field) return;
  // One slot holds at most one post. PostSlotField gives a real field for 0 to 2, so the
  // dereference needs no null check.
  for (int other = 0; other < 3; ++other) {
    int16_t* f = PostSlotField(kd, other);
    if (other != post && *f == slot) *f = kNoSlot;
  }
  *field = static_cast<int16_t>(slot);
}

int DismissMember(World& w, int k, int slot) {
  const int g = RemoveMember(w, k, slot);
  if (General* general = FindGeneral(w, g)) {
    general->kingdom = kKingdomFree;
    general->soldiers = 0;
  }
  return g;
}

int MoveToOtherHalf(World& w, int k, int i, const MemberFlags& flags) {
  if (!IsKingdomNumber(k) || i < 0 || i >= kMemberSlots) return -1;
  Kingdom& kd = w.KingdomTable[k];
  // Slots 0-4 and 5-9 are the halves: from slot 3 the search covers 5 to 9.
  const int first = i < 5 ? 5 : 0;
  int j = -1;
  for (int s = first; s < first + 5 && j < 0; ++s)
    if (!HoldsMember(kd.members[s])) j = s;
  if (j < 0) return -1;
  // His number is read before the gap closes, because slot i may hold someone else afterwards.
  // Offices and flags are copied to j first for the same reason.
  const int16_t g = kd.members[i];
  MoveOffices(w, k, i, j);
  for (SlotFlags* f : {flags.diplomacy, flags.politics, flags.acted})
    if (f) (*f)[j] = (*f)[i];
  CloseMemberGap(w, k, i, {flags.diplomacy, flags.politics, flags.acted});
  kd.members[j] = g;
  return j;
}

}  // namespace campaign

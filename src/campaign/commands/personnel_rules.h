#pragma once

#include "campaign/world/member_slots.h"
#include "campaign/world/world.h"

namespace campaign {

// The three posts a general can be given, as the role list numbers them.
enum PostKind { kPostKindStrategist = 0, kPostKindDomestic = 1, kPostKindDiplomat = 2 };

// The slot field of post k (0..2) of a kingdom, or null.
int16_t* PostSlotField(Kingdom& kingdom, int post);
// The general holding post k of kingdom, or -1 when the post is empty.
int PostHolder(const World& world, int kingdom, int post);

// Member slot of g in kingdom k, or -1.
int SlotOf(const World& world, int k, int g);
// The first member slot without a general (a number negative or above 219),
// or -1.
int FirstFreeMemberSlot(const World& world, int k);

// Gives post k to the general in slot i: the other posts that name i become
// 99 and the post names i.
void AppointToPost(World& world, int kingdom, int slot, int post);

// The general in slot i leaves the kingdom free and without soldiers; the gap
// closes. Returns him, or -1.
int DismissMember(World& world, int kingdom, int slot);

// The flags that travel with the player's members.
struct MemberFlags {
  SlotFlags* diplomacy = nullptr;
  SlotFlags* politics = nullptr;
  SlotFlags* acted = nullptr;
};

// The general in slot i moves alone to the first empty slot of the other
// half, which takes his offices and flags; his half closes up. Returns the
// new slot, or -1 when the other half is full.
int MoveToOtherHalf(World& world, int kingdom, int slot, const MemberFlags& flags);

}  // namespace campaign

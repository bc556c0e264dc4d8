#pragma once

#include <array>
#include <initializer_list>

#include "campaign/world/world.h"

namespace campaign {

// A per-slot array that belongs to the member slots and travels with the
// generals in them (the player's month flags).
using SlotFlags = std::array<int, kMemberSlots>;

// The last slot of slot's half (4 for the front line, 9 for the standby),
// or -1 outside 0..9.
int HalfEnd(int slot);

// Closes the gap at `slot` of kingdom k: the later members of the same half
// move up one slot and the half's last slot empties. The lord's slot and
// every post slot that names a later slot of the half are lowered by one;
// slots of the other half and 99 stay. Each flag array moves with its
// members, and the freed last slot gets 1 in every one of them. Returns the
// freed slot, or -1 when k or slot is out of range.
int CloseMemberGap(World& world, int k, int slot, std::initializer_list<SlotFlags*> flags = {});

// Takes the general out of `slot` of k: the slot empties, each post that
// names it becomes 99 and the gap closes (flags do not move). Returns the
// general who was there, or -1.
int RemoveMember(World& world, int k, int slot);

// Points the lord's slot and every post slot that names `from` at `to`.
void MoveOffices(World& world, int k, int from, int to);

// Exchanges the generals of slots a and b, the offices naming either and
// the flag entries.
void ExchangeMembers(World& world, int k, int a, int b, std::initializer_list<SlotFlags*> flags = {});

}  // namespace campaign

#pragma once

#include <string>

#include "campaign/world/world.h"

namespace campaign::computer_detail {

// The generals that hold the lord's and the three posts, noted before an
// army is moved about, so that the posts can follow their holders.
struct Offices {
  int holders[4];  // lord, strategist, domestic officer, diplomat; -1 none
};
Offices NoteOffices(const World& world, int k);
// Points the lord's slot and every noted post at its holder's new slot.
void RestoreOffices(World& world, int k, const Offices& offices);

// Member slots of k holding a general, in slot order; returns the count.
int Members(const World& world, int k, int* out);
int FirstEmptySlot(const World& world, int k);

std::string KingdomName(const World& world, int k);
std::string ProvinceName(const World& world, int p);

// Random(n), or 0 without a draw when n is not above 0.
int SafeRandom(int n);

}  // namespace campaign::computer_detail

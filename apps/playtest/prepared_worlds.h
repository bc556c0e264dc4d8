#pragma once

#include <string>

// Worlds a journey starts from, written into a save slot by the game's own
// save codec before the script runs, so that they follow the save format
// wherever it goes and the game reaches them through its load window.
//   victory  March of the first year: the player (kingdom 0, 초급) holds every
//            province but 1 and 2; province 2 has no owner, province 1 is
//            kingdom 1's, whose lord alone stands in the field, with five
//            soldiers and an open castle, and one general at home. Taken,
//            the lord offers to serve (his loyalty is 0), the other never
//            does (100). The player's four generals lead 500 soldiers each
//            at full morale.
//   defeat   March of the first year: the player (kingdom 0) holds only
//            province 0, with an open castle and his lord alone with five
//            soldiers at morale 1; kingdom 1 holds the rest, its front line
//            at 500 soldiers and full morale, nothing of its currency to
//            plunder from the player, and it moves right after him. The
//            lord's rivals have all been met.
// The other kingdoms have fallen in both.
bool IsPreparedWorld(const std::string& name);

// False for an unknown name or a slot that could not be written.
bool WritePreparedWorld(const std::string& name, int slot);

// The slot file goes again when the run ends, so that no later load window
// lists it.
void RemovePreparedSlot(int slot);

#pragma once

#include <string>

// Worlds a journey starts from, written into a save slot by the game's own
// save codec before the script runs, so that they follow the save format
// wherever it goes and the game reaches them through its load window.
//   victory  March of the first year: the player (kingdom 0, 초급) holds every
//            province but 1, whose owner, kingdom 1, has only its lord left
//            with a handful of soldiers and an open castle; the player's four
//            generals lead 500 soldiers each at full morale.
//   defeat   March of the first year: the player (kingdom 0) holds only
//            province 0, with an open castle and his lord alone with a few
//            soldiers; kingdom 1 holds the rest with five generals of 500
//            soldiers at full morale and is next to move after the player.
// The other kingdoms have fallen in both.
bool IsPreparedWorld(const std::string& name);

// False for an unknown name or a slot that could not be written.
bool WritePreparedWorld(const std::string& name, int slot);

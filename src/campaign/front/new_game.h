#pragma once

#include "campaign/world/world.h"

namespace campaign {

// The start of a new game as the kingdom selection leaves it: the calendar
// at its first month, the player's kingdom and difficulty (0 unless 1), the
// growth counters clear and only the player's own generals known.
void StartNewGame(World& world, int kingdom, int difficulty);

// A new game on fresh start tables, begun on a new map scene. The kingdom
// must be 0..39. The result of the scene change.
int BeginNewGameOnMap(World& world, int kingdom, int difficulty);

}  // namespace campaign

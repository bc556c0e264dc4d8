#pragma once

// How well a race fights on a terrain, in a weather and against another race,
// and what each formation gains against another. Read by the melee and the
// status panel's combat power.

#include <cstdint>

namespace battle {

inline constexpr int kRaceRows = 16;
inline constexpr int kRaceEntries = 39;
inline constexpr int kRaceTerrainEntry = 0;   // + terrain 0..6
inline constexpr int kRaceWeatherEntry = 7;   // + weather 0..15
inline constexpr int kRaceEnemyEntry = 23;    // + enemy race 0..15
inline constexpr int kFormations = 10;

struct FormationBonus {
  int16_t a;  // army A's bonus
  int16_t b;  // army B's bonus
};

extern const int16_t RaceMatchupTable[kRaceRows][kRaceEntries];
// [formation of army A][formation of army B]
extern const FormationBonus FormationMatchupTable[kFormations][kFormations];

// 5 x the race's terrain, weather and enemy-race entries plus the formation
// bonus of its side; values outside the tables count 0.
int SideBonus(int race, int terrain, int weather, int enemyRace, int formationA, int formationB, bool armyA);

}  // namespace battle

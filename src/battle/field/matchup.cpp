#include "battle/field/matchup_tables.h"

namespace battle {
namespace {

int RaceEntry(int race, int entry) {
  if (race < 0 || race >= kRaceRows || entry < 0 || entry >= kRaceEntries) return 0;
  return RaceMatchupTable[race][entry];
}

}  // namespace

int SideBonus(int race, int terrain, int weather, int enemyRace, int formationA, int formationB, bool armyA) {
  // Terrain and weather stay inside their own groups, so that an odd value
  // never reads a neighbouring group's entry.
  const int t = terrain >= 0 && terrain < 7 ? RaceEntry(race, kRaceTerrainEntry + terrain) : 0;
  const int w = weather >= 0 && weather < 16 ? RaceEntry(race, kRaceWeatherEntry + weather) : 0;
  const int e = enemyRace >= 0 && enemyRace < 16 ? RaceEntry(race, kRaceEnemyEntry + enemyRace) : 0;
  int f = 0;
  if (formationA >= 0 && formationA < kFormations && formationB >= 0 && formationB < kFormations) {
    const FormationBonus& bonus = FormationMatchupTable[formationA][formationB];
    f = armyA ? bonus.a : bonus.b;
  }
  return 5 * (t + w + e) + f;
}

}  // namespace battle

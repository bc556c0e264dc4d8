#pragma once

#include <cstdint>

#include "campaign/world_records.h"

namespace campaign {

inline constexpr int kRivalPairCount = 180;
inline constexpr int kDuelBgmCount = 78;
inline constexpr int kGrowthCounterCount = 5;

// The live world: read and changed in place by the campaign and the battles,
// written whole into a save.
extern General GeneralTable[kGeneralCount];
extern Kingdom KingdomTable[kKingdomRecordCount];
extern Province ProvinceTable[kProvinceCount];
extern int32_t ProvinceOwners[kProvinceCount];
extern RivalPair RivalPairTable[kRivalPairCount];
extern int32_t GrowthCounters[kGeneralCount][kGrowthCounterCount];

// Calendar and game globals.
extern int CurrentYear;          // years since the start; shown as year + 997
extern int CurrentMonth;         // 0..11
extern int PlayerKingdom;
extern int DifficultyFlag;       // 0 beginner, 1 advanced
extern int PersonnelMovesLeft;
extern int CustomNamesFlag;      // 1 while names come from a loaded save
extern int32_t MetFlags[kGeneralCount];
extern double TradePriceFactors[kGoodCount];

// The start values, never written.
extern const General kGeneralStart[kGeneralCount];
extern const Kingdom kKingdomStart[kKingdomRecordCount];
extern const Province kProvinceStart[kProvinceCount];
extern const int32_t kProvinceOwnersStart[kProvinceCount];
extern const RivalPair kRivalPairStart[kRivalPairCount];

// Constant tables.
extern const DuelBgm DuelBgmTable[kDuelBgmCount];
extern const LordEvents LordEventTable;

// Race r is general kRaceFirstGeneral + r.
inline constexpr int kRaceFirstGeneral = 192;
inline constexpr int kRaceCount = 16;

// The general whose record stands for a race; race 0's for a race outside 0..15.
inline constexpr int RaceGeneral(int race) {
  return kRaceFirstGeneral + (race >= 0 && race < kRaceCount ? race : 0);
}

// Records by number, or null for a number outside the table, so that values
// a save brought in never index past it. FindKingdom includes the special
// armies 40 and 41.
General* FindGeneral(int g);
Kingdom* FindKingdom(int k);
Province* FindProvince(int p);

// Where a reset takes its start values from; the game always uses
// DefaultWorldStart().
struct WorldStart {
  const General* generals;       // kGeneralCount
  const Kingdom* kingdoms;       // kKingdomRecordCount
  const Province* provinces;     // kProvinceCount
  const int32_t* owners;         // kProvinceCount
  const RivalPair* rivalPairs;   // kRivalPairCount
};
WorldStart DefaultWorldStart();

// Puts every world table back to its start values (the calendar, the player,
// MetFlags and TradePriceFactors stay as they are).
void InitNewGameState();
void InitNewGameStateFrom(const WorldStart& start);

// Start names back into generals 0..216 and kingdoms 0..39.
void RestoreNames();

}  // namespace campaign

/*
 * Keeps the campaign's tables and calendar as globals that are changed in place, and resets them
 * from start tables. A reset copies the records part by part, then writes kingdom numbers into the
 * listed members, so the copies have to come first. The Find functions turn a number into a record
 * pointer after a range check.
 */
#include "campaign/world_tables.h"

#include <cstring>

namespace campaign {

// Static storage starts as zero bytes, so the records are blank until something fills them, such
// as InitNewGameState.
General GeneralTable[kGeneralCount];
Kingdom KingdomTable[kKingdomRecordCount];
Province ProvinceTable[kProvinceCount];
int32_t ProvinceOwners[kProvinceCount];
RivalPair RivalPairTable[kRivalPairCount];
int32_t GrowthCounters[kGeneralCount][kGrowthCounterCount];

int CurrentYear = 0;
int CurrentMonth = 0;
int PlayerKingdom = 0;
int DifficultyFlag = 0;
int PersonnelMovesLeft = 5;
int CustomNamesFlag = 0;
int32_t MetFlags[kGeneralCount];
double TradePriceFactors[kGoodCount];

// Sizes the save image relies on.
static_assert(sizeof(RivalPairTable) == 2160);
static_assert(sizeof(GrowthCounters) == 4340);
static_assert(sizeof(MetFlags) == 868);
static_assert(sizeof(LordEvents) == 4 + kKingdomCount * 24);

namespace {

constexpr int kPersonnelMovesPerPeriod = 5;

// The same offset serves both sides, so dst and src must be records of one type; bytes outside the
// range stay as they are.
void CopyShorts(void* dst, const void* src, std::size_t offset, std::size_t bytes) {
  std::memcpy(static_cast<char*>(dst) + offset, static_cast<const char*>(src) + offset, bytes);
}

// Array references let the compiler refuse a buffer of another length.
void CopyName(char (&dst)[kNameBytes], const char (&src)[kNameBytes]) { std::memcpy(dst, src, kNameBytes); }

}  // namespace

General* FindGeneral(int g) { return IsGeneralNumber(g) ? &GeneralTable[g] : nullptr; }

Kingdom* FindKingdom(int k) { return k >= 0 && k < kKingdomRecordCount ? &KingdomTable[k] : nullptr; }

Province* FindProvince(int p) { return IsProvinceNumber(p) ? &ProvinceTable[p] : nullptr; }

WorldStart DefaultWorldStart() {
  return {kGeneralStart, kKingdomStart, kProvinceStart, kProvinceOwnersStart, kRivalPairStart};
}

void InitNewGameState() { InitNewGameStateFrom(DefaultWorldStart()); }

void InitNewGameStateFrom(const WorldStart& start) {
  for (int p = 0; p < kProvinceCount; ++p) {
    CopyShorts(&ProvinceTable[p], &start.provinces[p], kProvinceShortsOffset, kProvinceShortsBytes);
    // Province names never change; the copy only fills them on the first reset.
    CopyName(ProvinceTable[p].name, start.provinces[p].name);
  }
  for (int k = 0; k < kKingdomRecordCount; ++k) {
    CopyName(KingdomTable[k].name, start.kingdoms[k].name);
    CopyShorts(&KingdomTable[k], &start.kingdoms[k], kKingdomShortsOffset, kKingdomShortsBytes);
  }
  std::memcpy(ProvinceOwners, start.owners, sizeof(ProvinceOwners));
  for (int g = 0; g < kGeneralCount; ++g) {
    CopyName(GeneralTable[g].name, start.generals[g].name);
    CopyShorts(&GeneralTable[g], &start.generals[g], kGeneralShortsOffset, kGeneralShortsBytes);
    for (int32_t& c : GrowthCounters[g]) c = 0;
  }
  // Members carry their kingdom whatever the start data says; the special
  // armies are left alone and keep "outside play".
  for (int k = 0; k < kKingdomCount; ++k) {
    for (int16_t g : KingdomTable[k].members) {
      // Overwrites the number the general's own start record brought; an entry that is no general
      // number is skipped.
      if (IsGeneralNumber(g)) GeneralTable[g].kingdom = static_cast<int16_t>(k);
    }
  }
  std::memcpy(RivalPairTable, start.rivalPairs, sizeof(RivalPairTable));
  PersonnelMovesLeft = kPersonnelMovesPerPeriod;
  CustomNamesFlag = 0;
}

void RestoreNames() {
  // Names come from the built-in start tables even when the last reset used another WorldStart,
  // and CustomNamesFlag is left as it was.
  for (int g = 0; g < kGeneralCount; ++g) CopyName(GeneralTable[g].name, kGeneralStart[g].name);
  for (int k = 0; k < kKingdomCount; ++k) CopyName(KingdomTable[k].name, kKingdomStart[k].name);
}

}  // namespace campaign

#pragma once

#include <cstdint>

#include "campaign/world/records.h"

namespace campaign {

// The start values, never written.
extern const General kGeneralStart[kGeneralCount];
extern const Kingdom kKingdomStart[kKingdomRecordCount];
extern const Province kProvinceStart[kProvinceCount];
extern const int32_t kProvinceOwnersStart[kProvinceCount];
extern const RivalPair kRivalPairStart[kRivalPairCount];

// Constant tables.
extern const DuelBgm DuelBgmTable[kDuelBgmCount];
extern const LordEvents LordEventTable;

// The tables a start world is built from; the game always uses
// DefaultWorldStart().
struct WorldStart {
  const General* generals;       // kGeneralCount
  const Kingdom* kingdoms;       // kKingdomRecordCount
  const Province* provinces;     // kProvinceCount
  const int32_t* owners;         // kProvinceCount
  const RivalPair* rivalPairs;   // kRivalPairCount
};
WorldStart DefaultWorldStart();

}  // namespace campaign

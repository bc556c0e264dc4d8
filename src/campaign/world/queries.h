#pragma once

#include "campaign/world/records.h"
#include "campaign/world/world.h"
#include "platform/geometry.h"

namespace campaign {

// Index into PostNames.
enum GeneralPost {
  kPostLord = 0,
  kPostStrategist = 1,
  kPostDomestic = 2,
  kPostDiplomat = 3,
  kPostFrontLine = 4,
  kPostStandby = 5,
  kPostNotMember = 6,
};

// The post of general g in a kingdom record; kPostStandby for a missing
// record or g outside 0..219.
int GetGeneralPost(const Kingdom* kingdom, int g);

// 1 when the point (map-scene screen coordinates) lies in province p.
int HitTestProvince(int p, platform::Point point);

// Sum of the power of k's provinces, at most 10000; 0 for a destroyed kingdom.
int GetKingdomPower(const World& world, int k);

// Soldiers of k's members; 0 for a destroyed kingdom.
int GetKingdomSoldiers(const World& world, int k);

// Provinces next to k's own that k does not hold, each once; out has room for
// kProvinceCount. Returns how many were written.
int GetBorderProvinces(const World& world, int k, int* out);

// Provinces owned by k; kNoOwner counts the ownerless ones.
int CountProvinces(const World& world, int k);

// A random order of the kingdoms 0..39 in out[40]; returns 40.
int ShuffleKingdoms(int* out);

// Live kingdoms that kingdom a holds as vassals / has any relation with.
int CountVassals(const World& world, int a);
int CountRelations(const World& world, int a);

}  // namespace campaign

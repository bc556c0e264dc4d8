/*
 * Answers read-only questions about posts, map regions, kingdom totals, borders and relations, and
 * draws random kingdom orders. Totals are recomputed from the tables on each call, so they follow
 * changes at once. Power, soldiers and borders count as nothing for a kingdom that is destroyed or
 * out of range.
 */
#include "campaign/world/queries.h"

#include "campaign/world/province_layout.h"
#include "engine/random.h"

namespace campaign {
namespace {

constexpr int kPowerCap = 10000;

// The range test comes first because a vacant post holds 99, which would read past the members.
bool SlotHolds(const Kingdom& k, int slot, int g) {
  return slot >= 0 && slot < kMemberSlots && k.members[slot] == g;
}

bool Live(const World& w, int k) { return IsKingdomNumber(k) && w.KingdomTable[k].status != kStatusDestroyed; }

// Right and bottom edges are excluded, so two rectangles sharing an edge never both claim a point
// on it.
bool InRect(const ProvinceRect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Relations are read from a's side: a value of 3 at i means that i is a's vassal. With vassalsOnly
// false, allies and overlords count too. Destroyed kingdoms are skipped because their old bytes
// may remain.
int CountRelationBytes(const World& w, int a, bool vassalsOnly) {
  if (!IsKingdomNumber(a)) return 0;
  int n = 0;
  for (int i = 0; i < kKingdomCount; ++i) {
    if (i == a || w.KingdomTable[i].status == kStatusDestroyed) continue;
    int r = w.KingdomTable[a].relations[i];
    if (vassalsOnly ? r == kRelationVassal : (r >= kRelationAlly && r <= kRelationVassal)) ++n;
  }
  return n;
}

}  // namespace

int GetGeneralPost(const Kingdom* kingdom, int g) {
  // Slot numbers 217..219 never occur; the wider test is the game's own.
  if (kingdom == nullptr || g < 0 || g > 219) return kPostStandby;
  const Kingdom& k = *kingdom;
  // Offices are tested before plain slots, so a strategist in slot 2 is reported as strategist,
  // not front line. A general holding several offices gets the first one tested.
  if (SlotHolds(k, k.lordSlot, g)) return kPostLord;
  if (SlotHolds(k, k.strategistSlot, g)) return kPostStrategist;
  if (SlotHolds(k, k.domesticSlot, g)) return kPostDomestic;
  if (SlotHolds(k, k.diplomatSlot, g)) return kPostDiplomat;
  for (int s = 0; s < kMemberSlots; ++s) {
    if (k.members[s] == g) return s < 5 ? kPostFrontLine : kPostStandby;
  }
  return kPostNotMember;
}

int HitTestProvince(int p, platform::Point point) {
  // The point (0, 0) counts as outside every province.
  if (!IsProvinceNumber(p) || (point.x == 0 && point.y == 0)) return 0;
  for (const ProvinceRect& r : ProvinceRegions[p]) {
    if (InRect(r, point.x, point.y)) return 1;
  }
  return 0;
}

int GetKingdomPower(const World& w, int k) {
  if (!Live(w, k)) return 0;
  int sum = 0;
  for (int p = 0; p < kProvinceCount; ++p) {
    if (w.ProvinceOwners[p] == k) sum += w.ProvinceTable[p].power;
  }
  return sum > kPowerCap ? kPowerCap : sum;
}

int GetKingdomSoldiers(const World& w, int k) {
  if (!Live(w, k)) return 0;
  int sum = 0;
  for (int s = 0; s < kMemberSlots; ++s) {
    int g = w.KingdomTable[k].members[s];
    if (IsGeneralNumber(g)) sum += w.GeneralTable[g].soldiers;
  }
  return sum;
}

int GetBorderProvinces(const World& w, int k, int* out) {
  if (!Live(w, k)) return 0;
  // Two of k's provinces can share a neighbour; without this mark it would be written twice and
  // out could overflow. Ownerless neighbours are listed as well.
  bool listed[kProvinceCount] = {};
  int n = 0;
  for (int p = 0; p < kProvinceCount; ++p) {
    if (w.ProvinceOwners[p] != k) continue;
    for (int q : w.ProvinceTable[p].neighbours) {
      if (!IsProvinceNumber(q) || w.ProvinceOwners[q] == k || listed[q]) continue;
      listed[q] = true;
      out[n++] = q;
    }
  }
  return n;
}

// Compares owners without checking k, which is what lets kNoOwner work here.
int CountProvinces(const World& w, int k) {
  int n = 0;
  for (int p = 0; p < kProvinceCount; ++p) {
    if (w.ProvinceOwners[p] == k) ++n;
  }
  return n;
}

int ShuffleKingdoms(int* out) {
  for (int i = 0; i < kKingdomCount; ++i) out[i] = -1;
  for (int q = 0; q < kKingdomCount; ++q) {
    // A taken place passes the kingdom on to the next free one, wrapping from 39 to 0. A free
    // place always remains, so the loop ends after exactly 40 draws in all. Places behind a filled
    // run are likelier, so the orders are not all equally probable.
    int pos = engine::Random(kKingdomCount);
    while (out[pos] != -1) pos = (pos + 1) % kKingdomCount;
    out[pos] = q;
  }
  return kKingdomCount;
}

int CountVassals(const World& w, int a) { return CountRelationBytes(w, a, true); }

int CountRelations(const World& w, int a) { return CountRelationBytes(w, a, false); }

}  // namespace campaign

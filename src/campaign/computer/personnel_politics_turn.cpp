// The personnel months (posts and search) and the politics months (barrier
// and investment).
#include <algorithm>

#include "campaign/computer/army_helpers.h"
#include "campaign/computer/computer_rules.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"
#include "engine/random.h"

namespace campaign {
using namespace computer_detail;

namespace {

// The slot of the best general by an ability above 0 among the slots not
// excluded, the first of equals; every new best is appointed on the way.
int BestForPost(World& w, int k, int16_t General::*ability, const bool* excluded, int post) {
  // With abilities 40, 60 and 50 in slots 0 to 2, slots 0 and 1 each become best in turn and both
  // get the appointment growth, while slot 1 is returned. The ability is read before its own
  // growth runs, so that growth cannot affect the comparison.
  int best = -1, best_value = 0;
  for (int s = 0; s < kMemberSlots; ++s) {
    const int g = MemberAt(w, k, s);
    if (g < 0 || excluded[s]) continue;
    const int value = w.GeneralTable[g].*ability;
    if (value <= best_value) continue;
    best = s;
    best_value = value;
    GrowthOnAppointment(w, g, k, post, +1);
  }
  return best;
}

int16_t SlotOrNone(int slot) { return static_cast<int16_t>(slot >= 0 ? slot : kNoSlot); }

// A random one of k's provinces, or -1 without a draw when it has none.
int RandomProvinceOf(const World& w, int k) {
  int owned[kProvinceCount];
  int n = 0;
  for (int p = 0; p < kProvinceCount; ++p) {
    if (w.ProvinceOwners[p] == k) owned[n++] = p;
  }
  // The random number is an index into the collected list, so each owned province has one entry in
  // the draw.
  return n > 0 ? owned[engine::Random(n)] : -1;
}

}  // namespace

void ComputerPersonnelTurn(World& w, TurnMap& map, int k) {
  if (!IsKingdomNumber(k) || w.KingdomTable[k].status == kStatusDestroyed) return;
  Kingdom& kd = w.KingdomTable[k];
  bool excluded[kMemberSlots] = {};
  // The lord takes no post. The range check keeps a slot number outside the roster from writing
  // past the array.
  if (kd.lordSlot >= 0 && kd.lordSlot < kMemberSlots) excluded[kd.lordSlot] = true;
  const int strategist = BestForPost(w, k, &General::intelligence, excluded, kAppointStrategist);
  kd.strategistSlot = SlotOrNone(strategist);
  if (strategist >= 0) excluded[strategist] = true;
  const int diplomat = BestForPost(w, k, &General::diplomacy, excluded, kAppointDiplomat);
  kd.diplomatSlot = SlotOrNone(diplomat);
  if (diplomat >= 0) excluded[diplomat] = true;
  // This post is judged by intelligence like the strategist's, so it goes to the best mind left
  // once the lord, strategist and diplomat are out.
  kd.domesticSlot = SlotOrNone(BestForPost(w, k, &General::intelligence, excluded, kAppointDomestic));

  int candidates[kMemberSlots];
  int n = 0;
  bool past_empty = false;
  for (int s = 0; s < kMemberSlots; ++s) {
    if (past_empty || MemberAt(w, k, s) >= 0) candidates[n++] = s;
    if (MemberAt(w, k, s) < 0) past_empty = true;
  }
  // The draw comes before the check for room, so a full roster still uses up a random number.
  // Moving it would shift every later roll.
  const int searcher = n > 0 ? kd.members[candidates[engine::Random(n)]] : LordOf(w, k);
  const int empty = FirstEmptySlot(w, k);
  if (empty < 0) return;
  const int found = SearchRoll(w, k, -1);
  if (found < 0) return;
  // The searcher grows only when somebody was found and there is a slot for him.
  GrowthOnSearch(w, searcher, k, 1);
  kd.members[empty] = static_cast<int16_t>(found);
  w.GeneralTable[found].soldiers = 0;
  w.GeneralTable[found].kingdom = static_cast<int16_t>(k);
  // The news subjects are set before the page that shows them is queued.
  map.News().NewsGeneral = found;
  map.News().NewsKingdomB = k;
  map.ShowPages({TurnPage{found, MessageText::News(4)}}, 1401);
}

void ComputerPoliticsTurn(World& w, int k) {
  if (!IsKingdomNumber(k) || w.KingdomTable[k].status == kStatusDestroyed) return;
  Kingdom& kd = w.KingdomTable[k];
  // A currency outside the goods table counts as a stock of 0, which closes both branches below.
  // The stock is read once, so the second branch tests the amount from before any barrier work.
  const int c = kd.currency >= 0 && kd.currency < kGoodCount ? kd.goods[kd.currency] : 0;
  // The draw happens only with more than 50 in stock, and 1 of its 2 outcomes goes ahead.
  if (c > 50 && engine::Random(2) > 0) {
    int officer = -1;
    for (int s = 0; s < kMemberSlots; ++s) {
      const int g = MemberAt(w, k, s);
      if (g >= 0 && w.GeneralTable[g].intelligence > (officer >= 0 ? w.GeneralTable[officer].intelligence : 0))
        officer = g;
    }
    // Without an officer of intelligence above 0 no province is drawn, and the barrier stays as it
    // is.
    const int p = officer >= 0 ? RandomProvinceOf(w, k) : -1;
    if (p >= 0) {
      const int amount = BarrierAmount(w, k, officer, p);
      // The sum is formed as an int and capped at 32767, so the narrowing to 16 bits cannot wrap
      // to a negative barrier.
      w.ProvinceTable[p].barrier = static_cast<int16_t>(std::min(w.ProvinceTable[p].barrier + amount, 32767));
    }
  }
  if (c > 10 && engine::Random(3) > 1) {
    const int investor = RandomSlotEnvoy(w, k);
    const int p = RandomProvinceOf(w, k);
    if (p >= 0) {
      const int amount = InvestAmount(w, k, investor, p);
      // Power is capped at 200: 195 plus an amount of 12 gives 200.
      w.ProvinceTable[p].power = static_cast<int16_t>(std::min(w.ProvinceTable[p].power + amount, 200));
    }
  }
}

}  // namespace campaign

/*
 * Decides by chance how searches, domestic works, plunder and diplomacy turn out. Office lookups
 * go through MemberAt, which turns an empty or invalid slot into -1, and the ability helpers read
 * -1 as 0, so a vacant post adds nothing to a sum. The rolls mix these abilities with random
 * draws, then compare two sums or divide down to an amount. Adding, dropping or reordering a draw
 * shifts the random numbers that later rolls get. The rolls report their outcome and leave
 * applying it to the caller, except that the two domestic works also credit the officer's growth.
 */
#include "campaign/world/kingdom_rolls.h"

#include "campaign/world/growth.h"
#include "campaign/world/queries.h"
#include "engine/random.h"

namespace campaign {
namespace {

// An empty post holds 99, which MemberAt rejects as a slot, so vacancy needs no test of its own.
int Holder(const World& w, int k, int slot) { return IsKingdomNumber(k) ? MemberAt(w, k, slot) : -1; }

// Abilities of a general who may be missing count as 0.
int Strength(const World& w, int g) { return IsGeneralNumber(g) ? w.GeneralTable[g].strength : 0; }
int Intelligence(const World& w, int g) { return IsGeneralNumber(g) ? w.GeneralTable[g].intelligence : 0; }
int Charm(const World& w, int g) { return IsGeneralNumber(g) ? w.GeneralTable[g].charm : 0; }
int Diplomacy(const World& w, int g) { return IsGeneralNumber(g) ? w.GeneralTable[g].diplomacy : 0; }
int Personality(const World& w, int g) { return IsGeneralNumber(g) ? w.GeneralTable[g].personality : 0; }
int Loyalty(const World& w, int g) { return IsGeneralNumber(g) ? w.GeneralTable[g].loyalty : 0; }

// Searches the member lists themselves instead of trusting General::kingdom, so a general marked
// free who still sits in a live kingdom's slot is noticed.
bool InAnyLiveKingdom(const World& w, int g) {
  for (int k = 0; k < kKingdomCount; ++k) {
    if (w.KingdomTable[k].status == kStatusDestroyed) continue;
    for (int s = 0; s < kMemberSlots; ++s) {
      if (w.KingdomTable[k].members[s] == g) return true;
    }
  }
  return false;
}

int MemberCount(const World& w, int k) {
  int n = 0;
  for (int s = 0; s < kMemberSlots; ++s) n += MemberAt(w, k, s) >= 0;
  return n;
}

}  // namespace

int MemberAt(const World& w, int k, int slot) {
  if (!IsKingdomNumber(k) || slot < 0 || slot >= kMemberSlots) return -1;
  const int g = w.KingdomTable[k].members[slot];
  return IsGeneralNumber(g) ? g : -1;
}

int LordOf(const World& w, int k) { return IsKingdomNumber(k) ? Holder(w, k, w.KingdomTable[k].lordSlot) : -1; }
int StrategistOf(const World& w, int k) {
  return IsKingdomNumber(k) ? Holder(w, k, w.KingdomTable[k].strategistSlot) : -1;
}
int DomesticOfficerOf(const World& w, int k) {
  return IsKingdomNumber(k) ? Holder(w, k, w.KingdomTable[k].domesticSlot) : -1;
}
int DiplomatOf(const World& w, int k) { return IsKingdomNumber(k) ? Holder(w, k, w.KingdomTable[k].diplomatSlot) : -1; }

// The fewer members a kingdom has, the more often the strategist goes: with 4 slots filled, 6 of
// the 10 possible draws fall through to him.
int RandomSlotEnvoy(const World& w, int k) {
  const int slot = engine::Random(kMemberSlots);
  int g = MemberAt(w, k, slot);
  if (g < 0) g = StrategistOf(w, k);
  if (g < 0) g = LordOf(w, k);
  return g;
}

// With no searcher, lord's charm 20 and strategist's intelligence 20, base is 30 + 40 + 20 = 90
// and the roll 18 plus 0..19. A kingdom of 6 members needs 26, so a draw of 8 or more succeeds.
int SearchRoll(World& w, int k, int g) {
  if (!IsKingdomNumber(k)) return -1;
  const int lord = LordOf(w, k);
  int base;
  if (!IsGeneralNumber(g)) {
    // The lord stands in for the missing searcher, so his charm counts twice: once in the lord's
    // share (3/2) and once in the searcher's (2).
    const int c = Charm(w, lord);
    base = 3 * c / 2 + 2 * c;
    if (StrategistOf(w, k) >= 0) {
      base += Intelligence(w, StrategistOf(w, k));
    } else if (DomesticOfficerOf(w, k) >= 0) {
      base += Intelligence(w, DomesticOfficerOf(w, k)) / 2;
    } else {
      base += Intelligence(w, lord) / 2;
    }
  } else {
    base = Intelligence(w, g) / 2 + 2 * Charm(w, g) + 3 * Charm(w, lord) / 2;
  }
  const int roll = base / 5 + engine::Random(20);
  // Each member raises the bar by one, so a full kingdom needs 30 where an empty one needs 20.
  if (roll < 20 + MemberCount(w, k)) return -1;
  int candidates[kGeneralCount];
  int n = 0;
  const bool storyYears = w.CurrentYear >= 3 && w.CurrentYear <= 6;
  for (int c = 0; c < kGeneralCount; ++c) {
    const General& gen = w.GeneralTable[c];
    if (gen.kingdom != kKingdomFree || gen.health <= 0) continue;
    if (c >= 211 && c <= 215 && !storyYears) continue;
    candidates[n++] = c;
  }
  if (n == 0) return -1;
  const int f = candidates[engine::Random(n)];
  // A drawn general who turns out to be a member somewhere makes the search fail; there is no
  // second draw.
  return InAnyLiveKingdom(w, f) ? -1 : f;
}

// Intelligence 20 with a strategist of 16 gives 28, then 28 / 5 + 1 = 6, less 0..4: a gain of
// 2..6. The result is at least 1, and the officer earns growth even at that minimum.
int BarrierAmount(World& w, int k, int g, int p) {
  (void)p;
  int v = Intelligence(w, g);
  if (w.DifficultyFlag == 1) {
    // The shift of 2..4 is applied before the division by 5, so it moves the result by one point
    // at most.
    const int shift = engine::Random(3) + 2;
    v += k == w.PlayerKingdom ? -shift : shift;
  }
  if (StrategistOf(w, k) >= 0) {
    v += Intelligence(w, StrategistOf(w, k)) / 2;
  } else {
    v += Intelligence(w, DomesticOfficerOf(w, k)) / 2;
  }
  v = v / 5 + 1 - engine::Random(5);
  if (v < 1) v = 1;
  GrowthOnDomestic(w, g, k);
  return v;
}

// The adviser counts in full here: intelligence 20 and 16 give 56 / 5 - 5 = 6, plus 0..4. The
// player's handicap comes after the division and so costs two whole points, unless the minimum of
// 1 absorbs it.
int InvestAmount(World& w, int k, int g, int p) {
  (void)p;
  int v = 2 * Intelligence(w, g);
  v += StrategistOf(w, k) >= 0 ? Intelligence(w, StrategistOf(w, k)) : Intelligence(w, DomesticOfficerOf(w, k));
  v = v / 5 - 5;
  if (w.DifficultyFlag == 1 && k == w.PlayerKingdom) v -= 2;
  v += engine::Random(5);
  if (v < 1) v = 1;
  GrowthOnDomestic(w, g, k);
  return v;
}

int PlunderRoll(const World& w, int g, int a, int b, int* good, int* amount) {
  *good = -1;
  *amount = 0;
  if (!IsGeneralNumber(g) || !IsKingdomNumber(a) || !IsKingdomNumber(b)) return 0;
  int d = Intelligence(w, g) + engine::Random(11);
  const int race = w.GeneralTable[g].race;
  if (race == 13) d += engine::Random(20);
  if (race == 8 || race == 15) d += engine::Random(11);
  // Without a race bonus the draw adds at most 10, so a leader must be at least one point more
  // intelligent than b's lord to have a chance.
  if (d < 11 + Intelligence(w, LordOf(w, b))) return 0;
  // The loot is the good that the plundering kingdom counts its wealth in, whatever b uses.
  const int cur = w.KingdomTable[a].currency;
  if (cur < 0 || cur >= kGoodCount) return 0;
  *good = cur;
  const int strategist = StrategistOf(w, a);
  const int v = Intelligence(w, strategist >= 0 ? strategist : LordOf(w, a));
  int n = engine::Random(5);
  // Adviser's intelligence 20 and leader's strength 20 give (4 + 1) / 2 + 4 + 1 = 7, plus the draw
  // of 0..4. The cap below keeps the loot within b's stock; if b has none, the raid fails although
  // *good is already set.
  n += (v / 5 + 1) / 2 + Strength(w, g) / 5 + 1;
  const int held = w.KingdomTable[b].goods[cur];
  if (n > held) n = held;
  *amount = n;
  return n >= 1;
}

// Charm 15, diplomacy 15 and a lord of personality 2 give 12 + 3, plus 0..10. A tie refuses the
// alliance.
int AllianceRoll(const World& w, int a, int g, int c) {
  int x = (2 * Charm(w, g) + 2 * Diplomacy(w, g)) / 5 + (5 - Personality(w, LordOf(w, a)));
  x += engine::Random(11);
  if (DiplomatOf(w, a) >= 0) x += Diplomacy(w, DiplomatOf(w, a)) / 5 + 1;
  int y = engine::Random(25);
  y += Personality(w, LordOf(w, c));
  if (DiplomatOf(w, c) >= 0) y += Personality(w, DiplomatOf(w, c));
  if (w.DifficultyFlag == 1 && a == w.PlayerKingdom) y += engine::Random(5) + 2;
  // Power is capped at 10000, so this adds at most 100 to either side, yet a lead of 2000 is
  // already worth 20 points.
  x += GetKingdomPower(w, a) / 100;
  y += GetKingdomPower(w, c) / 100;
  return x > y;
}

int VassalRoll(const World& w, int a, int g, int c) {
  int x = (Charm(w, g) + 2 * Diplomacy(w, g)) / 5;
  x += engine::Random(11);
  x += GetKingdomPower(w, a) / 300 + GetKingdomSoldiers(w, a) / 600;
  // A lower personality number resists harder: 2 gives 25, 5 gives 10.
  int y = 5 * (6 - Personality(w, LordOf(w, c))) + 5;
  y += engine::Random(25);
  // Soldiers weigh more for the defender: 3000 of them are worth 6 points here but 5 to the
  // kingdom demanding submission.
  y += GetKingdomPower(w, c) / 300 + GetKingdomSoldiers(w, c) / 500;
  if (w.DifficultyFlag == 1 && a == w.PlayerKingdom) y += engine::Random(15) + 5;
  return x > y;
}

int PersuadeRoll(const World& w, int a, int g, int r, int c) {
  if (!IsGeneralNumber(c) || c == LordOf(w, r)) return 0;
  int x = 3 * Charm(w, g) + Charm(w, LordOf(w, a));
  x += engine::Random(11);
  // Without a strategist r's lord supplies the intelligence as well as the charm.
  const int strategist = StrategistOf(w, r);
  int y = 3 * Loyalty(w, g) + Charm(w, LordOf(w, r)) + Intelligence(w, strategist >= 0 ? strategist : LordOf(w, r));
  y += engine::Random(15) + 5;
  if (w.DifficultyFlag == 1 && a == w.PlayerKingdom) y += engine::Random(10) + 3;
  return x > y;
}

}  // namespace campaign

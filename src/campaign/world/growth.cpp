/*
 * Keeps a running counter for each general and ability and turns the counters into ability points.
 * The event functions check their numbers, then add small gains or losses for the people involved
 * and the post holders of the kingdoms. The abilities stay untouched until ApplyGeneralGrowth,
 * which moves one by a point where its counter has passed a threshold. A vacant post comes through
 * as -1 and is ignored by Add, so the event functions need no test for it.
 */
#include "campaign/world/growth.h"

#include <initializer_list>

#include "engine/random.h"

namespace campaign {
namespace {

// The values index both GrowthCounters and kRollups, so the order of all three must agree.
enum Counter { kStrength = 0, kIntelligence = 1, kCharm = 2, kDiplomacy = 3, kLoyalty = 4 };

void Add(World& world, int g, Counter c, int amount) {
  if (IsGeneralNumber(g)) world.GrowthCounters[g][c] += amount;
}

// The general in a role slot of kingdom k, or -1 when the role is vacant.
int RoleHolder(const World& world, int k, int slot) {
  if (slot < 0 || slot >= kMemberSlots) return -1;
  int g = world.KingdomTable[k].members[slot];
  return IsGeneralNumber(g) ? g : -1;
}

// These index KingdomTable without a check, so k must be tested with IsKingdomNumber first, as the
// event functions do.
int Lord(const World& world, int k) { return RoleHolder(world, k, world.KingdomTable[k].lordSlot); }
int Strategist(const World& world, int k) { return RoleHolder(world, k, world.KingdomTable[k].strategistSlot); }
int DomesticOfficer(const World& world, int k) { return RoleHolder(world, k, world.KingdomTable[k].domesticSlot); }
int Diplomat(const World& world, int k) { return RoleHolder(world, k, world.KingdomTable[k].diplomatSlot); }

// Goes through all member slots, the lord and post holders included, so they receive this on top
// of any change of their own.
void AddToMembers(World& world, int k, Counter c, int amount) {
  for (int s = 0; s < kMemberSlots; ++s) Add(world, RoleHolder(world, k, s), c, amount);
}

bool ChanceTwoThirds() { return engine::Random(3) > 0; }
bool ChanceHalf() { return engine::Random(2) > 0; }

struct Rollup {
  int16_t General::*ability;
  int threshold;
};

// A threshold must be exceeded, not just reached: diplomacy moves at 3, strength at 8.
constexpr Rollup kRollups[kGrowthCounterCount] = {
    {&General::strength, 7},  {&General::intelligence, 4}, {&General::charm, 4},
    {&General::diplomacy, 2}, {&General::loyalty, 5},
};

constexpr int kAbilityMax = 25;

}  // namespace

// Strength grows only by beating someone superior. A loser ahead in both strength and morale moves
// 3 points, in strength alone 2, in morale alone 1, and equal values do not count as ahead. The
// winner gains what the loser loses.
void GrowthOnBattle(World& world, int winner, int loser) {
  if (!IsGeneralNumber(winner) || !IsGeneralNumber(loser)) return;
  const General& w = world.GeneralTable[winner];
  const General& l = world.GeneralTable[loser];
  if (l.strength > w.strength && l.morale > w.morale) {
    Add(world, winner, kStrength, 3);
    Add(world, loser, kStrength, -3);
  } else if (l.strength > w.strength) {
    Add(world, winner, kStrength, 2);
    Add(world, loser, kStrength, -2);
  } else if (l.morale > w.morale) {
    Add(world, winner, kStrength, 1);
    Add(world, loser, kStrength, -1);
  }
  Add(world, winner, kLoyalty, 1);
  // A loser with no soldiers left is spared the loyalty loss; the count is read at the time of the
  // call.
  if (l.soldiers > 0) Add(world, loser, kLoyalty, -2);
}

void GrowthOnConquest(World& world, int province, int kingdom, int won, int bonus) {
  if (!IsProvinceNumber(province) || !IsKingdomNumber(kingdom) || !won) return;
  int lord = Lord(world, kingdom);
  Add(world, lord, kStrength, 1);
  Add(world, lord, kCharm, bonus ? 2 : 1);
  Add(world, Strategist(world, kingdom), kStrength, 1);
}

void GrowthOnPlunder(World& world, int leader, int ownKingdom, int targetKingdom, int success) {
  if (!IsGeneralNumber(leader) || !IsKingdomNumber(ownKingdom) || !IsKingdomNumber(targetKingdom)) return;
  Add(world, leader, kLoyalty, 1);
  if (ChanceTwoThirds()) Add(world, leader, kIntelligence, 1);
  // From a counter at 0 it takes two successes to cost a point: -3 is within the intelligence
  // threshold of 4, -6 is beyond it.
  if (success) {
    Add(world, Lord(world, targetKingdom), kIntelligence, -3);
    Add(world, Strategist(world, targetKingdom), kIntelligence, -3);
    Add(world, DomesticOfficer(world, targetKingdom), kIntelligence, -3);
  }
}

void GrowthOnDomestic(World& world, int officer, int kingdom) {
  if (!IsGeneralNumber(officer) || !IsKingdomNumber(kingdom)) return;
  if (ChanceTwoThirds()) Add(world, officer, kIntelligence, 1);
  if (ChanceHalf()) Add(world, officer, kLoyalty, 1);
  // One draw decides for both, so the lord and the domestic officer gain together or not at all.
  if (ChanceHalf()) {
    Add(world, Lord(world, kingdom), kCharm, 1);
    Add(world, DomesticOfficer(world, kingdom), kCharm, 1);
  }
}

void GrowthOnTrade(World& world, int general, int kingdom) {
  if (!IsGeneralNumber(general) || !IsKingdomNumber(kingdom)) return;
  Add(world, general, kLoyalty, 1);
}

void GrowthOnSearch(World& world, int searcher, int kingdom, int found) {
  if (!IsGeneralNumber(searcher) || !IsKingdomNumber(kingdom)) return;
  Add(world, searcher, kLoyalty, 1);
  if (found) {
    Add(world, searcher, kCharm, 1);
    Add(world, Lord(world, kingdom), kCharm, 1);
  }
}

// Losing a post costs more loyalty than gaining one brings: one round of both leaves -3. A
// direction of 0 changes nothing.
void GrowthOnAppointment(World& world, int general, int kingdom, int post, int direction) {
  if (!IsGeneralNumber(general) || !IsKingdomNumber(kingdom)) return;
  if (direction > 0) {
    Add(world, general, kIntelligence, 1);
    Add(world, general, kCharm, 1);
    Add(world, general, kLoyalty, 3);
    if (post == kAppointDiplomat) Add(world, general, kDiplomacy, 1);
  } else if (direction < 0) {
    Add(world, general, kIntelligence, -1);
    Add(world, general, kCharm, -1);
    Add(world, general, kLoyalty, -6);
    if (post == kAppointDiplomat) Add(world, general, kDiplomacy, -1);
  }
}

// targetGeneral is only checked for validity; a successful persuasion leaves his own counters
// alone.
void GrowthOnPersuasion(World& world, int envoy, int ownKingdom, int targetGeneral, int targetKingdom, int success) {
  if (!IsGeneralNumber(envoy) || !IsKingdomNumber(ownKingdom) || !IsGeneralNumber(targetGeneral) ||
      !IsKingdomNumber(targetKingdom)) {
    return;
  }
  Add(world, envoy, kLoyalty, 1);
  if (success) {
    Add(world, envoy, kCharm, 1);
    Add(world, Lord(world, ownKingdom), kCharm, 1);
    Add(world, Lord(world, targetKingdom), kDiplomacy, -2);
    Add(world, Diplomat(world, targetKingdom), kDiplomacy, -2);
  }
}

void GrowthOnVassalage(World& world, int envoy, int ownKingdom, int targetKingdom, int success) {
  if (!IsGeneralNumber(envoy) || !IsKingdomNumber(ownKingdom) || !IsKingdomNumber(targetKingdom)) return;
  Add(world, envoy, kLoyalty, 1);
  if (success) {
    Add(world, envoy, kCharm, 1);
    Add(world, Lord(world, ownKingdom), kCharm, 2);
    // An envoy who is also the diplomat collects both shares, here 2 charm in all.
    int diplomat = Diplomat(world, ownKingdom);
    Add(world, diplomat, kDiplomacy, 2);
    Add(world, diplomat, kCharm, 1);
    Add(world, Lord(world, targetKingdom), kDiplomacy, -2);
    Add(world, Diplomat(world, targetKingdom), kDiplomacy, -2);
    // -6 passes the loyalty threshold of 5 in one go, so a member whose counter stood at 0 drops a
    // point at the next ApplyGeneralGrowth, if any is left.
    AddToMembers(world, targetKingdom, kLoyalty, -6);
  }
}

void GrowthOnIndependence(World& world, int kingdom, int formerOverlord) {
  if (!IsKingdomNumber(kingdom) || !IsKingdomNumber(formerOverlord)) return;
  int lord = Lord(world, kingdom);
  Add(world, lord, kCharm, 2);
  Add(world, lord, kDiplomacy, 2);
  int diplomat = Diplomat(world, kingdom);
  Add(world, diplomat, kCharm, 2);
  Add(world, diplomat, kDiplomacy, -2);
  AddToMembers(world, kingdom, kLoyalty, 3);
  Add(world, Lord(world, formerOverlord), kCharm, -3);
  int overlordDiplomat = Diplomat(world, formerOverlord);
  Add(world, overlordDiplomat, kCharm, -2);
  Add(world, overlordDiplomat, kDiplomacy, -2);
}

void GrowthOnAlliance(World& world, int envoy, int ownKingdom, int partnerKingdom, int success) {
  if (!IsGeneralNumber(envoy) || !IsKingdomNumber(ownKingdom) || !IsKingdomNumber(partnerKingdom)) return;
  Add(world, envoy, kLoyalty, 1);
  // A failed attempt still earns the envoy his loyalty point, but changes nothing for either
  // kingdom's lord and diplomat.
  if (!success) return;
  Add(world, envoy, kCharm, 2);
  Add(world, envoy, kDiplomacy, 2);
  for (int g : {Lord(world, ownKingdom), Diplomat(world, ownKingdom)}) {
    Add(world, g, kCharm, 2);
    Add(world, g, kDiplomacy, 2);
  }
  for (int g : {Lord(world, partnerKingdom), Diplomat(world, partnerKingdom)}) {
    Add(world, g, kCharm, -1);
    Add(world, g, kDiplomacy, -1);
  }
}

void GrowthOnBrokenTreaty(World& world, int attacker, int betrayed) {
  if (!IsKingdomNumber(attacker) || !IsKingdomNumber(betrayed)) return;
  for (int g : {Lord(world, attacker), Diplomat(world, attacker)}) {
    Add(world, g, kCharm, 1);
    Add(world, g, kDiplomacy, 1);
  }
  for (int g : {Lord(world, betrayed), Diplomat(world, betrayed)}) {
    Add(world, g, kCharm, -1);
    Add(world, g, kDiplomacy, -1);
  }
}

// Execution is the one choice that reaches all members, and recruiting the one that changes the
// prisoner himself. An unlisted choice does nothing.
void GrowthOnPrisoner(World& world, int kingdom, int prisoner, int choice) {
  if (!IsKingdomNumber(kingdom) || !IsGeneralNumber(prisoner)) return;
  switch (choice) {
    case kPrisonerRecruit:
      Add(world, Lord(world, kingdom), kCharm, 1);
      Add(world, Strategist(world, kingdom), kCharm, 1);
      Add(world, prisoner, kLoyalty, 4);
      break;
    case kPrisonerRelease:
      Add(world, Lord(world, kingdom), kCharm, 1);
      break;
    case kPrisonerExecute:
      AddToMembers(world, kingdom, kLoyalty, -3);
      break;
    default:
      break;
  }
}

void ApplyGeneralGrowth(World& world) {
  for (int g = 0; g < kGeneralCount; ++g) {
    for (int c = 0; c < kGrowthCounterCount; ++c) {
      int16_t& ability = world.GeneralTable[g].*kRollups[c].ability;
      int u = kRollups[c].threshold;
      int32_t& counter = world.GrowthCounters[g][c];
      // For strength, a counter of 8 adds a point and restarts at -7, so the next gain needs 15
      // more while a single further loss takes the point back. Any excess is dropped: a counter of
      // 20 also gives one point. At 25 the counter still restarts although the ability stays.
      if (counter > u) {
        if (ability < kAbilityMax) ++ability;
        counter = -u;
      }
      // The restart at -u above does not trigger this test, because it asks for less than -u.
      if (counter < -u) {
        if (ability > 0) --ability;
        counter = u;
      }
    }
  }
}

}  // namespace campaign

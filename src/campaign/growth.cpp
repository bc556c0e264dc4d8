/*
 * Translates campaign events into small changes of per-general counters, and turns counters that
 * have run far enough into ability points. The event hooks check their numbers, look up role
 * holders through the kingdom's member slots and send each change through Add, which drops vacant
 * roles. Hooks leave the abilities alone; ApplyGeneralGrowth is the step that changes them and
 * rewinds the counters.
 */
#include "campaign/growth.h"

#include <initializer_list>

#include "campaign/world_tables.h"
#include "engine/random.h"

namespace campaign {
namespace {

// The values index both the second dimension of GrowthCounters and kRollups, so the order here and
// there must agree.
enum Counter { kStrength = 0, kIntelligence = 1, kCharm = 2, kDiplomacy = 3, kLoyalty = 4 };

// A vacant role arrives as -1 and is ignored, which lets the hooks pass lookups on unchecked.
// Nothing is clamped: a counter may run well past its threshold before the next roll-up.
void Add(int g, Counter c, int amount) {
  if (IsGeneralNumber(g)) GrowthCounters[g][c] += amount;
}

// The general in a role slot of kingdom k, or -1 when the role is vacant.
int RoleHolder(int k, int slot) {
  // The role's slot number comes from the kingdom record and may lie outside the member array;
  // that counts as vacant. The kingdom number k is not checked here, so callers check it first.
  if (slot < 0 || slot >= kMemberSlots) return -1;
  int g = KingdomTable[k].members[slot];
  return IsGeneralNumber(g) ? g : -1;
}

int Lord(int k) { return RoleHolder(k, KingdomTable[k].lordSlot); }
int Strategist(int k) { return RoleHolder(k, KingdomTable[k].strategistSlot); }
int DomesticOfficer(int k) { return RoleHolder(k, KingdomTable[k].domesticSlot); }
int Diplomat(int k) { return RoleHolder(k, KingdomTable[k].diplomatSlot); }

// Role holders sit in the same member array, so a lord or diplomat gets this on top of any change
// of his own.
void AddToMembers(int k, Counter c, int amount) {
  for (int s = 0; s < kMemberSlots; ++s) Add(RoleHolder(k, s), c, amount);
}

bool ChanceTwoThirds() { return engine::Random(3) > 0; }
bool ChanceHalf() { return engine::Random(2) > 0; }

struct Rollup {
  int16_t General::*ability;
  // The counter has to go beyond this value, in either direction, to move the ability by one.
  int threshold;
};

// One row per Counter value, in the same order. A lower threshold means faster change: diplomacy
// moves at 3 points, strength at 8.
constexpr Rollup kRollups[kGrowthCounterCount] = {
    {&General::strength, 7},  {&General::intelligence, 4}, {&General::charm, 4},
    {&General::diplomacy, 2}, {&General::loyalty, 5},
};

constexpr int kAbilityMax = 25;

}  // namespace

// Strength moves only when the winner was behind in something. Against a winner with strength 10
// and morale 50, a loser with 14 and 60 gives 3 points, 14 and 40 gives 2, 9 and 60 gives 1, and 9
// and 40 gives none. The loser loses what the winner gains.
void GrowthOnBattle(int winner, int loser) {
  if (!IsGeneralNumber(winner) || !IsGeneralNumber(loser)) return;
  const General& w = GeneralTable[winner];
  const General& l = GeneralTable[loser];
  if (l.strength > w.strength && l.morale > w.morale) {
    Add(winner, kStrength, 3);
    Add(loser, kStrength, -3);
  } else if (l.strength > w.strength) {
    Add(winner, kStrength, 2);
    Add(loser, kStrength, -2);
  } else if (l.morale > w.morale) {
    Add(winner, kStrength, 1);
    Add(loser, kStrength, -1);
  }
  Add(winner, kLoyalty, 1);
  // A loser with no soldiers left is spared the loyalty loss.
  if (l.soldiers > 0) Add(loser, kLoyalty, -2);
}

void GrowthOnConquest(int province, int kingdom, int won, int bonus) {
  if (!IsProvinceNumber(province) || !IsKingdomNumber(kingdom) || !won) return;
  int lord = Lord(kingdom);
  Add(lord, kStrength, 1);
  Add(lord, kCharm, bonus ? 2 : 1);
  Add(Strategist(kingdom), kStrength, 1);
}

void GrowthOnPlunder(int leader, int ownKingdom, int targetKingdom, int success) {
  if (!IsGeneralNumber(leader) || !IsKingdomNumber(ownKingdom) || !IsKingdomNumber(targetKingdom)) return;
  Add(leader, kLoyalty, 1);
  if (ChanceTwoThirds()) Add(leader, kIntelligence, 1);
  // The leader's own gains above do not depend on success; only the damage to the target's three
  // role holders does.
  if (success) {
    Add(Lord(targetKingdom), kIntelligence, -3);
    Add(Strategist(targetKingdom), kIntelligence, -3);
    Add(DomesticOfficer(targetKingdom), kIntelligence, -3);
  }
}

void GrowthOnDomestic(int officer, int kingdom) {
  if (!IsGeneralNumber(officer) || !IsKingdomNumber(kingdom)) return;
  if (ChanceTwoThirds()) Add(officer, kIntelligence, 1);
  if (ChanceHalf()) Add(officer, kLoyalty, 1);
  // A single draw covers lord and domestic officer, so they gain together or not at all, while the
  // officer's gains above are drawn separately.
  if (ChanceHalf()) {
    Add(Lord(kingdom), kCharm, 1);
    Add(DomesticOfficer(kingdom), kCharm, 1);
  }
}

void GrowthOnTrade(int general, int kingdom) {
  if (!IsGeneralNumber(general) || !IsKingdomNumber(kingdom)) return;
  Add(general, kLoyalty, 1);
}

void GrowthOnSearch(int searcher, int kingdom, int found) {
  if (!IsGeneralNumber(searcher) || !IsKingdomNumber(kingdom)) return;
  Add(searcher, kLoyalty, 1);
  if (found) {
    // A lord who searches in person collects both charm points.
    Add(searcher, kCharm, 1);
    Add(Lord(kingdom), kCharm, 1);
  }
}

void GrowthOnAppointment(int general, int kingdom, int post, int direction) {
  if (!IsGeneralNumber(general) || !IsKingdomNumber(kingdom)) return;
  // The sign picks the case and 0 changes nothing. Dismissal reverses the gains except that
  // loyalty falls by 6 after rising by 3, so a post given and taken away leaves the general at -3.
  if (direction > 0) {
    Add(general, kIntelligence, 1);
    Add(general, kCharm, 1);
    Add(general, kLoyalty, 3);
    if (post == kAppointDiplomat) Add(general, kDiplomacy, 1);
  } else if (direction < 0) {
    Add(general, kIntelligence, -1);
    Add(general, kCharm, -1);
    Add(general, kLoyalty, -6);
    if (post == kAppointDiplomat) Add(general, kDiplomacy, -1);
  }
}

// The target general's number is only checked; his own counters do not change here.
void GrowthOnPersuasion(int envoy, int ownKingdom, int targetGeneral, int targetKingdom, int success) {
  if (!IsGeneralNumber(envoy) || !IsKingdomNumber(ownKingdom) || !IsGeneralNumber(targetGeneral) ||
      !IsKingdomNumber(targetKingdom)) {
    return;
  }
  Add(envoy, kLoyalty, 1);
  if (success) {
    Add(envoy, kCharm, 1);
    Add(Lord(ownKingdom), kCharm, 1);
    Add(Lord(targetKingdom), kDiplomacy, -2);
    Add(Diplomat(targetKingdom), kDiplomacy, -2);
  }
}

void GrowthOnVassalage(int envoy, int ownKingdom, int targetKingdom, int success) {
  if (!IsGeneralNumber(envoy) || !IsKingdomNumber(ownKingdom) || !IsKingdomNumber(targetKingdom)) return;
  Add(envoy, kLoyalty, 1);
  if (success) {
    Add(envoy, kCharm, 1);
    Add(Lord(ownKingdom), kCharm, 2);
    int diplomat = Diplomat(ownKingdom);
    Add(diplomat, kDiplomacy, 2);
    Add(diplomat, kCharm, 1);
    Add(Lord(targetKingdom), kDiplomacy, -2);
    Add(Diplomat(targetKingdom), kDiplomacy, -2);
    // From a counter of 0, -6 already passes the loyalty threshold of 5, so this alone costs a
    // member one loyalty point at the next roll-up.
    AddToMembers(targetKingdom, kLoyalty, -6);
  }
}

void GrowthOnIndependence(int kingdom, int formerOverlord) {
  if (!IsKingdomNumber(kingdom) || !IsKingdomNumber(formerOverlord)) return;
  int lord = Lord(kingdom);
  Add(lord, kCharm, 2);
  Add(lord, kDiplomacy, 2);
  int diplomat = Diplomat(kingdom);
  Add(diplomat, kCharm, 2);
  Add(diplomat, kDiplomacy, -2);
  AddToMembers(kingdom, kLoyalty, 3);
  Add(Lord(formerOverlord), kCharm, -3);
  int overlordDiplomat = Diplomat(formerOverlord);
  Add(overlordDiplomat, kCharm, -2);
  Add(overlordDiplomat, kDiplomacy, -2);
}

void GrowthOnAlliance(int envoy, int ownKingdom, int partnerKingdom, int success) {
  if (!IsGeneralNumber(envoy) || !IsKingdomNumber(ownKingdom) || !IsKingdomNumber(partnerKingdom)) return;
  Add(envoy, kLoyalty, 1);
  if (!success) return;
  Add(envoy, kCharm, 2);
  Add(envoy, kDiplomacy, 2);
  // A general who holds both roles is changed twice, and an envoy who is also the diplomat adds
  // this to his own gain, reaching 4.
  for (int g : {Lord(ownKingdom), Diplomat(ownKingdom)}) {
    Add(g, kCharm, 2);
    Add(g, kDiplomacy, 2);
  }
  for (int g : {Lord(partnerKingdom), Diplomat(partnerKingdom)}) {
    Add(g, kCharm, -1);
    Add(g, kDiplomacy, -1);
  }
}

void GrowthOnBrokenTreaty(int attacker, int betrayed) {
  if (!IsKingdomNumber(attacker) || !IsKingdomNumber(betrayed)) return;
  for (int g : {Lord(attacker), Diplomat(attacker)}) {
    Add(g, kCharm, 1);
    Add(g, kDiplomacy, 1);
  }
  for (int g : {Lord(betrayed), Diplomat(betrayed)}) {
    Add(g, kCharm, -1);
    Add(g, kDiplomacy, -1);
  }
}

void GrowthOnPrisoner(int kingdom, int prisoner, int choice) {
  if (!IsKingdomNumber(kingdom) || !IsGeneralNumber(prisoner)) return;
  switch (choice) {
    case kPrisonerRecruit:
      Add(Lord(kingdom), kCharm, 1);
      Add(Strategist(kingdom), kCharm, 1);
      Add(prisoner, kLoyalty, 4);
      break;
    case kPrisonerRelease:
      Add(Lord(kingdom), kCharm, 1);
      break;
    case kPrisonerExecute:
      // Two executions before a roll-up add up to -6, past the loyalty threshold of 5.
      AddToMembers(kingdom, kLoyalty, -3);
      break;
    default:
      break;
  }
}

// Each ability moves by at most one point per call, and any excess in the counter is dropped. With
// strength's threshold of 7, a counter of 8 raises the ability and rewinds to -7, so 15 more
// points are needed for the next rise.
void ApplyGeneralGrowth() {
  for (int g = 0; g < kGeneralCount; ++g) {
    for (int c = 0; c < kGrowthCounterCount; ++c) {
      int16_t& ability = GeneralTable[g].*kRollups[c].ability;
      int u = kRollups[c].threshold;
      int32_t& counter = GrowthCounters[g][c];
      if (counter > u) {
        // At the maximum the counter is rewound all the same, so growth is not stored up.
        if (ability < kAbilityMax) ++ability;
        counter = -u;
      }
      // A counter just rewound to -u is not below -u, so a rise cannot be undone in the same pass.
      if (counter < -u) {
        if (ability > 0) --ability;
        counter = u;
      }
    }
  }
}

}  // namespace campaign

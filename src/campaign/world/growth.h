#pragma once

#include "campaign/world/world.h"

namespace campaign {

// Deeds feed the hidden World::GrowthCounters of the generals involved;
// ApplyGeneralGrowth turns them into abilities once a month.
// Counters c0..c4 feed 무력, 지력, 매력, 외교 and loyalty. Every hook ignores a
// call with a kingdom outside 0..39 or a general outside 0..216.

enum AppointmentPost {
  kAppointStrategist = 0,
  kAppointDomestic = 1,
  kAppointDiplomat = 2,
  kAppointNone = 3,
};

enum PrisonerChoice {
  kPrisonerRecruit = 0,
  kPrisonerRelease = 1,
  kPrisonerExecute = 2,
};

void GrowthOnBattle(World& world, int winner, int loser);
void GrowthOnConquest(World& world, int province, int kingdom, int won, int bonus);
void GrowthOnPlunder(World& world, int leader, int ownKingdom, int targetKingdom, int success);
void GrowthOnDomestic(World& world, int officer, int kingdom);
void GrowthOnTrade(World& world, int general, int kingdom);
void GrowthOnSearch(World& world, int searcher, int kingdom, int found);
void GrowthOnAppointment(World& world, int general, int kingdom, int post, int direction);
void GrowthOnPersuasion(World& world, int envoy, int ownKingdom, int targetGeneral, int targetKingdom, int success);
void GrowthOnVassalage(World& world, int envoy, int ownKingdom, int targetKingdom, int success);
void GrowthOnIndependence(World& world, int kingdom, int formerOverlord);
void GrowthOnAlliance(World& world, int envoy, int ownKingdom, int partnerKingdom, int success);
void GrowthOnBrokenTreaty(World& world, int attacker, int betrayed);
void GrowthOnPrisoner(World& world, int kingdom, int prisoner, int choice);

// The monthly roll-up of every general's counters into his abilities.
void ApplyGeneralGrowth(World& world);

}  // namespace campaign

#pragma once

namespace campaign {

// Deeds feed the hidden GrowthCounters (world_tables.h) of the generals
// involved; ApplyGeneralGrowth turns them into abilities once a month.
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

void GrowthOnBattle(int winner, int loser);
void GrowthOnConquest(int province, int kingdom, int won, int bonus);
void GrowthOnPlunder(int leader, int ownKingdom, int targetKingdom, int success);
void GrowthOnDomestic(int officer, int kingdom);
void GrowthOnTrade(int general, int kingdom);
void GrowthOnSearch(int searcher, int kingdom, int found);
void GrowthOnAppointment(int general, int kingdom, int post, int direction);
void GrowthOnPersuasion(int envoy, int ownKingdom, int targetGeneral, int targetKingdom, int success);
void GrowthOnVassalage(int envoy, int ownKingdom, int targetKingdom, int success);
void GrowthOnIndependence(int kingdom, int formerOverlord);
void GrowthOnAlliance(int envoy, int ownKingdom, int partnerKingdom, int success);
void GrowthOnBrokenTreaty(int attacker, int betrayed);
void GrowthOnPrisoner(int kingdom, int prisoner, int choice);

// The monthly roll-up of every general's counters into his abilities.
void ApplyGeneralGrowth();

}  // namespace campaign

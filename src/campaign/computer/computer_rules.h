#pragma once

#include "campaign/computer/turn_map.h"
#include "campaign/world/world.h"

namespace campaign {

// The computer kingdoms' turns, one for each phase of the month. Each writes
// the world tables and tells the map through its seam; every draw goes
// through engine::Random in the order of the statements.

// Levy (month 0; the player's kingdom too, up to its command menu).
void ComputerLevyTurn(World& world, TurnMap& map, int k);
int ApplyUpkeep(World& world, TurnMap& map, int k);
void CheckHealth(World& world, TurnMap& map, int k);
void ComputerTradeAndConscription(World& world, TurnMap& map, int k);
void RankArmy(World& world, int k);
void ComputerConscription(World& world, int k);

// Personnel (months 1 and 7) and politics (months 4 and 11).
void ComputerPersonnelTurn(World& world, TurnMap& map, int k);
void ComputerPoliticsTurn(World& world, int k);

// War (months 2, 5, 8, 10).
void ComputerWarTurn(World& world, TurnMap& map, int a);
int ComputerPlunder(World& world, TurnMap& map, int a);
int ComputerAttack(World& world, TurnMap& map, int a);
int AutoResolveBattle(World& world, int a, int b);
int SiegeRoll(World& world, int a, int b, int p);
void MarkKingdomDestroyed(World& world, int a);
void ComputerPrisoners(World& world, int a, int b);
void RearrangeArmy(World& world, int a);

// Diplomacy (months 3, 6, 9) and the player's answers to proposals.
void ComputerDiplomacyTurn(World& world, TurnMap& map, int a);
int ComputerAlliance(World& world, TurnMap& map, int a);
void ComputerIndependence(World& world, TurnMap& map, int a);
void ComputerPersuasion(World& world, TurnMap& map, int a);
void ComputerVassalage(World& world, TurnMap& map, int a);
inline constexpr int kAllianceAccept = 1201, kAllianceDecline = 1202;
inline constexpr int kVassalAccept = 1223, kVassalDecline = 1224;
void ApplyAllianceAnswer(World& world, TurnMap& map, int code, int envoy, int proposer);
void ApplyVassalageAnswer(World& world, TurnMap& map, int code, int envoy, int proposer);

// The turn of kingdom k for the world's current month, as the month cycle
// runs it.
void ComputerTurn(World& world, TurnMap& map, int k);

}  // namespace campaign

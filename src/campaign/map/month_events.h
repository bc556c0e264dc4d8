#pragma once

#include <string>

#include "campaign/world/world.h"

// The month's chance event: which province it strikes, what it does to the
// world and what the player is told. The scene calls these; tests call them
// directly.
namespace campaign {

// Event kinds that the month table can draw.
enum MonthEventKind {
  kEventHarvest = 3,
  kEventGoldMine = 4,
  kEventOreVein = 5,
  kEventRanch = 6,
  kEventRefugees = 7,
  kEventTreasure = 9,
  kEventTribute = 10,
  kEventHorses = 11,
  kEventBandits = 12,
  kEventVolunteers = 13,
  kEventMartialHall = 14,
  kEventDoctor = 15,
  kEventSage = 16,
  kEventFlood = 18,
  kEventFireDragon = 19,
  kEventPlague = 20,
  kEventApostle = 23,
};

// The two candidates of month m (0..11; any other month reads as 0); -1 is
// no event.
int MonthEventCandidate(int month, int which);

// Draws the province (into *province) and the kind, -1 for no event.
int PickMonthEvent(const World& world, int month, int* province);

// What the event does to province p and its owner.
void ApplyMonthEvent(World& world, int p, int kind);

// The words the speaker tells the player the event in; empty when the
// speaker is no general or the kind has no phrase.
std::string EventMessage(const World& world, int speaker, int kind, int p);

}  // namespace campaign

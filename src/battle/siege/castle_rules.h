#pragma once

// The rules of the fight for a castle, shared by the siege (a computer
// kingdom before the player's castle) and the castle assault (the player
// before another's). Each is a function of the world, the two sides, the
// difficulty and the draws it takes, in the order the game takes them.

#include <cstdint>

#include "campaign/world/world.h"

namespace battle {

enum class CastleRole {
  kSiege,    // the attackers are the computer's, the castle the player's
  kAssault,  // the attackers are the player's
};

struct CastleSides {
  CastleRole role;
  int attackers;  // the kingdom whose front line storms or persuades
  int defenders;  // the kingdom in the castle
  int province;
};

// The attackers: members in slots 0..4 of a kingdom that are generals.
struct FrontLine {
  int count = 0;
  int strength = 0;      // A0, the average 무력
  int intelligence = 0;  // A1, the average 지력
  int soldiers = 0;      // S
};
FrontLine FrontLineOf(const campaign::World& world, int kingdom);

// Storm rounds a castle stands before it holds (1..30). Takes Random(b + 5)
// only for a barrier of 10 or more. The lord whose temper counts is the
// attackers' own: the one who decides how long to keep storming.
int CountRounds(const campaign::World& world, const CastleSides& sides);
// Milliseconds between storm steps for that many rounds.
int StormInterval(int rounds);

// What a siege's attacker does when the player holds (hold) or flees.
enum EnemyAction {
  kEnemyWithdraws = 0,
  kEnemyPersuades = 1,
  kEnemyStorms = 2,
};
int ChooseEnemyAction(const campaign::World& world, const CastleSides& sides, bool hold);

struct CastleStep {
  bool finished = false;
  bool attackers_won = false;    // the castle fell or was given up (when finished)
  bool attackers_ahead = false;  // the interim result
};

// One storm round: the barrier and the attackers' soldiers are written to
// the world at once; rounds_left counts down.
CastleStep StormStep(campaign::World& world, const CastleSides& sides, int difficulty, int* rounds_left);
// One round of talks, elapsed ms after they began.
CastleStep PersuasionStep(const campaign::World& world, const CastleSides& sides, int difficulty, uint32_t elapsed);

// Takes count soldiers from the kingdom's front line, one at a time from each
// attacker that still has soldiers, in slot order and over again.
void TakeSoldiers(campaign::World& world, int kingdom, int count);

}  // namespace battle

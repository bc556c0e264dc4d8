#pragma once

// The records a war carries across the gap between the map and the battle
// scenes. The map fills them and the battle writes back into them; the saves
// and the battle read them as the bytes they are, so they stay plain.

#include <cstdint>

namespace campaign {

struct World;

inline constexpr int32_t kBattleHandoverTag = 240;
inline constexpr int32_t kEmptyUnit = 999;
inline constexpr int kArmyUnits = 5;

// BattleHandover::mode
inline constexpr int32_t kWarAttack = 1;       // begun by continuation 613
inline constexpr int32_t kWarFinalBattle = 3;

// BattleHandover::outcome, as the map reads it. A defence is a war whose
// province still belongs to the player when the map comes back.
enum WarOutcome : int32_t {
  kWarUndecided = -1,
  kWarGivenUp = 0,       // attack given up before the castle
  kWarRepelled = 1,      // attack: the assault failed; defence: attacker beaten
  kWarCastleTaken = 2,   // attack: the castle was taken
  kWarBeaten = 3,        // attack: army defeated; defence: the siege held
  kWarCastleFallen = 4,  // defence: the player's castle fell
  kWarFinalWon = 5,
  kWarFinalLost = 6,
};

// What crosses from the map to the battle and back: the war, its outcome and
// the interrupted month, so that a new map scene goes on where the old one
// stopped.
struct BattleHandover {
  int32_t tag;
  int32_t mode;
  int32_t outcome;
  int32_t roundCounter;
  int32_t opponentKingdom;  // 0..39, or 40/41 for the final battles' armies
  int32_t province;
  int32_t actedFlags[10];
  int32_t turnOrder[40];
  int32_t turnIndex;
  int32_t cycleStep;
  int32_t reserved;
  int32_t pendingEvent;
};
static_assert(sizeof(BattleHandover) == 240, "sixty ints, as saved");

// One general's standing in the war.
struct BattleUnit {
  int32_t general;           // kEmptyUnit for none
  int32_t able;              // 1 = may still be sent into a round
  int32_t moveUsed[3];
  int32_t moveStatus[3];     // 0 usable, 1 locked, 2 weather, 3 terrain, 4 none
  int32_t startSoldiers;
  int32_t startMorale;
  int32_t restrictedRounds;
  int32_t moralePenalty;
};
static_assert(sizeof(BattleUnit) == 48, "twelve ints");

// Unit i stands for member slot i (0..4, the vanguard) of the side's kingdom.
struct BattleArmy {
  BattleUnit units[kArmyUnits];
};
static_assert(sizeof(BattleArmy) == 240, "five units");

// Enter's parameter of the war's first scene: the values the map hands to
// the battle round (mode 4).
struct WarOpening {
  int32_t opponentKingdom;
  int32_t province;
  int32_t playerKingdom;
  int32_t leadingGeneral;
  int32_t weather;  // 0 when a war begins
  BattleArmy unitsA;  // the player's
  BattleArmy unitsB;  // the opponent's
};

// The army of kingdom k (0..41) as a war begins: member slots 0..4, each
// holding general g (0 <= g < 999 and a real general) as an able unit when
// he has soldiers; every other slot an empty unit. A kingdom outside the
// table gives five empty units.
BattleArmy FillBattleArmy(const World& world, int k);

}  // namespace campaign

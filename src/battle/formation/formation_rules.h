#pragma once

// The choices made before each field battle: the player's commands and move
// slots, and the opponent's formation and special move. Pure rules over the
// world and the draws, so the scene only shows and confirms them.

#include <vector>

#include "battle/records.h"

namespace campaign {
struct World;
}

namespace battle {

inline constexpr int kBigArmySoldiers = 100;  // from here on the nine-command menu
inline constexpr int kNineCommands = 9, kFiveCommands = 5;
inline constexpr int kMoveCommand = 1;  // in both menus
inline constexpr int kWithdrawNine = 5, kWithdrawFive = 0;
inline constexpr int kNoFormation = -1;

// Keys the command menu moves by.
enum CommandKey { kCommandLeft = 0, kCommandUp = 1, kCommandRight = 2, kCommandDown = 3 };

int CommandCount(bool bigArmy);
int WithdrawCommand(bool bigArmy);
// The formation a command fights in; a command outside the menu counts as
// command 0.
int CommandFormation(bool bigArmy, int command);
// While the unit is restricted only the move, the withdrawal and the basic
// command stay open; every command is open in move mode.
bool CommandAllowed(bool bigArmy, int command, int restrictedRounds, bool moveMode);
// The command an arrow key leads to from `command` (outside 0..8: from none).
int NextCommand(bool bigArmy, int command, CommandKey key);

// The unit's move status for each slot (campaign::MoveStatus), with the
// general's unlocked slots raised to his morale / 20 first. The raise is
// stored only as far as the three slots go: the record holds 0..3.
void WriteMoveStatus(campaign::World& world, BattleUnit& unit, int weather, int terrain);

// What Return does.
enum class ReturnChoice { kRefuse, kMoveMode, kWithdraw, kFight, kFightWithMove };
ReturnChoice DecideReturn(bool bigArmy, bool moveMode, int command, int selectedMove, const BattleUnit& unit);

// --- the opponent ---

// The formations the opponent picks from, a = the player general's
// soldiers, b = the opponent's.
std::vector<int> OpponentFormationChoices(int intelligence, int restrictedRounds, int a, int b);

// The chain of usefulness tests for the opponent's move in a slot; each
// answers 1 = use it. The last two may draw.
int WeatherMoveUseful(int move, int weather);
int RestoreMoveUseful(const campaign::World& world, int move, int opponentGeneral, const BattleUnit& unit);
int StrikeMoveUseful(const campaign::World& world, int move, int opponentGeneral, int playerGeneral);

// The first slot 0..2 whose move is unused, usable and passes the tests in
// order, or -1. Draws, so two calls may differ.
int OpponentMoveSlot(const campaign::World& world, int opponentGeneral, int playerGeneral, int weather,
                     const BattleUnit& unit);

// The basic formation a side fights in when it uses a move.
int MoveFormation(int soldiers);

// The opponent's unit reads status 1 as 0 for these two: their locked
// slots are open.
bool OpensLockedSlots(int general);

// Index of the first unit of the army led by `general`, 0 when none.
int UnitOf(const BattleArmy& army, int general);

}  // namespace battle

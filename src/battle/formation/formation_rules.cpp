/*
 * Turns choices on the formation screen into results and makes the opponent's choices. For the
 * player, NextCommand moves the selection over a grid of nine or five commands, CommandFormation
 * maps it to a formation and DecideReturn settles what confirming does. For the opponent,
 * OpponentFormationChoices lists candidate formations and OpponentMoveSlot picks a move through
 * three usefulness tests. WriteMoveStatus must fill the unit's move states first, since
 * DecideReturn and OpponentMoveSlot both read them. No state is kept here between calls.
 */
#include "battle/formation/formation_rules.h"

#include <algorithm>

#include "campaign/world/moves.h"
#include "campaign/world/world.h"
#include "engine/random.h"

namespace battle {
namespace {

// [key][1 + current command]; the first column is for no command.
constexpr int kNineMoves[4][10] = {
    {0, 7, 8, 1, 0, 5, 6, 7, 7, 8},  // left
    {0, 1, 1, 2, 2, 3, 0, 7, 8, 8},  // up
    {0, 3, 2, 2, 3, 4, 4, 5, 0, 1},  // right
    {0, 5, 0, 3, 4, 4, 5, 6, 6, 7},  // down
};
// Same layout as the nine: from command 2, left reads row 0, column 3 and gives 3. A key with no
// neighbour on that side keeps the command.
constexpr int kFiveMoves[4][6] = {
    {2, 0, 1, 3, 3, 2},
    {2, 2, 1, 1, 3, 4},
    {2, 0, 1, 4, 2, 4},
    {2, 0, 2, 0, 3, 4},
};
constexpr int kNineFormations[kNineCommands] = {3, 3, 1, 0, 2, 3, 4, 5, 6};
constexpr int kFiveFormations[kFiveCommands] = {8, 8, 8, 9, 7};

// Weather moves, from 109 on, and the weather each would set.
constexpr int kFirstWeatherMove = 109;
// Not simply the move less 109: move 113 has index 4 and sets weather 6.
constexpr int kWeatherSet[8] = {0, 1, 2, 3, 6, 7, 4, 5};

int Soldiers(const campaign::World& world, int general) {
  const campaign::General* g = campaign::FindGeneral(world, general);
  return g ? g->soldiers : 0;
}

int Intelligence(const campaign::World& world, int general) {
  const campaign::General* g = campaign::FindGeneral(world, general);
  return g ? g->intelligence : 0;
}

}  // namespace

int CommandCount(bool bigArmy) { return bigArmy ? kNineCommands : kFiveCommands; }

int WithdrawCommand(bool bigArmy) { return bigArmy ? kWithdrawNine : kWithdrawFive; }

int CommandFormation(bool bigArmy, int command) {
  // An invalid command counts as command 0, giving formation 3 or 8, the same pair as
  // MoveFormation.
  if (command < 0 || command >= CommandCount(bigArmy)) command = 0;
  return bigArmy ? kNineFormations[command] : kFiveFormations[command];
}

bool CommandAllowed(bool bigArmy, int command, int restrictedRounds, bool moveMode) {
  if (moveMode || restrictedRounds <= 0) return true;
  return command == 0 || command == kMoveCommand || command == (bigArmy ? kWithdrawNine : 2);
}

int NextCommand(bool bigArmy, int command, CommandKey key) {
  if (key < kCommandLeft || key > kCommandDown) return command;
  int next;
  if (bigArmy) {
    // The shift by one sends -1, or any command out of range, to the column for no command.
    next = kNineMoves[key][command >= 0 && command < kNineCommands ? command + 1 : 0];
  } else {
    next = kFiveMoves[key][command >= 0 && command < kFiveCommands ? command + 1 : 0];
  }
  return std::max(next, 0);
}

void WriteMoveStatus(campaign::World& world, BattleUnit& unit, int weather, int terrain) {
  campaign::General* g = campaign::FindGeneral(world, unit.general);
  int unlocked = 0;
  if (g) {
    // Each 20 morale opens a slot: 45 opens two, 60 all three. The larger number is stored, so a
    // later fall in morale does not lock a slot again.
    unlocked = std::max<int>(g->unlockedMoves, g->morale / 20);
    // Three slots are all there is to open; the record keeps 0..3.
    if (g->unlockedMoves < std::min(unlocked, 3)) g->unlockedMoves = static_cast<int16_t>(std::min(unlocked, 3));
  }
  for (int i = 0; i < 3; ++i) {
    const int m = g ? g->moves[i] : 0;
    int status;
    if (!campaign::IsMoveNumber(m)) {
      status = campaign::kMoveNone;
    } else {
      const campaign::MoveParams& p = campaign::GetMoveParams(m);
      // Weather is tested before terrain and the lock last, so a locked move in bad weather
      // reports the weather. Values outside the tables count as unsuitable.
      if (weather < 0 || weather >= campaign::kClimateCount || p.climates[weather] == 0)
        status = campaign::kMoveBadWeather;
      else if (terrain < 0 || terrain >= campaign::kTerrainCount || p.terrains[terrain] == 0)
        status = campaign::kMoveBadTerrain;
      else
        status = i >= unlocked ? campaign::kMoveLocked : campaign::kMoveUsable;
    }
    unit.moveStatus[i] = status;
  }
}

ReturnChoice DecideReturn(bool bigArmy, bool moveMode, int command, int selectedMove, const BattleUnit& unit) {
  if (moveMode) {
    if (selectedMove < 0 || selectedMove > 2 || unit.moveStatus[selectedMove] != campaign::kMoveUsable ||
        unit.moveUsed[selectedMove])
      return ReturnChoice::kRefuse;
    return ReturnChoice::kFightWithMove;
  }
  // The restriction is checked before the command is interpreted, so a barred command is refused
  // whatever it would do.
  if (command < 0 || !CommandAllowed(bigArmy, command, unit.restrictedRounds, false)) return ReturnChoice::kRefuse;
  if (command == kMoveCommand) return ReturnChoice::kMoveMode;
  if (command == WithdrawCommand(bigArmy)) return ReturnChoice::kWithdraw;
  return ReturnChoice::kFight;
}

// The count b picks the group: 6 and 3 for a big army, 7 to 9 for a small one. Among small armies
// with b at 60, a of 65 gives {7, 8}, 90 gives {8, 9} and 180 gives {9}. Low intelligence or a
// restriction leaves a single default.
std::vector<int> OpponentFormationChoices(int intelligence, int restrictedRounds, int a, int b) {
  if (intelligence < 15 || restrictedRounds != 0) return {b >= kBigArmySoldiers ? 3 : 8};
  if (b >= kBigArmySoldiers) {
    if (a < kBigArmySoldiers || a < b) return {6, 3};
    return {3};
  }
  if (a - b < 10 && b > 15) return {7, 8};
  if (a - b > 100 || b < 20) return {9};
  return {8, 9};
}

int WeatherMoveUseful(int move, int weather) {
  const int k = move - kFirstWeatherMove;
  if (k < 0 || k >= 8) return 1;
  return kWeatherSet[k] == weather ? 0 : 1;
}

int RestoreMoveUseful(const campaign::World& world, int move, int opponentGeneral, const BattleUnit& unit) {
  if (!campaign::MoveRestoresSoldiers(move)) return 1;
  if (Intelligence(world, opponentGeneral) <= 9) return 1;
  const int now = Soldiers(world, opponentGeneral);
  // Worth using after losing over 100 men or falling below 150: from 200 to 140 qualifies, from
  // 300 to 210 is left to a coin toss.
  if (unit.startSoldiers - now > 100 || (unit.startSoldiers >= 150 && now < 150)) return 1;
  return engine::Random(2) > 0 ? 1 : 0;
}

int StrikeMoveUseful(const campaign::World& world, int move, int opponentGeneral, int playerGeneral) {
  const int intelligence = Intelligence(world, opponentGeneral);
  const int mine = Soldiers(world, opponentGeneral), theirs = Soldiers(world, playerGeneral);
  if (campaign::MoveActsOnOwnArmy(move) || intelligence < 7 || mine < theirs - 50 || theirs >= kBigArmySoldiers)
    return 1;
  // The cleverer the general, the likelier he strikes: intelligence 7 gives one chance in two, 20
  // gives four in five.
  const int k = intelligence / 5;
  return engine::Random(k == 0 ? 2 : k + 1) > 0 ? 1 : 0;
}

int OpponentMoveSlot(const campaign::World& world, int opponentGeneral, int playerGeneral, int weather,
                     const BattleUnit& unit) {
  const campaign::General* g = campaign::FindGeneral(world, opponentGeneral);
  if (!g) return -1;
  for (int i = 0; i < 3; ++i) {
    if (unit.moveUsed[i] != 0 || unit.moveStatus[i] != campaign::kMoveUsable) continue;
    const int m = g->moves[i];
    // The first slot that passes wins. The tests may draw random numbers, so the same position can
    // give a different slot on another call.
    if (WeatherMoveUseful(m, weather) && RestoreMoveUseful(world, m, opponentGeneral, unit) &&
        StrikeMoveUseful(world, m, opponentGeneral, playerGeneral))
      return i;
  }
  return -1;
}

int MoveFormation(int soldiers) { return soldiers >= kBigArmySoldiers ? 3 : 8; }

bool OpensLockedSlots(int general) { return general == 186 || general == 187; }

int UnitOf(const BattleArmy& army, int general) {
  for (int k = 0; k < campaign::kArmyUnits; ++k)
    if (army.units[k].general == general) return k;
  // No match also gives 0, which callers cannot tell from the first unit.
  return 0;
}

}  // namespace battle

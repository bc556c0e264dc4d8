/*
 * Checks the rules that turn a menu command, an army's size or a general's intelligence into a
 * battle formation or a special move. The plain rules run over tables of inputs and expected
 * answers. The rules that read a general's record use two fixtures, which take a world from
 * StartWorld, overwrite the few fields that matter and keep the per-battle state in a BattleUnit.
 * Choices that involve chance run while a ScriptedRandom is in scope; it is never passed in, so it
 * has to be constructed before the call. An empty script marks an answer that is expected without
 * a draw.
 */
#include "battle/formation/formation_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "campaign/world/moves.h"
#include "campaign/world/world.h"
#include "scripted_random.h"

namespace battle_test {
namespace {

using battle::BattleUnit;
using battle::CommandKey;
using battle::ReturnChoice;
using campaign::World;

// --- the player's commands ---

TEST(FormationCommands, EachCommandFightsInItsFormationAndStrayCommandsCountAsTheFirst) {
  // Indexed by command, so the position is the command and the value its formation: commands 0, 1
  // and 5 of the big menu all fight in formation 3.
  const int nine[] = {3, 3, 1, 0, 2, 3, 4, 5, 6};
  const int five[] = {8, 8, 8, 9, 7};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(battle::CommandFormation(true, c), nine[c]) << c;
  for (int c = 0; c < 5; ++c) EXPECT_EQ(battle::CommandFormation(false, c), five[c]) << c;
  // Out-of-range commands on both sides of the menu fall back to command 0. For the small menu 5
  // and 8 are already out of range, although 8 is a valid command in the big one.
  for (int c : {-1, 9, 100}) EXPECT_EQ(battle::CommandFormation(true, c), 3) << c;
  for (int c : {-1, 5, 8}) EXPECT_EQ(battle::CommandFormation(false, c), 8) << c;
}

// A restricted big army keeps commands 0, 1 and 5, a small one 0, 1 and 2. A restricted count of
// zero or below (the -1 case) does not restrict, and move mode lifts the limit: big command 2 with
// count 1 is refused outside it and allowed inside it.
TEST(FormationCommands, ARestrictedUnitKeepsOnlyTheBasicCommandTheMoveAndTheWithdrawal) {
  struct Case {
    bool big;
    int command, restricted;
    bool moveMode, allowed;
  } cases[] = {
      {true, 0, 1, false, true},  {true, 1, 1, false, true},  {true, 5, 1, false, true},
      {true, 2, 1, false, false}, {true, 8, 3, false, false}, {true, 2, 0, false, true},
      {true, 2, 1, true, true},   {false, 0, 1, false, true}, {false, 1, 1, false, true},
      {false, 2, 1, false, true}, {false, 3, 1, false, false}, {false, 4, 2, false, false},
      {false, 4, 0, false, true}, {false, 4, -1, false, true}, {false, 3, 1, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(battle::CommandAllowed(c.big, c.command, c.restricted, c.moveMode), c.allowed)
        << c.big << " command " << c.command << " restricted " << c.restricted;
}

// Keys step between neighbours on the grid, but a key with no neighbour on its side does not
// simply stop: from 6 in the lower left corner, left goes to 7, the middle of that side, while 7
// itself stays put. A stray position goes to the centre whatever the key, which is 0 in the big
// menu and 2 in the small one.
TEST(FormationCommands, ArrowKeysWalkTheMenusGrid) {
  using K = CommandKey;
  struct Case {
    bool big;
    int from;
    K key;
    int to;
  } cases[] = {
      // The nine commands stand 8 1 2 / 7 0 3 / 6 5 4.
      {true, 0, K::kCommandLeft, 7},  {true, 0, K::kCommandUp, 1},    {true, 0, K::kCommandRight, 3},
      {true, 0, K::kCommandDown, 5},  {true, 2, K::kCommandDown, 3},  {true, 8, K::kCommandRight, 1},
      {true, 4, K::kCommandUp, 3},    {true, 7, K::kCommandLeft, 7},  {true, 6, K::kCommandLeft, 7},
      {true, 7, K::kCommandRight, 0}, {true, -1, K::kCommandDown, 0}, {true, 9, K::kCommandLeft, 0},
      // The five stand 1 / 3 2 4 / 0.
      {false, 2, K::kCommandUp, 1},   {false, 2, K::kCommandDown, 0}, {false, 2, K::kCommandLeft, 3},
      {false, 2, K::kCommandRight, 4}, {false, 0, K::kCommandUp, 2},  {false, 1, K::kCommandDown, 2},
      {false, 4, K::kCommandLeft, 2}, {false, 3, K::kCommandRight, 2}, {false, -1, K::kCommandUp, 2},
      {false, 7, K::kCommandLeft, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(battle::NextCommand(c.big, c.from, c.key), c.to) << c.big << " from " << c.from << " key " << c.key;
}

TEST(FormationCommands, ReturnFightsWithdrawsOpensTheMovesOrRefuses) {
  // Zeroed units have all moves unused and with status 0, which counts as usable. Each unit below
  // then departs from that in just one field, so a refusal in the table can be traced to a single
  // cause.
  BattleUnit free = {}, restricted = {}, spent = {};
  restricted.restrictedRounds = 2;
  spent.moveUsed[1] = 1;
  free.moveStatus[2] = campaign::kMoveLocked;
  // Outside move mode the command decides; inside it the move slot does, so restricted units may
  // still fight with a move. Command -1 is refused here even though CommandFormation maps it to
  // command 0, so the two functions do not treat stray input alike.
  struct Case {
    bool big, moveMode;
    int command, move;
    const BattleUnit* unit;
    ReturnChoice choice;
  } cases[] = {
      {true, false, 0, 0, &free, ReturnChoice::kFight},
      {true, false, 1, 0, &free, ReturnChoice::kMoveMode},
      {true, false, 5, 0, &free, ReturnChoice::kWithdraw},
      {false, false, 0, 0, &free, ReturnChoice::kWithdraw},
      {false, false, 5, 0, &free, ReturnChoice::kFight},  // stray: fights in command 0's formation
      {true, false, 2, 0, &restricted, ReturnChoice::kRefuse},
      {true, false, 5, 0, &restricted, ReturnChoice::kWithdraw},
      {true, false, -1, 0, &free, ReturnChoice::kRefuse},
      {true, true, 3, 0, &free, ReturnChoice::kFightWithMove},
      {true, true, 0, 2, &free, ReturnChoice::kRefuse},  // locked
      {true, true, 0, 1, &spent, ReturnChoice::kRefuse},  // used
      {true, true, 0, -1, &free, ReturnChoice::kRefuse},
      {false, true, 2, 0, &restricted, ReturnChoice::kFightWithMove},
  };
  for (const Case& c : cases)
    EXPECT_EQ(battle::DecideReturn(c.big, c.moveMode, c.command, c.move, *c.unit), c.choice)
        << c.big << " mode " << c.moveMode << " command " << c.command << " move " << c.move;
}

// --- move status ---

// The first move whose flags pass the weather w and the terrain t as asked.
int FindMove(bool weatherOk, bool terrainOk, int w, int t, bool wantsRestore = false) {
  // Starts at 1 because move 0 stands for an empty slot. The flags must match in both directions:
  // asking for wrong weather also demands that the terrain is right, so a found move has exactly
  // the one fault wanted.
  for (int m = 1; m < campaign::kMoveCount; ++m) {
    const campaign::MoveParams& p = campaign::GetMoveParams(m);
    if ((p.climates[w] != 0) == weatherOk && (p.terrains[t] != 0) == terrainOk &&
        campaign::MoveRestoresSoldiers(m) == (wantsRestore ? 1 : 0))
      return m;
  }
  // No match gives -1, which the fixture's ASSERT_GT checks turn into a failed set-up instead of a
  // bad index later.
  return -1;
}

// Picks sample moves from the move table by their flags rather than by fixed numbers, so the tests
// hold if the table is reordered. GoogleTest builds a new fixture for each test, so changes to the
// world and unit do not carry over to the next one.
class MoveStatusTest : public ::testing::Test {
 protected:
  static constexpr int kG = 5, kWeather = 1, kTerrain = 2;
  void SetUp() override {
    // The same weather and terrain must be used here and in Status; otherwise a move picked as
    // usable could be reported as unsuitable.
    usable = FindMove(true, true, kWeather, kTerrain);
    wrongWeather = FindMove(false, true, kWeather, kTerrain);
    wrongTerrain = FindMove(true, false, kWeather, kTerrain);
    ASSERT_GT(usable, 0);
    ASSERT_GT(wrongWeather, 0);
    ASSERT_GT(wrongTerrain, 0);
    unit.general = kG;
  }
  // Writes the general's record, lets WriteMoveStatus fill the unit's three slots and returns a
  // copy of them. The vector needs at least three entries, since the loop indexes it unchecked.
  // WriteMoveStatus may also raise unlockedMoves in the record, so the count is set afresh on each
  // call.
  std::vector<int> Status(std::vector<int> moves, int unlocked, int morale) {
    campaign::General& g = world.GeneralTable[kG];
    for (int i = 0; i < 3; ++i) g.moves[i] = static_cast<int16_t>(moves[i]);
    g.unlockedMoves = static_cast<int16_t>(unlocked);
    g.morale = static_cast<int16_t>(morale);
    battle::WriteMoveStatus(world, unit, kWeather, kTerrain);
    return {unit.moveStatus[0], unit.moveStatus[1], unit.moveStatus[2]};
  }
  World world = campaign::StartWorld();
  BattleUnit unit = {};
  int usable = 0, wrongWeather = 0, wrongTerrain = 0;
};

TEST_F(MoveStatusTest, EachSlotIsNoMoveWrongWeatherWrongTerrainLockedOrUsable) {
  EXPECT_EQ(Status({0, wrongWeather, wrongTerrain}, 3, 0), (std::vector<int>{4, 2, 3}));
  // Move numbers such as 127 and -1 are reported as no move, just like 0.
  EXPECT_EQ(Status({127, -1, usable}, 3, 0), (std::vector<int>{4, 4, 0}));
  EXPECT_EQ(Status({usable, usable, usable}, 1, 0), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(Status({usable, usable, usable}, 0, 19), (std::vector<int>{1, 1, 1}));
  // A slot beyond the unlocked ones still names why it could not be used.
  EXPECT_EQ(Status({usable, wrongWeather, wrongTerrain}, 0, 0), (std::vector<int>{1, 2, 3}));
}

// The expected counts fit the larger of the stored count and morale / 20, capped at three. Morale
// 39 gives 1, morale 40 gives 2, and morale 99 would give 4 but is stored as 3. The count is
// written back to the general's record, not only used for the statuses.
TEST_F(MoveStatusTest, MoraleOpensSlotsAndTheRecordKeepsAtMostThree) {
  struct Case {
    int unlocked, morale;
    std::vector<int> status;
    int stored;
  } cases[] = {
      {0, 40, {0, 0, 1}, 2}, {0, 60, {0, 0, 0}, 3}, {1, 39, {0, 1, 1}, 1},
      {2, 20, {0, 0, 1}, 2}, {0, 100, {0, 0, 0}, 3}, {0, 99, {0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Status({usable, usable, usable}, c.unlocked, c.morale), c.status) << c.morale;
    EXPECT_EQ(world.GeneralTable[kG].unlockedMoves, c.stored) << c.morale;
  }
}

// --- the opponent's formation ---

TEST(OpponentFormation, TheArmiesSizesPickTheCandidates) {
  using L = std::vector<int>;
  // Here a is the other army and b the one choosing. Intelligence 14 or a restriction leaves only
  // the basic formation, 3 from 100 soldiers up and 8 below. From 15 on, sizes matter: 130 against
  // 30 is a lead of 100 and gives {8, 9}, 131 against 30 gives only {9}. The lists are compared in
  // order, so {8, 9} and {9, 8} differ.
  struct Case {
    int intelligence, restricted, a, b;
    L list;
  } cases[] = {
      {14, 0, 20, 150, {3}}, {14, 0, 200, 50, {8}}, {80, 1, 99, 100, {3}}, {80, 2, 25, 16, {8}},
      {15, 0, 100, 100, {3}}, {15, 0, 99, 100, {6, 3}}, {15, 0, 120, 150, {6, 3}}, {15, 0, 150, 120, {3}},
      {15, 0, 25, 16, {7, 8}}, {15, 0, 20, 15, {9}}, {15, 0, 50, 30, {8, 9}}, {15, 0, 131, 30, {9}},
      {15, 0, 130, 30, {8, 9}}, {15, 0, 0, 99, {7, 8}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(battle::OpponentFormationChoices(c.intelligence, c.restricted, c.a, c.b), c.list)
        << c.intelligence << " " << c.restricted << " a " << c.a << " b " << c.b;
}

TEST(OpponentMoves, AWeatherMoveIsNotUsedForTheWeatherThatHolds) {
  // Position k belongs to move 109 + k and holds the weather in which that move is pointless. The
  // last four are not in sequence: move 113 pairs with weather 6 and move 115 with weather 4.
  const int holds[8] = {0, 1, 2, 3, 6, 7, 4, 5};  // moves 109..116
  for (int k = 0; k < 8; ++k)
    for (int w = 0; w < 8; ++w) EXPECT_EQ(battle::WeatherMoveUseful(109 + k, w), w == holds[k] ? 0 : 1) << 109 + k;
  // Numbers just outside 109..116 count as useful, which guards both ends of the range.
  for (int m : {0, 1, 108, 117, 126}) EXPECT_EQ(battle::WeatherMoveUseful(m, 0), 1) << m;
}

// --- the opponent's special move ---

class OpponentMoveTest : public ::testing::Test {
 protected:
  static constexpr int kOpp = 3, kPlayer = 4;
  // Finds one move of each kind and stops once all three are set. Weather moves are passed over,
  // because their usefulness depends on the weather given to Slot. A move that restores soldiers
  // is never taken as the own-army sample, which keeps the kinds apart.
  void SetUp() override {
    for (int m = 1; m < campaign::kMoveCount && (strike < 0 || restore < 0 || own < 0); ++m) {
      if (m >= 109 && m <= 116) continue;
      const bool r = campaign::MoveRestoresSoldiers(m), o = campaign::MoveActsOnOwnArmy(m);
      if (!r && !o && strike < 0) strike = m;
      if (r && restore < 0) restore = m;
      if (!r && o && own < 0) own = m;
    }
    ASSERT_GT(strike, 0);
    ASSERT_GT(restore, 0);
    ASSERT_GT(own, 0);
    unit.general = kOpp;
    Armies(80, 60);
    Intelligence(14);
  }
  void Moves(int a, int b, int c) {
    campaign::General& g = world.GeneralTable[kOpp];
    g.moves[0] = static_cast<int16_t>(a), g.moves[1] = static_cast<int16_t>(b), g.moves[2] = static_cast<int16_t>(c);
    // As the formation scene writes it on entry: an empty slot has no move.
    const int moves[3] = {a, b, c};
    // The statuses are set by hand instead of through WriteMoveStatus, so weather, terrain and
    // morale cannot make a slot unusable in these tests.
    for (int i = 0; i < 3; ++i) unit.moveStatus[i] = moves[i] == 0 ? campaign::kMoveNone : campaign::kMoveUsable;
  }
  void Armies(int player, int opponent) {
    world.GeneralTable[kPlayer].soldiers = static_cast<int16_t>(player);
    world.GeneralTable[kOpp].soldiers = static_cast<int16_t>(opponent);
  }
  void Intelligence(int v) { world.GeneralTable[kOpp].intelligence = static_cast<int16_t>(v); }
  int Slot(int weather = 0) { return battle::OpponentMoveSlot(world, kOpp, kPlayer, weather, unit); }

  World world = campaign::StartWorld();
  BattleUnit unit = {};
  int strike = -1, restore = -1, own = -1;
};

// Slots are tried in order, and a draw of 0 holds the strike back and passes on to the next slot;
// any other value shown uses it. The draw ranges fit intelligence / 5 + 1: 14 gives 3, 9 gives 2
// and 40 gives 9. If all three slots hold back, the answer is -1.
TEST_F(OpponentMoveTest, AStrikeIsWeighedByIntelligenceSlotBySlot) {
  Moves(strike, strike, strike);
  {
    // 지력 14: one chance in three to hold back each time.
    ScriptedRandom r({{3, 0}, {3, 2}});
    EXPECT_EQ(Slot(), 1);
  }
  {
    ScriptedRandom r({{3, 0}, {3, 0}, {3, 0}});
    EXPECT_EQ(Slot(), -1);
  }
  Intelligence(9);
  {
    ScriptedRandom r({{2, 1}});
    EXPECT_EQ(Slot(), 0);
  }
  Intelligence(40);
  {
    ScriptedRandom r({{9, 0}, {9, 8}});
    EXPECT_EQ(Slot(), 1);
  }
}

TEST_F(OpponentMoveTest, AStrikeIsSureWhenTheOddsCallForIt) {
  Moves(strike, 0, 0);
  struct Case {
    int intelligence, player, opponent;
  } cases[] = {{6, 80, 60}, {50, 100, 200}, {50, 80, 29}, {0, 0, 0}};
  for (const Case& c : cases) {
    Intelligence(c.intelligence);
    Armies(c.player, c.opponent);
    ScriptedRandom none({});
    EXPECT_EQ(Slot(), 0) << c.intelligence << " " << c.player << " " << c.opponent;
  }
  // Exactly fifty fewer is not outnumbered enough.
  Intelligence(50);
  Armies(80, 30);
  // At 30 against 80 the gap is exactly 50, so the draw comes back, with range 50 / 5 + 1 = 11,
  // and its 0 holds the strike back.
  ScriptedRandom r({{11, 0}});
  EXPECT_EQ(Slot(), -1);
}

TEST_F(OpponentMoveTest, AMoveOnTheUsersOwnArmyIsNotWeighedAsAStrike) {
  Moves(own, strike, 0);
  // Intelligence 14 with 80 against 60 would cost a strike in slot 0 a draw from 3, so an empty
  // script shows that this kind of move skips the weighing.
  ScriptedRandom none({});
  EXPECT_EQ(Slot(), 0);
}

TEST_F(OpponentMoveTest, ARestoringMoveWaitsForLossesOrAToss) {
  Moves(restore, 0, 0);
  Intelligence(20);
  Armies(80, 140);
  // Starting and present strength are equal, so there are no losses and a toss between 0 and 1
  // decides.
  unit.startSoldiers = 140;
  {
    ScriptedRandom r({{2, 0}});
    EXPECT_EQ(Slot(), -1);
  }
  {
    ScriptedRandom r({{2, 1}});
    EXPECT_EQ(Slot(), 0);
  }
  struct Case {
    // With losses no toss is made; going from 150 to 149 is already enough.
    int start, now;
  } sure[] = {{241, 140}, {150, 149}, {300, 160}};
  for (const Case& c : sure) {
    unit.startSoldiers = c.start;
    Armies(80, c.now);
    ScriptedRandom none({});
    EXPECT_EQ(Slot(), 0) << c.start << " -> " << c.now;
  }
  // A simple opponent always uses it.
  Intelligence(9);
  // Back to the state without losses that needed a toss above, so only the lower intelligence
  // explains the sure answer.
  unit.startSoldiers = 140;
  Armies(80, 140);
  ScriptedRandom none({});
  EXPECT_EQ(Slot(), 0);
}

TEST_F(OpponentMoveTest, UsedUnusableAndPointlessWeatherSlotsAreSkippedWithoutADraw) {
  Moves(strike, 110, strike);
  // Intelligence 6 makes a strike sure, so the result depends only on which slots are skipped.
  Intelligence(6);
  unit.moveUsed[0] = 1;
  ScriptedRandom none({});
  // Slot 0 is used up and move 110 is pointless in weather 1, which leaves slot 2. In weather 0
  // move 110 is useful again, and slot 1 comes first.
  EXPECT_EQ(Slot(1), 2);  // 110 while it rains
  EXPECT_EQ(Slot(0), 1);
  unit.moveStatus[2] = campaign::kMoveLocked;
  EXPECT_EQ(Slot(1), -1);
  // A general number equal to kGeneralCount gets -1, the same answer as having no move to use.
  EXPECT_EQ(battle::OpponentMoveSlot(world, campaign::kGeneralCount, kPlayer, 0, unit), -1);
}

// The answer is drawn anew on each call and not remembered, so a caller that needs one decision
// has to keep the first result.
TEST_F(OpponentMoveTest, TwoAsksOfTheSameStateMayDiffer) {
  Moves(strike, 0, 0);
  ScriptedRandom r({{3, 0}, {3, 1}});
  EXPECT_EQ(Slot(), -1);
  EXPECT_EQ(Slot(), 0);
}

// The border is 100 soldiers, inclusive on the larger side. The results 3 and 8 are the formations
// of command 0 in the big and small menus.
TEST(MoveFormation, AMoveUserFightsInTheBasicFormationOfHisArmysSize) {
  EXPECT_EQ(battle::MoveFormation(99), 8);
  EXPECT_EQ(battle::MoveFormation(100), 3);
  EXPECT_EQ(battle::MoveFormation(0), 8);
}

}  // namespace
}  // namespace battle_test

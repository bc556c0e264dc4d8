/*
 * Checks the rules of a war round that need no screen, from the cards and refusals at its start to
 * the place a decided war leads to. Line lays out a kingdom's slots, Army makes a BattleArmy of
 * them, and BuildCards packs the filled slots into cards. PrepareArmy then settles who is able to
 * fight, which the picks and the arrow keys go by. A unit is a slot number and a card is a
 * position among the filled slots, and the two differ once there is a hole. Scripted draws give
 * bound and result, so the order of the draws is checked too.
 */
#include "battle/round/round_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "campaign/world/queries.h"
#include "campaign_fixture.h"
#include "scripted_random.h"

namespace battle {
namespace {

using campaign::kNoGeneral;

// Two kingdoms whose front lines the tests lay out slot by slot: 0 the
// player's, 1 the opponent's.
class RoundRulesTest : public campaign_test::WorldTest {
 protected:
  static constexpr int kMine = 0, kTheirs = 1;

  // Members of kingdom k's slots 0..4 (kNoGeneral for a hole), each given
  // its soldiers; the rest of the members cleared.
  void Line(int k, std::vector<int> generals, std::vector<int> soldiers) {
    campaign::Kingdom& kingdom = world.KingdomTable[k];
    for (int i = 0; i < campaign::kMemberSlots; ++i) kingdom.members[i] = kNoGeneral;
    for (size_t i = 0; i < generals.size(); ++i) {
      kingdom.members[i] = static_cast<int16_t>(generals[i]);
      // A number past the table stays in its slot but has no soldiers to set, as the write would
      // fall outside the table. The soldiers list needs an entry for each general.
      if (generals[i] < campaign::kGeneralCount) world.GeneralTable[generals[i]].soldiers = static_cast<int16_t>(soldiers[i]);
    }
  }
  // Built from the world as it is at the call, so Line must come first.
  BattleArmy Army(int k) { return campaign::FillBattleArmy(world, k); }
};

TEST_F(RoundRulesTest, CardsArePackedAndMapBackToTheirUnits) {
  struct Case {
    std::vector<int> generals;
    int count;
    std::vector<int> units;
  } cases[] = {
      {{10, 11, 12, 13, 14}, 5, {0, 1, 2, 3, 4}},
      {{10, kNoGeneral, 12, kNoGeneral, 14}, 3, {0, 2, 4}},
      {{kNoGeneral, kNoGeneral, kNoGeneral, 13}, 1, {3}},
      {{500, 11, 250}, 1, {1}},  // numbers past the table get no card
      {{}, 0, {}},
  };
  for (const Case& c : cases) {
    Line(kMine, c.generals, std::vector<int>(c.generals.size(), 100));
    const CardMap cards = BuildCards(world, kMine);
    ASSERT_EQ(cards.count, c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(cards.unit[i], c.units[i]);
      // The way back: with holes in slots 1 and 3, card 1 is unit 2 and unit 2 is card 1.
      EXPECT_EQ(cards.CardOf(c.units[i]), i);
    }
    // The retreat button's value is no unit's, whatever the card count.
    for (int i = 0; i < c.count; ++i) EXPECT_NE(cards.unit[i], kRetreatButton);
    EXPECT_EQ(cards.CardOf(kRetreatButton), -1);
  }
}

// A unit refuses only if three strict comparisons hold in turn, and the first that fails ends the
// drawing. The first limits in the rows fit the draw times 6 less the personality: 2 x 4 = 8, 1 x
// 4 = 4 and 2 x 6 = 12. Personality is then held against Random(7) and morale against Random(50).
TEST_F(RoundRulesTest, OpponentUnitsRefuseOnlyWhenAllThreeDrawsHold) {
  struct Case {
    int soldiers, personality, morale;
    std::vector<ScriptedDraw> draws;
    int able;
  } cases[] = {
      {5, 2, 10, {{3, 2}, {7, 3}, {50, 20}}, 0},  // 5 < 8, 2 < 3, 10 < 20
      {5, 2, 10, {{3, 1}}, 1},                    // 5 < 4 fails: one draw
      {5, 2, 10, {{3, 2}, {7, 2}}, 1},            // 2 < 2 fails: two draws
      {5, 2, 10, {{3, 2}, {7, 6}, {50, 10}}, 1},  // 10 < 10 fails
      {40, 0, 0, {{3, 2}}, 1},                    // 40 < 12 fails
  };
  for (const Case& c : cases) {
    Line(kTheirs, {20}, {c.soldiers});
    world.GeneralTable[20].personality = static_cast<int16_t>(c.personality);
    world.GeneralTable[20].morale = static_cast<int16_t>(c.morale);
    BattleArmy army = Army(kTheirs);
    // Set to something other than 0, to show that preparing clears it whether the unit refuses or
    // not.
    army.units[0].moralePenalty = 7;
    {
      ScriptedRandom random(c.draws);
      PrepareArmy(world, kTheirs, BuildCards(world, kTheirs), true, &army);
    }
    EXPECT_EQ(army.units[0].able, c.able) << c.draws.size() << " draws";
    EXPECT_EQ(army.units[0].moralePenalty, 0);
  }
}

TEST_F(RoundRulesTest, RefusalIsRolledUnitByUnitInSlotOrderAndNeverForThePlayer) {
  Line(kTheirs, {20, kNoGeneral, 21}, {5, 0, 5});
  world.GeneralTable[20].personality = world.GeneralTable[21].personality = 2;
  world.GeneralTable[20].morale = world.GeneralTable[21].morale = 10;
  BattleArmy army = Army(kTheirs);
  {
    // Unit 0 stops after the first draw, since 5 < 4 fails. The empty slot 1 draws nothing, and
    // unit 2 takes the other three and refuses.
    ScriptedRandom random({{3, 1}, {3, 2}, {7, 3}, {50, 20}});
    PrepareArmy(world, kTheirs, BuildCards(world, kTheirs), true, &army);
  }
  EXPECT_EQ(army.units[0].able, 1);
  EXPECT_EQ(army.units[2].able, 0);

  Line(kMine, {10, 11}, {5, 0});
  BattleArmy mine = Army(kMine);
  mine.units[1].able = 1;  // soldiers lost since the war began
  mine.units[0].moralePenalty = 9;
  // An empty script: the player's side must be prepared without a draw.
  ScriptedRandom none({});
  PrepareArmy(world, kMine, BuildCards(world, kMine), false, &mine);
  EXPECT_EQ(mine.units[0].able, 1);
  EXPECT_EQ(mine.units[0].moralePenalty, 0);
  // The able mark was put on by hand, but a unit with no soldiers loses it.
  EXPECT_EQ(mine.units[1].able, 0);
}

TEST_F(RoundRulesTest, MovesComeBackEveryRoundForTheThreeOnBothSides) {
  for (bool opponent : {false, true}) {
    const int k = opponent ? kTheirs : kMine;
    // General 30 is there for comparison: his used moves must stay used.
    Line(k, {186, 187, 209, 30}, {50, 50, 50, 50});
    BattleArmy army = Army(k);
    for (auto& unit : army.units) unit.moveUsed[0] = unit.moveUsed[1] = unit.moveUsed[2] = 1;
    for (int g : {186, 187, 209, 30}) world.GeneralTable[g].personality = 6;  // never refuses
    std::vector<ScriptedDraw> draws;
    // One draw for each unit on the opponent's side. A draw of 0 puts the limit at 0, and 50 < 0
    // fails, so no second draw follows.
    if (opponent) draws = {{3, 0}, {3, 0}, {3, 0}, {3, 0}};
    ScriptedRandom random(draws);
    PrepareArmy(world, k, BuildCards(world, k), opponent, &army);
    for (int u = 0; u < 3; ++u) EXPECT_EQ(army.units[u].moveUsed[2], 0) << u << (opponent ? " theirs" : " mine");
    EXPECT_EQ(army.units[3].moveUsed[0], 1);
  }
}

TEST_F(RoundRulesTest, TheOpponentPicksMostSoldiersAndThePlayerStartsOnHisStrongest) {
  struct Case {
    std::vector<int> soldiers;
    std::vector<int> able;
    int pick, player;
  } cases[] = {
      {{10, 30, 30, 20, 5}, {1, 1, 1, 1, 1}, 1, 1},  // the first of equals
      {{10, 30, 50, 20, 5}, {1, 1, 0, 1, 1}, 1, 1},  // an unable unit is passed over
      {{0, 0, 7}, {1, 1, 1}, 2, 2},
      {{0, 0}, {1, 1}, -1, -1},
      {{9, 9}, {0, 0}, -1, -1},
  };
  for (const Case& c : cases) {
    std::vector<int> generals;
    for (size_t i = 0; i < c.soldiers.size(); ++i) generals.push_back(40 + static_cast<int>(i));
    Line(kTheirs, generals, c.soldiers);
    BattleArmy army = Army(kTheirs);
    // Set by hand, since PrepareArmy is not called here. This lets a unit with soldiers be unable,
    // and one without them be able.
    for (size_t i = 0; i < c.able.size(); ++i) army.units[i].able = c.able[i];
    const CardMap cards = BuildCards(world, kTheirs);
    // -1 when no unit is both able and has soldiers.
    EXPECT_EQ(PickOpponentUnit(world, kTheirs, cards, army), c.pick);
    EXPECT_EQ(DefaultPlayerUnit(world, kTheirs, cards, army), c.player);
  }
}

TEST_F(RoundRulesTest, PicksNameUnitsNotCardsWhenSlotsHaveHoles) {
  Line(kTheirs, {kNoGeneral, 41, kNoGeneral, 43}, {0, 10, 0, 60});
  const BattleArmy army = Army(kTheirs);
  const CardMap cards = BuildCards(world, kTheirs);
  // Unit 3 has the most soldiers, and with slots 0 and 2 empty it is only card 1.
  EXPECT_EQ(PickOpponentUnit(world, kTheirs, cards, army), 3);
  EXPECT_EQ(cards.CardOf(3), 1);
}

TEST_F(RoundRulesTest, ArrowsWalkTheCardsAndTheRetreatButton) {
  // Unit 2 has a general and so keeps a card, but without soldiers it is not able.
  Line(kMine, {10, kNoGeneral, 12, 13}, {10, 0, 0, 10});  // unit 2 has no soldiers
  const BattleArmy army = Army(kMine);
  const CardMap cards = BuildCards(world, kMine);  // units 0, 2, 3
  // Both ends are units or the retreat button, not cards. A step onto the unable unit 2 leaves the
  // selection where it was and does not go on to unit 3.
  struct Case {
    int from, direction, to;
  } cases[] = {
      {0, -1, kRetreatButton},           // left from the first card
      {kRetreatButton, 1, 0},            // right from the retreat button
      {kRetreatButton, -1, 3},           // left from it: the last card
      {3, 1, kRetreatButton},            // right from the last card
      {0, 1, 0},                         // onto an unable card: refused
      {3, -1, 3},
      {kNoSelection, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StepSelection(world, kMine, cards, army, c.from, c.direction), c.to) << c.from << " " << c.direction;
}

TEST_F(RoundRulesTest, RivalPairsMatchEitherOrderAndTheFirstRow) {
  // The same pair stands in rows 3 and 8 in opposite order, so the answer 3 shows that the lowest
  // row wins whichever general is named first.
  world.RivalPairTable[3] = {50, 60, 0};
  world.RivalPairTable[8] = {60, 50, 1};
  EXPECT_EQ(FindRivalPair(world, 50, 60), 3);
  EXPECT_EQ(FindRivalPair(world, 60, 50), 3);
  world.RivalPairTable[3] = {-1, -1, 0};  // consumed
  EXPECT_EQ(FindRivalPair(world, 50, 60), 8);
  EXPECT_EQ(FindRivalPair(world, 50, 61), -1);
}

TEST(DuelMusic, OnlyRowsBelow170HaveDuelMusic) {
  const campaign::DuelBgm& first = campaign::DuelBgmTable[0];
  EXPECT_EQ(DuelMusicOf(0, first.generalA, first.generalB), first.music);
  EXPECT_EQ(DuelMusicOf(0, first.generalB, first.generalA), first.music);
  // 169 is the last row with duel music and 170 the first without. -1, the answer of FindRivalPair
  // when nothing matches, gives none either.
  EXPECT_EQ(DuelMusicOf(169, first.generalA, first.generalB), first.music);
  EXPECT_EQ(DuelMusicOf(170, first.generalA, first.generalB), campaign::kDuelNoMusic);
  EXPECT_EQ(DuelMusicOf(-1, first.generalA, first.generalB), campaign::kDuelNoMusic);
  EXPECT_EQ(DuelMusicOf(0, 500, 501), campaign::kDuelNoMusic);
  // Makes sure the loop met at least one such row; otherwise it could pass without checking
  // anything.
  bool keeps = false;
  for (const campaign::DuelBgm& row : campaign::DuelBgmTable)
    if (row.music == campaign::kDuelNoMusic) {
      keeps = true;
      EXPECT_EQ(DuelMusicOf(0, row.generalA, row.generalB), campaign::kDuelNoMusic);
    }
  EXPECT_TRUE(keeps) << "the table has rows that keep the round's music";
}

TEST(RoundSlides, PanelsMoveThirtyAStepAndStopExactlyAtTheirEnds) {
  const std::vector<PanelXs> in = SlidePositions(RoundPanelsIn(), RoundPanelsHome());
  ASSERT_FALSE(in.empty());
  // The list begins after the first step, not at the start: panel 1 comes from 640 and is already
  // at 610.
  EXPECT_EQ(in.front(), (PanelXs{-423, 610, 610, -417, -80}));
  EXPECT_EQ(in.back(), RoundPanelsHome());
  // The longest way is panel 1's, 640 - 40 = 600: twenty steps.
  EXPECT_EQ(in.size(), 20u);
  // Panel 4 has 257 pixels to go: eight steps of 30 and one of 17.
  EXPECT_EQ(in[7][4], -110 + 240);
  EXPECT_EQ(in[8][4], 147);
  // Panel 4 arrived at step 9 and waits there while panel 1 finishes its twenty.
  EXPECT_EQ(in[19][4], 147);
  // Panel 3 comes in from -447 and goes out to -547.
  EXPECT_EQ(in[0][3], -447 + 30);
  const std::vector<PanelXs> out = SlidePositions(RoundPanelsHome(), RoundPanelsOut());
  EXPECT_EQ(out.back(), (PanelXs{-453, 640, 640, -547, -547}));
  EXPECT_EQ(out[0][3], 37 - 30);
  // 694 pixels are 23 steps of 30 and a last one of 4.
  EXPECT_EQ(out.size(), 24u);  // panel 4: 147 + 547 = 694 pixels
  // With no way to go there are no steps at all, so callers cannot count on a last entry.
  EXPECT_TRUE(SlidePositions(RoundPanelsHome(), RoundPanelsHome()).empty());
}

// Where a decided war goes, row by row.
TEST_F(RoundRulesTest, TheDecidedWarGoesToTheMapTheSiegeOrTheAssault) {
  constexpr int kProvince = 5;
  struct Case {
    const char* what;
    bool defence;
    // The outcome 1 is a win, 3 a loss and 0 a retreat. Opponents 40 and 41 mark the final battle.
    int opponent, war_outcome;
    std::vector<ScriptedDraw> draws;
    FollowUpKind kind;
    int outcome, flag;
  } cases[] = {
      {"defence won", true, kTheirs, 1, {}, FollowUpKind::kMap, campaign::kWarRepelled, 0},
      {"final battle won", true, 40, 1, {}, FollowUpKind::kMap, campaign::kWarFinalWon, 0},
      {"final battle lost", true, 41, 3, {}, FollowUpKind::kMap, campaign::kWarFinalLost, 0},
      {"defence lost", true, kTheirs, 3, {}, FollowUpKind::kSiege, 3, 0},
      {"defence retreated", true, kTheirs, 0, {}, FollowUpKind::kSiege, 0, 0},
      {"attack lost", false, kTheirs, 3, {}, FollowUpKind::kMap, campaign::kWarBeaten, 0},
      {"attack retreated", false, kTheirs, 0, {}, FollowUpKind::kMap, campaign::kWarGivenUp, 0},
  };
  for (const Case& c : cases) {
    // The owner of the province decides whether the war was a defence or an attack.
    world.ProvinceOwners[kProvince] = c.defence ? kMine : kTheirs;
    ScriptedRandom random(c.draws);
    const FollowUp f = DecideFollowUp(world, c.war_outcome, c.opponent, kProvince, kMine);
    EXPECT_EQ(f.kind, c.kind) << c.what;
    EXPECT_EQ(f.outcome, c.outcome) << c.what;
    EXPECT_EQ(f.castleFlag, c.flag) << c.what;
  }
}

TEST_F(RoundRulesTest, TheSiegeIsToldWhetherThePlayerHoldsFewerThanTwoProvinces) {
  // All provinces go to the opponent first, so the player's count is exactly 1 and then 2.
  for (int p = 0; p < campaign::kProvinceCount; ++p) world.ProvinceOwners[p] = kTheirs;
  world.ProvinceOwners[5] = kMine;
  EXPECT_EQ(DecideFollowUp(world, 3, kTheirs, 5, kMine).castleFlag, 1);
  world.ProvinceOwners[6] = kMine;
  EXPECT_EQ(DecideFollowUp(world, 3, kTheirs, 5, kMine).castleFlag, 0);
}

TEST_F(RoundRulesTest, AWonAttackRollsTheBarrierOnlyForAWeakProvince) {
  // The rest go to a third kingdom, which leaves the opponent just provinces 5 and 6.
  for (int p = 0; p < campaign::kProvinceCount; ++p) world.ProvinceOwners[p] = 7;
  world.ProvinceOwners[5] = world.ProvinceOwners[6] = kTheirs;
  // The 700 in the first row is the two powers added, 200 + 500. With power 100, 5 x 100 = 500 is
  // below 100 + 500 = 600, so the province is weak and the barrier is rolled.
  world.ProvinceTable[6].power = 500;
  world.ProvinceTable[5].barrier = 14;
  struct Case {
    int power;
    std::vector<ScriptedDraw> draws;
    int flag;
  } cases[] = {
      {200, {}, 1},           // 200 x 5 = 1000 is not below 700: holds out
      {100, {{10, 4}}, 1},    // weak: 14 >= 10 + 4
      {100, {{10, 5}}, 0},    // weak: 14 < 15
  };
  for (const Case& c : cases) {
    world.ProvinceTable[5].power = static_cast<int16_t>(c.power);
    ScriptedRandom random(c.draws);
    const FollowUp f = DecideFollowUp(world, 1, kTheirs, 5, kMine);
    EXPECT_EQ(f.kind, FollowUpKind::kAssault);
    EXPECT_EQ(f.castleFlag, c.flag) << c.power;
  }
  // A kingdom down to its last province is never weak.
  world.ProvinceOwners[6] = 7;
  // Even power 1 is not weak here: 5 x 1 is not below a total of 1. No draw is made and the flag
  // stays 1.
  world.ProvinceTable[5].power = 1;
  ScriptedRandom none({});
  EXPECT_EQ(DecideFollowUp(world, 1, kTheirs, 5, kMine).castleFlag, 1);
}

TEST_F(RoundRulesTest, TheLeadingGeneralIsTheStrategistElseTheLord) {
  campaign::Kingdom& k = world.KingdomTable[kMine];
  k.members[0] = 10, k.members[3] = 13;
  // These are slots, not generals: slot 3 leads to general 13 and slot 0 to general 10.
  k.lordSlot = 0, k.strategistSlot = 3;
  EXPECT_EQ(LeadingGeneralOf(world, kMine), 13);
  k.strategistSlot = campaign::kNoSlot;
  EXPECT_EQ(LeadingGeneralOf(world, kMine), 10);
  EXPECT_EQ(LeadingGeneralOf(world, 99), -1);
}

TEST(RoundPhrases, EveryRowHasItsFivePhrases) {
  for (int r = 0; r < kPhraseRows; ++r)
    for (const char* const* table : {ChooseGeneralPhrases, RetreatAskPhrases, RetreatPhrases, VictoryPhrases, DefeatPhrases})
      EXPECT_NE(table[r][0], '\0') << r;
}

}  // namespace
}  // namespace battle

/*
 * Runs the computer's levy, personnel, trade and politics steps on small kingdoms and checks
 * soldiers, member slots, posts, goods and provinces. The rules change the fixture's world
 * directly and report pages and calls to the recording map, whose call list shows where a turn
 * stopped. Member slots tie the steps together: health, ranking and conscription all work through
 * them, and posts are kept as slot numbers that must follow their generals. The scripted draws are
 * passed to no rule, so each script has to be declared before the call and follow the order of
 * drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "campaign/computer/computer_rules.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"
#include "campaign_fixture.h"
#include "recording_turn_map.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::RecordingTurnMap;
using campaign_test::WorldTest;

// Kingdom 29 (province 33, power 100) with its six members 90..95 in slots
// 0..5, lord in slot 0, strategist in slot 2.
class LevyTest : public WorldTest {
 protected:
  // Empties every slot before filling from slot 0, so nobody from the starting world stays behind.
  // It leaves the posts and the generals' own kingdom numbers alone, and the list must not be
  // longer than kMemberSlots, or the write runs past the array.
  void SetMembers(int k, std::vector<int> slots) {
    for (int s = 0; s < kMemberSlots; ++s) world.KingdomTable[k].members[s] = kNoGeneral;
    for (int s = 0; s < static_cast<int>(slots.size()); ++s)
      world.KingdomTable[k].members[s] = static_cast<int16_t>(slots[s]);
  }
  // Skips empty slots, so after a gap the position in the result is no longer the slot number.
  std::vector<int> Soldiers(int k) {
    std::vector<int> out;
    for (int16_t g : world.KingdomTable[k].members)
      if (IsGeneralNumber(g)) out.push_back(world.GeneralTable[g].soldiers);
    return out;
  }
  std::vector<int> Slots(int k) {
    return std::vector<int>(world.KingdomTable[k].members, world.KingdomTable[k].members + kMemberSlots);
  }
  RecordingTurnMap map;
};

struct UpkeepCase {
  const char* name;
  int power;
  std::vector<int> soldiers_in, soldiers_out;
  int lost;
};

TEST_F(LevyTest, UpkeepRemovesTheExcessSoldierBySoldierAcrossTheMembers) {
  // A kingdom keeps ten soldiers for each point of power. At power 10 that is 100, so 50 + 60
  // loses 10, five from each. With 3 + 200 the excess is 103: the first member runs out after 3
  // and the second pays the other 100. Exactly 1000 at power 100 is still within the limit.
  const UpkeepCase cases[] = {
      {"ten over, taken in turns", 10, {50, 60}, {45, 55}, 1},
      {"one member runs dry, the other pays the rest", 10, {3, 200}, {0, 100}, 1},
      {"power 0 keeps nobody", 0, {500, 1}, {0, 0}, 1},
      {"within the limit", 100, {600, 400}, {600, 400}, 0},
      {"power 1200 keeps up to 10000", 1200, {1000, 1000}, {1000, 1000}, 0},
  };
  const World start = world;
  for (const UpkeepCase& c : cases) {
    SCOPED_TRACE(c.name);
    world = start;
    // The calls are compared exactly, so a loss noted for an earlier row must not remain in the
    // map.
    map = RecordingTurnMap{};
    SetMembers(1, {4, 5});
    for (int p = 0; p < kProvinceCount; ++p)
      if (world.ProvinceOwners[p] == 1)
        world.ProvinceTable[p].power = static_cast<int16_t>(c.power > 200 ? 200 : c.power);
    // A province is given at most 200 here, so the row with 1200 also hands kingdom 1 the
    // provinces 2 to 7.
    if (c.power > 200) {
      for (int p = 2; p < 2 + c.power / 200; ++p) world.ProvinceOwners[p] = 1;
    }
    world.GeneralTable[4].soldiers = static_cast<int16_t>(c.soldiers_in[0]);
    world.GeneralTable[5].soldiers = static_cast<int16_t>(c.soldiers_in[1]);
    ScriptedRandom none({});
    EXPECT_EQ(ApplyUpkeep(world, map, 1), c.lost);
    EXPECT_EQ(Soldiers(1), c.soldiers_out);
    EXPECT_EQ(map.calls, c.lost ? std::vector<std::string>{"MarkUpkeepLoss 1"} : std::vector<std::string>{});
  }
}

TEST_F(LevyTest, ThePlayersUpkeepLossIsShownBeforeHisHealthIsLookedAt) {
  world.PlayerKingdom = 1;
  // Power 1 keeps 10 soldiers, so general 4's 100 are certain to cause a loss.
  world.ProvinceTable[1].power = 1;
  world.GeneralTable[4].soldiers = 100;
  ScriptedRandom none({});
  ComputerLevyTurn(world, map, 1);
  ASSERT_EQ(map.pages.size(), 1u);
  // The only pages are those of the loss, and neither a page about health nor the command menu
  // follows in the same call.
  EXPECT_EQ(map.continuation, 1301);
  EXPECT_EQ(map.pages[0].picture_kind, TurnPicture::kEvent);
  EXPECT_EQ(map.pages[0].picture, 2);
  EXPECT_EQ(map.pages[0].sound, TurnSound::kEvent);
  EXPECT_NE(map.pages[0].text.text().find("병사를 전멸"), std::string::npos);
}

TEST_F(LevyTest, ALordAtHealthZeroDestroysHisKingdom) {
  // Kingdom 2 is kingdom 1's vassal, kingdom 3 its ally.
  world.KingdomTable[2].status = kStatusVassal;
  world.KingdomTable[2].relations[1] = kRelationOverlord;
  world.KingdomTable[1].relations[2] = kRelationVassal;
  // Exactly 0 already counts as dead; the next test uses -3 for values below it.
  world.GeneralTable[4].health = 0;
  ScriptedRandom none({});
  CheckHealth(world, map, 1);
  const Kingdom& k = world.KingdomTable[1];
  EXPECT_EQ(k.status, kStatusDestroyed);
  EXPECT_EQ(world.GeneralTable[4].kingdom, kKingdomDead);
  // Only the lord dies. His other general goes free and can be found again by a search.
  EXPECT_EQ(world.GeneralTable[5].kingdom, kKingdomFree);
  EXPECT_EQ(world.ProvinceOwners[1], kNoOwner);
  EXPECT_EQ(world.KingdomTable[2].status, kStatusIndependent);
  // The fallen kingdom's bonds are also cleared in the rows of the others, or they would keep a
  // tie to a kingdom that no longer exists.
  EXPECT_EQ(world.KingdomTable[2].relations[1], kRelationNone);
  EXPECT_EQ(world.KingdomTable[3].relations[1], kRelationNone);
  for (int b = 0; b < kKingdomCount; ++b) EXPECT_EQ(k.relations[b], 0) << b;
  EXPECT_EQ(map.continuation, 1302);
  ASSERT_EQ(map.pages.size(), 1u);
  const std::string& text = map.pages[0].text.text();
  EXPECT_NE(text.find(world.GeneralTable[4].name), std::string::npos);
  // The sentence has to close the text, so anything added after it fails here. Both lengths are in
  // bytes, which keeps the cut right for Korean letters; a text shorter than the sentence would
  // make substr throw.
  EXPECT_EQ(text.substr(text.size() - std::string("(은)는 멸망하였습니다").size()), "(은)는 멸망하였습니다");
  EXPECT_EQ(map.pages[0].sound, TurnSound::kExtra);
}

TEST_F(LevyTest, ThePlayersLordDyingGivesNoCommandMenu) {
  world.PlayerKingdom = 1;
  world.GeneralTable[4].health = -3;
  ScriptedRandom none({});
  ComputerLevyTurn(world, map, 1);
  EXPECT_EQ(world.KingdomTable[1].status, kStatusDestroyed);
  // The exact list shows that the turn ends with the death pages and OpenLevyCommands is not
  // reached.
  EXPECT_EQ(map.calls, std::vector<std::string>{"ShowPages 1302"});
}

TEST_F(LevyTest, TwoAdjacentDeathsLeaveThePackedArmyWithItsPostsFollowing) {
  Kingdom& k = world.KingdomTable[29];
  k.diplomatSlot = 4;  // general 94
  // The dead sit side by side on purpose: once 91 is removed, 92 slides into slot 1, and a scan
  // that simply moved on would miss him.
  world.GeneralTable[91].health = 0;
  world.GeneralTable[92].health = 0;  // the strategist
  ScriptedRandom none({});
  CheckHealth(world, map, 29);
  // The front five slots close up to 90, 93, 94 while 95 keeps slot 5. The diplomat 94 moves from
  // slot 4 to 2, and the dead strategist's post becomes kNoSlot instead of passing to whoever
  // takes his place.
  EXPECT_EQ(Slots(29), (std::vector<int>{90, 93, 94, 999, 999, 95, 999, 999, 999, 999}));
  EXPECT_EQ(k.lordSlot, 0);
  EXPECT_EQ(k.strategistSlot, kNoSlot);
  EXPECT_EQ(k.diplomatSlot, 2);
  EXPECT_EQ(k.status, kStatusIndependent);
  EXPECT_EQ(world.GeneralTable[91].kingdom, kKingdomDead);
  // Both names stand on one page, joined by a full stop.
  EXPECT_NE(
      map.pages.at(0).text.text().find(std::string(world.GeneralTable[91].name) + "." + world.GeneralTable[92].name),
      std::string::npos);
}

TEST_F(LevyTest, RankArmyPutsTheLordFirstAndTheStrongestNext) {
  const int strength[] = {5, 20, 10, 1, 15, 25};
  for (int i = 0; i < 6; ++i) world.GeneralTable[90 + i].strength = static_cast<int16_t>(strength[i]);
  Kingdom& k = world.KingdomTable[29];
  k.lordSlot = 3;        // general 93, the weakest
  k.strategistSlot = 2;  // general 92
  k.members[3] = 93;
  RankArmy(world, 29);
  // The lord leads in spite of strength 1; the others follow as 25, 20, 15, 10, 5. Ranking crosses
  // the two halves, so 95 comes from slot 5 to slot 1, and the strategist 92 is followed to slot
  // 4.
  EXPECT_EQ(Slots(29), (std::vector<int>{93, 95, 91, 94, 92, 90, 999, 999, 999, 999}));
  EXPECT_EQ(k.lordSlot, 0);
  EXPECT_EQ(k.strategistSlot, 4);
}

struct StyleCase {
  const char* name;
  std::vector<ScriptedDraw> draws;
  std::vector<int> strength;
  std::vector<int> soldiers;
};

TEST_F(LevyTest, ConscriptionHandsOutTheRecruitsByTheDrawnStyle) {
  // Power 100: 1000 recruits for six members; the lord has loyalty 10 and
  // personality 3.
  const StyleCase cases[] = {
      {"0 evenly, the rest to the first", {{25, 0}, {5, 4}}, {10, 10, 10, 10, 10, 10}, {170, 166, 166, 166, 166, 166}},
      {"1 front line first", {{25, 0}, {5, 0}, {4, 1}}, {10, 10, 10, 10, 10, 10}, {200, 200, 200, 200, 200, 0}},
      {"2 the lord first", {{25, 20}, {5, 4}, {5, 4}}, {10, 10, 10, 10, 10, 10}, {500, 100, 100, 100, 100, 100}},
      {"3 by strength", {{25, 20}, {5, 4}, {5, 0}, {4, 3}}, {10, 10, 10, 10, 0, 10}, {200, 200, 200, 200, 0, 200}},
      {"3 with no strength at all: slot order",
       {{25, 20}, {5, 4}, {5, 0}, {4, 2}},
       {0, 0, 0, 0, 0, 0},
       {1000, 0, 0, 0, 0, 0}},
  };
  const World start = world;
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    world = start;
    world.GeneralTable[90].loyalty = 10;
    world.GeneralTable[90].personality = 3;
    for (int i = 0; i < 6; ++i) world.GeneralTable[90 + i].strength = static_cast<int16_t>(c.strength[i]);
    ScriptedRandom draws(c.draws);
    ComputerConscription(world, 29);
    EXPECT_EQ(Soldiers(29), c.soldiers);
  }
}

TEST_F(LevyTest, ABigKingdomFillsEveryMemberToOneThousand) {
  // At ten recruits per point of power these provinces offer far more than the 6000 that six
  // members can hold, so the even split has to stop at 1000 each.
  for (int p = 0; p < 8; ++p) {
    world.ProvinceOwners[p] = 29;
    world.ProvinceTable[p].power = 200;
  }
  world.GeneralTable[90].loyalty = 10;
  world.GeneralTable[90].personality = 3;
  ScriptedRandom draws({{25, 0}, {5, 4}});
  ComputerConscription(world, 29);
  EXPECT_EQ(Soldiers(29), std::vector<int>(6, 1000));
}

struct SearchCase {
  int year;
  std::vector<ScriptedDraw> draws;
  int found;
};

TEST_F(LevyTest, TheLateFreeGeneralsAreFoundOnlyInTheYearsThreeToSix) {
  // Takes every other free general out of reach, so 211 is the only one a search can find and {1,
  // 0} has a single candidate.
  for (General& g : world.GeneralTable)
    if (g.kingdom == kKingdomFree) g.kingdom = kKingdomOutside;
  world.GeneralTable[211].kingdom = kKingdomFree;
  world.GeneralTable[90].charm = 25;
  // A draw of 19 gives 17 + 19 = 36, well over the 26 needed, so in years 2 and 7 it is the year
  // that rules him out, and no candidate is drawn.
  const SearchCase cases[] = {
      {2, {{20, 19}}, -1}, {3, {{20, 19}, {1, 0}}, 211}, {6, {{20, 19}, {1, 0}}, 211},
      {7, {{20, 19}}, -1}, {4, {{20, 0}}, -1},  // the roll fails first: 87 / 5 + 0 < 20 + 6
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.year);
    world.CurrentYear = c.year;
    // The rows share one world and 211 is found twice, so the roll only names him and leaves him
    // free.
    ScriptedRandom draws(c.draws);
    EXPECT_EQ(SearchRoll(world, 29, -1), c.found);
  }
}

TEST_F(LevyTest, AFullKingdomNeverSearches) {
  Kingdom& k = world.KingdomTable[29];
  // Slots 6 to 9 receive generals 137 to 140, which with the six already there fills all ten.
  for (int s = 6; s < kMemberSlots; ++s) k.members[s] = static_cast<int16_t>(131 + s);
  // Posts take no draws; the searcher's draw is the turn's last.
  ScriptedRandom draws({{10, 3}});
  ComputerPersonnelTurn(world, map, 29);
  EXPECT_TRUE(map.calls.empty());
}

TEST_F(LevyTest, TheLordAloneLeavesEveryPostEmpty) {
  SetMembers(26, {82});
  // With nobody free, even the high search draw of 19 brings no newcomer who could take a post,
  // and the lord does not fill one himself.
  for (General& g : world.GeneralTable)
    if (g.kingdom == kKingdomFree) g.kingdom = kKingdomOutside;
  // The searcher: slot 0, or a slot past the first empty one (2..9).
  ScriptedRandom draws({{9, 0}, {20, 19}});
  ComputerPersonnelTurn(world, map, 26);
  const Kingdom& k = world.KingdomTable[26];
  EXPECT_EQ(k.strategistSlot, kNoSlot);
  EXPECT_EQ(k.domesticSlot, kNoSlot);
  EXPECT_EQ(k.diplomatSlot, kNoSlot);
}

struct TradeCase {
  const char* name;
  int cheap_held;
  std::vector<int> goods;
};

TEST_F(LevyTest, TradeSellsHalfTheDearGoodAndBuysTheCheapOne) {
  // Currency 돈; 보석 is dear (2.0), 가축 cheap (0.5). 90 + 40 x 2.0 / 2 =
  // 130; 130 / 1.5 = 86 bought for 43.
  const TradeCase cases[] = {
      {"within the holdings' range", 40, {87, 20, 126, 30}},
      // Holdings are shorts: the trade stops at 999 as every other raise does.
      {"the cheap good stops at 999", 990, {87, 20, 999, 30}},
  };
  const World start = world;
  for (const TradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    world = start;
    world.TradePriceFactors[0] = 1.0;
    world.TradePriceFactors[1] = 2.0;
    world.TradePriceFactors[2] = 0.5;
    world.TradePriceFactors[3] = 1.0;
    world.KingdomTable[29].goods[2] = static_cast<int16_t>(c.cheap_held);
    world.GeneralTable[90].loyalty = 25;
    world.GeneralTable[90].personality = 1;
    world.GeneralTable[90].intelligence = 10;
    // Trade, the trader, then conscription's evenly drawn style.
    ScriptedRandom draws({{50, 0}, {6, 0}, {25, 0}, {5, 4}});
    ComputerTradeAndConscription(world, map, 29);
    const int16_t* goods = world.KingdomTable[29].goods;
    EXPECT_EQ(std::vector<int>(goods, goods + kGoodCount), c.goods);
  }
}

TEST_F(LevyTest, ThePlayersLevyEndsOnHisCommandMenu) {
  world.PlayerKingdom = 29;
  // 600 soldiers are within the 1000 that power 100 keeps, so upkeep takes nothing and the turn
  // runs on to the menu without a draw.
  for (int g = 90; g <= 95; ++g) world.GeneralTable[g].soldiers = 100;  // 600 of 1000 kept
  const World before = world;
  ScriptedRandom none({});
  ComputerLevyTurn(world, map, 29);
  EXPECT_EQ(map.calls, std::vector<std::string>{"OpenLevyCommands"});
  EXPECT_TRUE(campaign_test::SameWorld(world, before));
}

TEST_F(LevyTest, PoliticsRaisesTheBarrierAndThePowerUpToItsCap) {
  // The wisest member (92, 지력 20, the strategist) raises the barrier by
  // 30 / 5 + 1 - 0 = 7; the lord invests (20 + 20) / 5 - 5 + 4 = 7.
  const int wits[] = {10, 5, 20, 5, 5, 5};
  for (int i = 0; i < 6; ++i) world.GeneralTable[90 + i].intelligence = static_cast<int16_t>(wits[i]);
  const std::vector<ScriptedDraw> growth = {{3, 0}, {2, 0}, {2, 0}};
  // One list in drawing order: the barrier's draws, their growth, then the investment's draws and
  // their growth. A draw added to either part shifts everything behind it.
  std::vector<ScriptedDraw> script = {{2, 1}, {1, 0}, {5, 0}};
  script.insert(script.end(), growth.begin(), growth.end());
  script.insert(script.end(), {{3, 2}, {10, 0}, {1, 0}, {5, 4}});
  script.insert(script.end(), growth.begin(), growth.end());
  for (int power : {100, 198}) {
    SCOPED_TRACE(power);
    // Both values were raised by the previous pass and must be set again, or the second would
    // start from a barrier of 17.
    world.ProvinceTable[33].barrier = 10;
    world.ProvinceTable[33].power = static_cast<int16_t>(power);
    ScriptedRandom draws(script);
    ComputerPoliticsTurn(world, 29);
    EXPECT_EQ(world.ProvinceTable[33].barrier, 17);
    // From 100 the power reaches 107; from 198 it would be 205 and stops at 200.
    EXPECT_EQ(world.ProvinceTable[33].power, std::min(power + 7, 200));
  }
}

}  // namespace

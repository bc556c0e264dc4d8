/*
 * Tests the rules behind the map's months as plain functions, with no scene: palette pulse, music
 * tier, button and slide positions, monthly permissions, month-end changes and the wording of
 * news. The world tests usually work on a copy, build the expected world by hand, run the rule
 * under scripted draws and compare the two worlds whole. A rule that touches a field outside the
 * expected ones therefore fails too. Draws have to be listed in the order in which the rule asks
 * for them.
 */
#include "campaign/map/map_rules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "campaign/map/map_media.h"
#include "campaign/texts/world_texts.h"
#include "campaign_fixture.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::SameWorld;
using campaign_test::WorldTest;
using platform::Rgb;

TEST(PalettePulse, DarkensOnlyTheSeaEntriesAndKeepsThemAboveTheFloor) {
  platform::ColorRef base[256], floor[256], out[256];
  for (int i = 0; i < 256; ++i) {
    base[i] = Rgb(200, 150, 100);
    floor[i] = Rgb(10, 20, 30);
  }
  struct Case {
    int level;
    platform::ColorRef expect;
  };
  // Blue and green lose 8 a level, red only 3 (once it is above 8 a level);
  // what falls under the cut goes to 0 and then up to the floor.
  const Case cases[] = {
      {0, Rgb(200, 150, 100)},
      {1, Rgb(197, 142, 92)},
      {10, Rgb(170, 70, 30)},
      {13, Rgb(161, 46, 30)},
      {20, Rgb(140, 20, 30)},
  };
  for (const Case& c : cases) {
    PulseColours(base, floor, c.level, out);
    EXPECT_EQ(out[map_media::kPulseFirst], c.expect) << c.level;
    EXPECT_EQ(out[map_media::kPulseLast], c.expect) << c.level;
    // The entries on either side of the pulsing range must keep their base colour, which catches a
    // range that is one too wide.
    EXPECT_EQ(out[map_media::kPulseFirst - 1], base[0]) << c.level;
    EXPECT_EQ(out[map_media::kPulseLast + 1], base[0]) << c.level;
  }
  // Losing 3 a level would leave this red at 40. It ends at its floor of 10 because 100 is below
  // the cut.
  base[100] = Rgb(100, 100, 100);
  PulseColours(base, floor, 20, out);  // 160 cuts red to 0 as well
  EXPECT_EQ(out[100], Rgb(10, 20, 30));
}

TEST(PalettePulse, LevelFallsToZeroThenRisesToTwentyAndTurns) {
  // Direction 1 means falling, as the first step to 19 shows. Each end is held for one extra step,
  // so a full round takes 42 moves and the 44 here just pass it.
  int level = 20, direction = 1;
  std::vector<int> seen;
  for (int i = 0; i < 44; ++i) {
    MovePulse(level, direction);
    seen.push_back(level);
  }
  EXPECT_EQ(seen[0], 19);
  EXPECT_EQ(seen[19], 0);   // 20 steps down
  EXPECT_EQ(seen[20], 0);   // below 0: held at 0 and turned
  EXPECT_EQ(direction, 1);  // turned twice by now
  EXPECT_EQ(seen[21], 1);
  EXPECT_EQ(seen[40], 20);
  EXPECT_EQ(seen[41], 20);  // above 20: held and turned again
  EXPECT_EQ(seen[42], 19);
}

TEST(MapMusic, TierFollowsThePlayersProvinceCount) {
  // The cases sit on both sides of each border. Holding all forty provinces goes back to tier 0
  // and does not continue tier 2.
  const std::pair<int, int> cases[] = {{0, 0},  {1, 0},  {19, 0}, {20, 1}, {29, 1},
                                       {30, 2}, {39, 2}, {40, 0}};
  for (auto [provinces, tier] : cases) EXPECT_EQ(MapBgmTier(provinces), tier) << provinces;
}

TEST(AnswerButtons, FourButtonsOfTwentyPixelsOnePixelApart) {
  // Tops advance by 21, the height of 20 plus the gap: 348 + 3 * 21 = 411 for the fourth. The
  // buttons start 6 in from the given corner at 14, 342.
  const platform::Rect expect[] = {
      {20, 348, 114, 368}, {20, 369, 114, 389}, {20, 390, 114, 410}, {20, 411, 114, 431}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(AnswerButtonRect(14, 342, 105, i), expect[i]) << i;
}

TEST(PictureSlide, InFromTheRightEdgeToTheCentreOutPastTheLeftEdge) {
  const std::vector<int> in = SlidePositions(320, 0);
  EXPECT_EQ(in.front(), 640);
  EXPECT_EQ(in.back(), 160);
  // From 640 to 160 is 480 pixels, or 48 steps of ten, and the starting position makes 49.
  EXPECT_EQ(in.size(), 49u);
  // The last step is left out because it may be shorter than ten.
  for (size_t i = 1; i + 1 < in.size(); ++i) EXPECT_EQ(in[i - 1] - in[i], 10);
  // A width whose centre is off the ten-pixel grid stops at the centre.
  EXPECT_EQ(SlidePositions(325, 0).back(), 157);
  // The centre is (640 - 325) / 2 = 157 in whole numbers, so the slide goes from 160 to 157 in a
  // final step of 3.
  EXPECT_EQ(SlidePositions(325, 0).end()[-2], 160);

  const std::vector<int> out = SlidePositions(320, 2);
  EXPECT_EQ(out.front(), 160);
  // The slide ends at minus the picture's width, where its right edge has just left the screen.
  EXPECT_EQ(out.back(), -320);
  EXPECT_EQ(out.size(), 49u);
}

TEST(MonthPermissions, EachMonthResetsItsOwnFlags) {
  struct Case {
    int month;
    bool trade, search, diplomacy, politics, war;
  };
  const Case cases[] = {
      {0, true, false, false, false, false},  {1, false, true, false, false, false},
      {2, false, false, false, false, true},  {3, false, false, true, false, false},
      {4, false, false, false, true, false},  {5, false, false, false, false, true},
      {6, false, false, true, false, false},  {7, false, true, false, false, false},
      {8, false, false, false, false, true},  {9, false, false, true, false, false},
      {10, false, false, false, false, true}, {11, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    CommandState s;
    // The flags start at the opposite of their reset value, so one left alone can be told from one
    // that was reset. Permissions are granted by 1, while the searched, acted and attacked marks
    // are cleared to 0.
    s.TradeAllowed.fill(0);
    s.SearchedThisMonth = 1;
    s.DiplomacyAllowed.fill(0);
    s.PoliticsAllowed.fill(0);
    s.ActedFlags.fill(1);
    s.AttackedThisMonth = 1;
    ResetMonthPermissions(s, c.month);
    for (int slot = 0; slot < kMemberSlots; ++slot) {
      EXPECT_EQ(s.TradeAllowed[slot], c.trade ? 1 : 0) << c.month;
      EXPECT_EQ(s.DiplomacyAllowed[slot], c.diplomacy ? 1 : 0) << c.month;
      EXPECT_EQ(s.PoliticsAllowed[slot], c.politics ? 1 : 0) << c.month;
      // War months clear the members' acted marks and the kingdom's attacked mark together.
      EXPECT_EQ(s.ActedFlags[slot], c.war ? 0 : 1) << c.month;
    }
    EXPECT_EQ(s.SearchedThisMonth, c.search ? 0 : 1) << c.month;
    EXPECT_EQ(s.AttackedThisMonth, c.war ? 0 : 1) << c.month;
  }
}

class MonthEndTest : public WorldTest {};

TEST_F(MonthEndTest, PersonnelMovesComeFromTheLordAndTheStrategist) {
  struct Case {
    const char* what;
    int strategist_slot, strategist;
    int expect;  // with Random(5) = 3
  };
  // Lord 30 지력; a strategist of 45 in slot 9; numbers outside 1..239 make
  // the lord count twice.
  const Case cases[] = {
      {"strategist in slot 9", 9, 100, (30 + 45) / 10 + 3},
      {"no strategist", kNoSlot, 100, (30 + 30) / 10 + 3},
      {"general 0 is no strategist", 9, 0, (30 + 30) / 10 + 3},
  };
  for (const Case& c : cases) {
    // The months given to MonthEndRules count from 1: these two, with the lists in the barrier
    // test, cover 1 to 12 once each. CurrentMonth counts from 0.
    for (int m : {1, 7}) {
      World w = world;
      Kingdom& kk = w.KingdomTable[w.PlayerKingdom];
      kk.strategistSlot = static_cast<int16_t>(c.strategist_slot);
      kk.members[9] = static_cast<int16_t>(c.strategist);
      w.GeneralTable[kk.members[kk.lordSlot]].intelligence = 30;
      w.GeneralTable[100].intelligence = 45;
      w.GeneralTable[0].intelligence = 30;
      World expect = w;
      // This is the one field that may change; comparing whole worlds proves it.
      expect.PersonnelMovesLeft = c.expect;
      {
        ScriptedRandom draws({{5, 3}});
        MonthEndRules(w, m);
      }
      EXPECT_TRUE(SameWorld(w, expect)) << c.what << " month " << m;
    }
  }
}

TEST_F(MonthEndTest, LowBarriersRegainByTheOwnersLord) {
  // A barrier of 50 is high enough to be left alone, so the three provinces lowered below are the
  // ones that take a draw.
  for (int p = 0; p < kProvinceCount; ++p) world.ProvinceTable[p].barrier = 50;
  world.ProvinceTable[2].barrier = 1;
  world.ProvinceOwners[2] = 5;
  const int lord = world.KingdomTable[5].members[world.KingdomTable[5].lordSlot];
  world.GeneralTable[lord].intelligence = 40;
  // The lord's figures give (40 + 35) / 10 = 7, which matches the range drawn for province 2. The
  // gain is the draw plus 2.
  world.GeneralTable[lord].strength = 35;
  world.ProvinceTable[7].barrier = 0;
  world.ProvinceOwners[7] = kNoOwner;
  world.ProvinceTable[9].barrier = -3;
  world.ProvinceOwners[9] = 6;
  const int weak = world.KingdomTable[6].members[world.KingdomTable[6].lordSlot];
  world.GeneralTable[weak].intelligence = 0;
  world.GeneralTable[weak].strength = 0;
  for (int m : {3, 6, 9, 11}) {
    World w = world, expect = world;
    expect.ProvinceTable[2].barrier = 1 + 4 + 2;   // Random(7) = 4
    // A province without an owner has no lord to ask: its range is a fixed 3, and 3 is added to
    // the draw where owned ones add 2.
    expect.ProvinceTable[7].barrier = 0 + 2 + 3;   // Random(3) = 2
    // A lord with zeros would leave an empty range, so 2 is used. The gain starts from the
    // negative barrier, so -3 becomes 0.
    expect.ProvinceTable[9].barrier = -3 + 1 + 2;  // d 0 becomes 2: Random(2) = 1
    {
      ScriptedRandom draws({{7, 4}, {3, 2}, {2, 1}});
      MonthEndRules(w, m);
    }
    EXPECT_TRUE(SameWorld(w, expect)) << m;
  }
  for (int m : {2, 4, 5, 8, 10, 12}) {
    World w = world;
    // The script is empty because the rule is expected to ask for no draw in these months.
    ScriptedRandom none({});
    MonthEndRules(w, m);
    EXPECT_TRUE(SameWorld(w, world)) << m;
  }
}

TEST_F(MonthEndTest, TradePricesMoveAndStayWithinTheirBand) {
  struct Case {
    double before;
    ScriptedDraw draw;
    double after;
  };
  // A factor of 0 is set afresh to a draw below 35 in tenths, so 17 gives 1.7. Otherwise it moves
  // by (draw - 20) / 10: 1.0 with 25 becomes 1.5. Results are held between 0.2 and 2.9, so 0.3
  // with a draw of 0 would reach -1.7 and stops at 0.2.
  const Case cases[] = {
      {0.0, {35, 17}, 1.7}, {0.0, {35, 0}, 0.2},   {1.0, {40, 39}, 2.9},  {1.0, {40, 25}, 1.5},
      {0.3, {40, 0}, 0.2},  {2.8, {40, 30}, 2.9}, {2.5, {40, 24}, 2.9},  {2.5, {40, 23}, 2.8},
  };
  for (const Case& c : cases) {
    World w = world;
    for (double& f : w.TradePriceFactors) f = c.before;
    {
      // One draw is taken for each of the four goods.
      ScriptedRandom draws({c.draw, c.draw, c.draw, c.draw});
      UpdateTradePrices(w);
    }
    for (double f : w.TradePriceFactors) EXPECT_NEAR(f, c.after, 1e-9) << c.before << " " << c.draw.value;
  }
}

TEST_F(MonthEndTest, JanuaryPaysEveryOwnerItsProvincesGoods) {
  world.CurrentMonth = 0;
  for (int p = 0; p < kProvinceCount; ++p) world.ProvinceOwners[p] = kNoOwner;
  world.ProvinceOwners[3] = 4;
  world.ProvinceOwners[8] = 4;
  const int16_t production3[] = {3, 2, 0, 7}, production8[] = {1, 1, 1, 1}, held[] = {10, 20, 30, 990};
  std::memcpy(world.ProvinceTable[3].production, production3, sizeof production3);
  std::memcpy(world.ProvinceTable[8].production, production8, sizeof production8);
  Kingdom& k = world.KingdomTable[4];
  k.currency = 3;
  std::memcpy(k.goods, held, sizeof held);
  World expect = world;
  // At currency 3, a production of 3 pays 5, 2 pays 3 and 1 pays 1, and both provinces add to what
  // is held. The last good starts at 990 and stops at the limit of 999.
  const int16_t goods[] = {10 + 5 + 1, 20 + 3 + 1, 30 + 0 + 1, 999};
  std::memcpy(expect.KingdomTable[4].goods, goods, sizeof goods);
  // The same call ages the whole table: every general loses one health, whether or not his kingdom
  // was paid.
  for (General& g : expect.GeneralTable) g.health = static_cast<int16_t>(g.health - 1);
  // Prices are updated in this call as well, where a draw of 5 gives 5 / 10 = 0.5.
  for (double& f : expect.TradePriceFactors) f = 0.5;
  {
    ScriptedRandom draws({{35, 5}, {35, 5}, {35, 5}, {35, 5}});
    JanuaryIncome(world);
  }
  EXPECT_TRUE(SameWorld(world, expect));

  World february = world;
  // In any month but the first the call is expected to change nothing; February stands for them
  // here.
  february.CurrentMonth = 1;
  World unchanged = february;
  ScriptedRandom none({});
  JanuaryIncome(february);
  EXPECT_TRUE(SameWorld(february, unchanged));
}

TEST_F(MonthEndTest, GeneralTwoTenJoinsOnlyIntoAFreeSlot) {
  world.CurrentMonth = 2;
  world.CurrentYear = 0;
  world.GeneralTable[kStoryGeneral].kingdom = kKingdomOutside;
  Kingdom& k = world.KingdomTable[kStoryKingdom];
  // Filling every slot removes the only thing that lets the general in while the other conditions
  // hold.
  for (int slot = 0; slot < kMemberSlots; ++slot) k.members[slot] = static_cast<int16_t>(100 + slot);

  World full = world;
  EXPECT_FALSE(StoryArrival(full));
  EXPECT_TRUE(SameWorld(full, world)) << "with no free slot he stays where he was";

  // With 6 and 8 both opened, the lower slot is taken and the -1 in slot 8 stays as it is.
  world.KingdomTable[kStoryKingdom].members[6] = kNoGeneral;
  world.KingdomTable[kStoryKingdom].members[8] = -1;
  World expect = world;
  expect.KingdomTable[kStoryKingdom].members[6] = kStoryGeneral;
  expect.GeneralTable[kStoryGeneral].kingdom = kStoryKingdom;
  World free = world;
  EXPECT_TRUE(StoryArrival(free));
  EXPECT_TRUE(SameWorld(free, expect));

  struct Case {
    const char* what;
    void (*bend)(World&);
  };
  const Case refused[] = {
      {"another month", [](World& w) { w.CurrentMonth = 3; }},
      {"another year", [](World& w) { w.CurrentYear = 1; }},
      {"kingdom 15 destroyed", [](World& w) { w.KingdomTable[kStoryKingdom].status = kStatusDestroyed; }},
      {"already a member elsewhere", [](World& w) { w.GeneralTable[kStoryGeneral].kingdom = 4; }},
      {"already in kingdom 15", [](World& w) { w.GeneralTable[kStoryGeneral].kingdom = kStoryKingdom; }},
  };
  // Each case spoils one condition of a world that was accepted above, so the refusal can be laid
  // to that condition.
  for (const Case& c : refused) {
    World w = world;
    c.bend(w);
    // The copy is taken after the case has altered the world, so only changes made by StoryArrival
    // count.
    const World before = w;
    EXPECT_FALSE(StoryArrival(w)) << c.what;
    EXPECT_TRUE(SameWorld(w, before)) << c.what;
  }
}

TEST_F(MonthEndTest, TheMonthIsAnnouncedByALordsRaceFaceOrAMember) {
  Kingdom& k = world.KingdomTable[4];
  for (auto& m : k.members) m = kNoGeneral;
  k.lordSlot = 2;
  k.members[2] = 50;
  k.members[0] = 51;
  k.members[7] = 229;
  k.members[8] = 230;
  world.GeneralTable[50].race = 3;
  int out[kMemberSlots];
  // Candidates come in slot order. The lord in slot 2 is replaced by the general for race 3, 229
  // is accepted, and 230 is left out, as are the empty slots.
  ASSERT_EQ(MonthSpeakerCandidates(world, 4, out), 3);
  EXPECT_EQ(out[0], 51);
  EXPECT_EQ(out[1], RaceGeneral(3));
  EXPECT_EQ(out[2], 229);

  for (auto& m : k.members) m = kNoGeneral;
  k.lordSlot = kNoSlot;
  // Without a lord or members one candidate is still returned, so the caller has a speaker to
  // pick.
  ASSERT_EQ(MonthSpeakerCandidates(world, 4, out), 1);
  EXPECT_EQ(out[0], RaceGeneral(0));
}

TEST_F(MonthEndTest, AnnouncementsSayTheYearInJanuaryAndTheMonthOtherwise) {
  const int speaker = 3;
  // The ending is looked up for the speaker's own phrase row, so the test does not depend on its
  // wording.
  const std::string done = AdvisorPhrase(kAdvisorPolitics, 16, world.GeneralTable[speaker].phraseRow);
  world.CurrentYear = 2;
  world.CurrentMonth = 0;
  // Years are shown from a base of 997, so CurrentYear 2 reads 999. The month below is shown one
  // higher than it is stored.
  EXPECT_EQ(MonthAnnouncement(world, speaker), "999 년이 " + done);
  world.CurrentMonth = 11;
  EXPECT_EQ(MonthAnnouncement(world, speaker), "12 월이 " + done);
  EXPECT_EQ(TurnAnnouncement(world, 5), std::string(world.KingdomTable[5].name) + "의 전략중 입니다");
}

class NewsPiecesTest : public WorldTest {
 protected:
  // The fields are filled by position: the second to seventh are kingdoms 2 and 5, province 7,
  // general 30, goods 2 and the amount 123.
  NewsState news{1, 2, 5, 7, 30, 2, 123, 7};
};

TEST_F(NewsPiecesTest, NamesAreColouredAndPlainWordsWhite) {
  const std::string a = world.KingdomTable[2].name, b = world.KingdomTable[5].name;
  const std::string c = world.ProvinceTable[7].name, d = world.GeneralTable[30].name;
  struct Case {
    int kind;
    std::vector<NewsPiece> line1, line2;
  };
  // Colour belongs to the template and not to the subject: kingdom 5 is green when someone joins
  // it and red when it attacks. A kind with one line leaves the second empty.
  const Case cases[] = {
      {4, {{b, kNewsGreen, 0}, {"에", kNewsWhite, 0}}, {{d, kNewsRed, 0}, {"(이)가 들어왔습니다", kNewsWhite, 0}}},
      {6, {{b, kNewsRed, 0}, {"(이)가", kNewsWhite, 0}}, {{c, kNewsGreen, 0}, {"(을)를 공격했습니다", kNewsWhite, 0}}},
      {8,
       {{"결과,", kNewsWhite, 0}, {b, kNewsRed, 2}, {"(은)는", kNewsWhite, 0}},
       {{a, kNewsRed, 2}, {"에 패배했습니다", kNewsWhite, 0}}},
      {10, {{a, kNewsRed, 0}, {"(은)는 멸망했습니다", kNewsWhite, 0}}, {}},
      {12,
       {{"결과,", kNewsWhite, 0}, {world.KingdomTable[7].name, kNewsGreen, 2}, {"의 군사는", kNewsWhite, 0}},
       {{"성을 차지했습니다", kNewsWhite, 0}}},
      {17,
       {{b, kNewsRed, 2}, {"(이)가 약탈을 하여", kNewsWhite, 0}},
       {{std::string(GoodsNames[2]) + "(을)를 123정도 얻었다고 합니다", kNewsWhite, 0}}},
  };
  for (const Case& c : cases) {
    const NewsItem item = ComposeNewsPieces(world, news, c.kind);
    EXPECT_EQ(item.lines[0], c.line1) << c.kind;
    EXPECT_EQ(item.lines[1], c.line2) << c.kind;
  }
}

TEST_F(NewsPiecesTest, KindsWithoutATemplateShowNothing) {
  for (int kind : {0, 5, 14, 18, 256, 300}) {
    const NewsItem item = ComposeNewsPieces(world, news, kind);
    EXPECT_TRUE(item.lines[0].empty() && item.lines[1].empty()) << kind;
  }
  // Subjects outside the tables read as empty names, never past them.
  const NewsState wild{1, 99, -4, 1000, 5000, 9, 0, 0};
  const NewsItem item = ComposeNewsPieces(world, wild, 17);
  // The piece for the name is still there with empty text, so the rest of the line keeps its
  // place.
  EXPECT_EQ(item.lines[0][0].text, "");
  // Goods differ from names here: number 9 is outside the table and falls back to the first good,
  // not to an empty word.
  EXPECT_EQ(item.lines[1][0].text, std::string(GoodsNames[0]) + "(을)를 0정도 얻었다고 합니다");
}

}  // namespace

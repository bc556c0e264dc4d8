/*
 * Runs the month cycle from its banner through the shuffled turns of the 40 kingdoms to the change
 * of the calendar. Entering the scene starts the month, so a test sets up month, kingdoms and
 * story general before Enter. Some tests then play the month through frames, clicks and the
 * player's menu, while others set the step and turn index by hand and call AdvanceMonthPhase.
 * Scripted draws fix the random numbers where their order or result matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "campaign/front/event_scene.h"
#include "campaign/map/map_rules.h"
#include "campaign/world/queries.h"
#include "campaign_fixture.h"
#include "map_scene_fixture.h"
#include "platform/files.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::MapSceneTest;

constexpr int kPlayer = 0;

// Kingdom 0 has four candidates to announce the month: its lord's race face
// and its three other members.
constexpr int kSpeakers = 4;

// Repeats one scripted draw: a draw out of n that yields value, count times over.
std::vector<ScriptedDraw> Draws(int n, int value, int count) { return std::vector<ScriptedDraw>(count, {n, value}); }

// Joins scripts so that a test can list its draws in the order they are expected.
std::vector<ScriptedDraw> operator+(std::vector<ScriptedDraw> a, const std::vector<ScriptedDraw>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MonthCycleTest : public MapSceneTest {
 protected:
  // Runs the month until the calendar moves on: the player's turn is ended
  // at once, every other wait runs out on the clock. Notes each turn's
  // kingdom in the order the turns came.
  std::vector<int> RunToNextMonth(int max_frames = 5000) {
    std::vector<int> turns;
    const int month = world.CurrentMonth;
    // Starts below the first index so that turn 0 is noted too. A turn lasts several frames, and
    // the comparison keeps it from being noted again.
    int last_index = -1;
    // The frame limit ends a month that is stuck; the callers notice it by the unchanged month.
    for (int i = 0; i < max_frames && world.CurrentMonth == month; ++i) {
      if (map().Cycle.CycleStep == kCycleTurns && map().Cycle.TurnIndex != last_index) {
        EXPECT_LT(map().Cycle.TurnIndex, kKingdomCount);
        last_index = map().Cycle.TurnIndex;
        turns.push_back(map().Cycle.TurnOrder[last_index]);
      }
      if (map().MapMode == kMapCommandMenu) {
        EndTurn();
      } else if (map().MapMode == kMapPages) {
        Click(300, 300);
      } else {
        // 51 ms is just over a turn's wait of 50, so one frame passes one turn. The banner's 3000
        // ms take 59 such frames, 3009 ms in all.
        Frame(51);
      }
    }
    return turns;
  }
};

TEST_F(MonthCycleTest, TheFirstMonthShowsItsBannerAndPaysJanuary) {
  // A copy taken before the scene touches the world. It gets the January income directly, under
  // the same four draws, and must equal the scene's world at the end.
  World paid = world;
  {
    ScriptedRandom draws(Draws(35, 10, 4));
    JanuaryIncome(paid);
  }
  {
    // Enter draws the speaker first and then the four prices. The 2 out of 4 picks the third
    // candidate.
    ScriptedRandom draws(std::vector<ScriptedDraw>{{kSpeakers, 2}} + Draws(35, 10, 4));
    Enter();
  }
  EXPECT_EQ(map().MapMode, kMapMonthRunning);
  EXPECT_EQ(map().Cycle.CycleStep, kCycleBanner);
  EXPECT_EQ(map().Cycle.StepWait, 3000u);
  EXPECT_EQ(map().FaceGeneral, 2);  // the third candidate
  EXPECT_TRUE(map().FacePicture);
  EXPECT_TRUE(map().MonthPicture);
  EXPECT_EQ(map().PageTimerOn, 1);
  EXPECT_EQ(map().HintText, MessageText::Text(MonthAnnouncement(world, 2)));
  // Searching backwards from position 0 can match just at the start, so this tests the prefix.
  EXPECT_EQ(map().HintText.text().rfind("997 년이 ", 0), 0u);
  // Compares the whole world, so entering may change nothing beyond the income.
  EXPECT_TRUE(campaign_test::SameWorld(world, paid));
}

TEST_F(MonthCycleTest, DrawsComeInTheOrderSpeakerPricesEventShuffleTurns) {
  // The first candidate speaks, the prices start at their floor; the
  // month's doctor visits kingdom 1 (one province: always struck), whose
  // members each draw their cure, silently; the shuffle leaves the kingdoms
  // in their numbers' order; the player's menu then picks its greeting.
  int doctored = 0;
  // Counts the members numbered 0 to 219, each of whom takes one draw for the cure. The script's
  // length depends on it.
  for (int16_t g : world.KingdomTable[1].members) doctored += g >= 0 && g < 220;
  ASSERT_GT(doctored, 0);
  // The script holds 48 draws plus one for each doctored member: 5 on entering, 2 for the event,
  // the cures, 40 for the shuffle and 1 for the greeting.
  ScriptedRandom draws(std::vector<ScriptedDraw>{{kSpeakers, 0}} + Draws(35, 0, 4) +
                       std::vector<ScriptedDraw>{{40, 1}, {2, 0}} + Draws(10, 0, doctored) + Draws(40, 0, 40) +
                       std::vector<ScriptedDraw>{{2, 1}});
  Enter();
  // One draw for the speaker and four for the prices; the event and the shuffle wait for the
  // banner to pass.
  EXPECT_EQ(draws.Taken(), 5);
  Frame(3000);
  EXPECT_EQ(map().Cycle.CycleStep, kCycleBanner) << "the banner waits more than 3000 ms";
  Frame(1);
  // Nothing is left over, so this one frame went through event, shuffle and the opening of the
  // player's menu.
  EXPECT_EQ(draws.Left(), 0);
  std::vector<int> order(map().Cycle.TurnOrder.begin(), map().Cycle.TurnOrder.end());
  std::vector<int> identity(kKingdomCount);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(order, identity);
  // The event is picked before the turns; the player's January levy step
  // (no upkeep loss, nobody dead: no draws) gives him his menu.
  EXPECT_EQ(map().Cycle.EventProvince, 1);
  EXPECT_FALSE(map().MonthPicture) << "another kingdom's event shows nothing";
  EXPECT_EQ(map().Cycle.TurnIndex, 0);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  ASSERT_EQ(map().Buttons.ButtonCount, 3);
  EXPECT_EQ(map().Buttons.ButtonCodes[0], 201);
  EXPECT_EQ(map().Buttons.ButtonCodes[2], 251);
  EXPECT_EQ(map().HintText, MessageText::Text("벌써 새해가 되었습니다.\n올해도 우리의 사기는 높기만 합니다"))
      << "the month's second greeting, as drawn";
}

// Plays a full month with one kingdom destroyed beforehand, and checks the turns, the levy and the
// calendar.
TEST_F(MonthCycleTest, EveryKingdomTakesOneTurnAndTheMonthMovesOn) {
  world.KingdomTable[7].status = kStatusDestroyed;
  Enter();
  const std::vector<int> turns = RunToNextMonth();
  // The destroyed kingdom keeps its place in the order, which is why there are 40 turns and not
  // 39.
  ASSERT_EQ(turns.size(), 40u);
  EXPECT_EQ(std::set<int>(turns.begin(), turns.end()).size(), 40u) << "the order is a permutation of 40";
  // Every live computer kingdom's January levy conscripted its recruits,
  // the destroyed one's did not.
  for (int k = 0; k < kKingdomCount; ++k) {
    if (k == kPlayer || k == 7) continue;
    int members = 0;
    for (int16_t g : world.KingdomTable[k].members) members += IsGeneralNumber(g);
    // Recruits are ten times the kingdom's power, capped at 1000 for each member. A power of 400
    // with three members gives min(4000, 3000), that is 3000.
    EXPECT_EQ(GetKingdomSoldiers(world, k), std::min(10 * GetKingdomPower(world, k), 1000 * members)) << k;
  }
  // The comparison needs a new StartWorld, as this world has been through the month's levies.
  EXPECT_EQ(world.GeneralTable[20].soldiers, StartWorld().GeneralTable[20].soldiers);
  EXPECT_EQ(end_questions_, 1) << "the player's turn ended on his yes";
  // Months count from 0, so 1 is February and the banner's text begins with 2.
  EXPECT_EQ(world.CurrentMonth, 1);
  EXPECT_EQ(world.CurrentYear, 0);
  EXPECT_EQ(map().Cycle.CycleStep, kCycleBanner);
  EXPECT_EQ(map().MapMode, kMapMonthRunning);
  EXPECT_EQ(map().HintText.text().rfind("2 월이 ", 0), 0u);
}

TEST_F(MonthCycleTest, ADestroyedKingdomsTurnPassesOnTheNextFrame) {
  Enter();
  map().OnLButtonDown(300, 300);  // past the banner; the turns start
  // Put the destroyed kingdom right after the current turn.
  int& next = map().Cycle.TurnOrder[map().Cycle.TurnIndex + 1];
  // The player's own kingdom is spared, as its destruction would be another case. Kingdom 1 may
  // then stand twice in the order, which does not matter for the one turn watched here.
  const int k = next == kPlayer ? 1 : next;
  next = k;
  world.KingdomTable[k].status = kStatusDestroyed;
  if (map().MapMode == kMapCommandMenu) EndTurn();
  Frame(51);  // the current turn's wait runs out: the destroyed kingdom's turn
  const int index = map().Cycle.TurnIndex;
  ASSERT_EQ(map().Cycle.TurnOrder[index], k);
  EXPECT_EQ(map().Cycle.StepWait, 0u);
  // A wait of 0 passes even on a frame without elapsed time, whereas the banner at exactly 3000 of
  // its 3000 ms still holds.
  Frame(0);  // no time passes
  EXPECT_EQ(map().Cycle.TurnIndex, index + 1);
}

TEST_F(MonthCycleTest, DecemberEndsTheYearAndTheNewYearPaysItsIncome) {
  // Month 11 is December. It is set before Enter, which is where a January would be paid.
  world.CurrentMonth = 11;
  const Kingdom before = world.KingdomTable[kPlayer];
  Enter();
  EXPECT_EQ(std::memcmp(world.KingdomTable[kPlayer].goods, before.goods, sizeof before.goods), 0)
      << "no income in December";
  // The price factors are drawn together with the January income, so in December they are still at
  // zero.
  EXPECT_EQ(world.TradePriceFactors[0], 0.0);
  // Stops as soon as the calendar turns. The new month's start has run by then, so the income is
  // already in.
  RunToNextMonth();
  EXPECT_EQ(world.CurrentMonth, 0);
  EXPECT_EQ(world.CurrentYear, 1);
  // The currency is the index of the good that serves as the kingdom's money.
  EXPECT_GT(world.KingdomTable[kPlayer].goods[before.currency], before.goods[before.currency]);
  for (double f : world.TradePriceFactors) EXPECT_GE(f, 0.2);
  EXPECT_EQ(map().HintText.text().rfind("998 년이 ", 0), 0u);
}

TEST_F(MonthCycleTest, AClickSkipsTheRestOfAnyWait) {
  Enter();
  EXPECT_EQ(map().Cycle.CycleStep, kCycleBanner);
  map().OnLButtonDown(300, 300);
  EXPECT_EQ(map().Cycle.CycleStep, kCycleTurns);
  if (map().MapMode == kMapCommandMenu) EndTurn();
  // A frame without elapsed time: the turn must still be waiting its 50 ms, so that it is the
  // click below that ends it.
  Frame(0);
  ASSERT_EQ(map().MapMode, kMapMonthRunning);
  ASSERT_EQ(map().Cycle.StepWait, 50u);
  const int index = map().Cycle.TurnIndex;
  map().OnLButtonDown(300, 300);
  EXPECT_EQ(map().Cycle.TurnIndex, index + 1);
}

TEST_F(MonthCycleTest, AMonthWithoutItsBannerStillShufflesResetsAndPays) {
  // A bitmap folder without any picture: the map runs with empty pictures.
  const std::string empty = platform::MakeTempFolder("varnholt-nomap-");
  // Set before Enter, so that the scene finds no pictures from the start.
  engine::Media().Data1Bitmap = empty;
  Enter();
  EXPECT_FALSE(map().MonthPicture);
  for (int slot = 0; slot < kMemberSlots; ++slot) EXPECT_EQ(map().Commands.TradeAllowed[slot], 1);
  for (double f : world.TradePriceFactors) EXPECT_GE(f, 0.2) << "January is paid";
  // Without a picture the banner step is passed over, and the turns begin within Enter with no
  // click or wait.
  EXPECT_EQ(map().Cycle.CycleStep, kCycleTurns);
  const std::vector<int> turns = RunToNextMonth();
  EXPECT_EQ(std::set<int>(turns.begin(), turns.end()).size(), 40u);
  EXPECT_EQ(world.CurrentMonth, 1);
  // Removed last, as the scene has used this folder throughout the month. The checks above do not
  // end the test when they fail, so this is still reached.
  platform::RemoveTree(empty);
}

// The end of the month must be recognised by the index being 39 or more, not by equality, or a
// larger index would read past the 40 turns.
TEST_F(MonthCycleTest, AnyTurnIndexAtOrPastTheLastEndsTheMonth) {
  world.GeneralTable[kStoryGeneral].kingdom = 4;  // no spring story
  Enter();
  map().OnLButtonDown(300, 300);
  for (int bad : {39, 45, 1000}) {
    // Read anew in each round, since every round moves the calendar on: 0 to 1, 1 to 2, 2 to 3.
    // The last one ends March, the month of the story, which is why the story general was placed
    // in a kingdom above.
    const int month = world.CurrentMonth;
    map().Cycle.CycleStep = kCycleTurns;
    // The round before has begun a new month, so step and mode are put back to the middle of the
    // turns.
    map().MapMode = kMapMonthRunning;
    map().Cycle.TurnIndex = bad;
    map().AdvanceMonthPhase();
    EXPECT_EQ(world.CurrentMonth, month + 1) << bad;
  }
}

// The story needs March, which is month 2, and its general outside the kingdoms.
TEST_F(MonthCycleTest, TheSpringStoryQueuesAPageAndComesBackToTheMonthsEnd) {
  world.CurrentMonth = 2;
  world.GeneralTable[kStoryGeneral].kingdom = kKingdomOutside;
  Enter();
  map().OnLButtonDown(300, 300);
  // The war month's own pages go by on their timer.
  for (int i = 0; i < 5000 && !(map().MapMode == kMapPages && map().Pages.ContinuationCode == 1501); ++i) {
    if (map().MapMode == kMapPages) {
      Frame(kPageDurationMs + 1);
    } else if (map().MapMode == kMapCommandMenu) {
      EndTurn();
    } else {
      Frame(51);
    }
  }
  ASSERT_EQ(map().MapMode, kMapPages);
  EXPECT_EQ(world.CurrentMonth, 2) << "the month ends after the page";
  EXPECT_EQ(world.GeneralTable[kStoryGeneral].kingdom, kStoryKingdom);
  EXPECT_EQ(map().Pages.ContinuationCode, 1501);
  EXPECT_EQ(map().HintText, MessageText::News(4));
  EXPECT_EQ(map().FaceGeneral, kStoryGeneral);
  // A click on the story's one page runs code 1501, which ends March and starts the next month.
  map().OnLButtonDown(300, 300);
  EXPECT_EQ(world.CurrentMonth, 3);
  EXPECT_EQ(map().MapMode, kMapMonthRunning);
}

TEST_F(MonthCycleTest, AsKingdomFifteenAnUnreadableStoryEventIsSkipped) {
  world.CurrentMonth = 2;
  world.PlayerKingdom = kStoryKingdom;
  world.GeneralTable[kStoryGeneral].kingdom = kKingdomOutside;
  Enter();
  // Changed after Enter, so the map has its pictures and just the event fails to load.
  engine::Media().Data1Bitmap = platform::ProgramFolder() + "no-such-folder\\";
  map().Cycle.CycleStep = kCycleTurns;
  // Standing on the last turn, the next advance goes straight to the end of the month and thus to
  // the story.
  map().Cycle.TurnIndex = kKingdomCount - 1;
  map().AdvanceMonthPhase();
  EXPECT_EQ(map().Cycle.StoryEventShown, 0);
  EXPECT_EQ(engine::SceneManager::Instance().Current(), nullptr) << "no event scene stays";
  EXPECT_EQ(world.CurrentMonth, 3) << "an event that cannot be entered is skipped";
}

// The counterpart of the skipped event: here the pictures can be read, so the scene opens, the
// flag stays set and the calendar waits at month 2.
TEST_F(MonthCycleTest, AsKingdomFifteenTheStoryIsAnEventSceneOverTheMap) {
  world.CurrentMonth = 2;
  world.PlayerKingdom = kStoryKingdom;
  world.GeneralTable[kStoryGeneral].kingdom = kKingdomOutside;
  Enter();
  map().Cycle.CycleStep = kCycleTurns;
  map().Cycle.TurnIndex = kKingdomCount - 1;
  map().AdvanceMonthPhase();
  EXPECT_EQ(map().Cycle.StoryEventShown, 1);
  EXPECT_NE(dynamic_cast<campaign::EventScene*>(engine::SceneManager::Instance().Current()), nullptr);
  EXPECT_EQ(world.CurrentMonth, 2) << "the month ends after the event";
}

}  // namespace

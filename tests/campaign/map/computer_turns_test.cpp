/*
 * Plays computer kingdoms' turns on a live map scene and checks the pages, answer buttons and
 * world changes they leave. The tests enter the scene first, then usually place the month cycle on
 * a kingdom's turn and call the turn routine directly. A routine with something to show leaves
 * pages with a continuation code, and NextMessage carries that code out: it opens a panel, ends
 * the game or lets the month run on. One test runs the whole month cycle instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "campaign/map/map_media.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign/world/queries.h"
#include "campaign/front/ending_movie_scene.h"
#include "map_scene_fixture.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::MapSceneTest;

class ComputerTurnsTest : public MapSceneTest {
 protected:
  // Sets only the position of the cycle; the test must still call the turn routine itself.
  void TurnOf(int k) {
    map().Cycle.CycleStep = kCycleTurns;
    map().Cycle.TurnIndex = 3;
    map().Cycle.TurnOrder[3] = k;
  }
  // Runs the month cycle until the calendar has moved on by `months`, ending
  // the player's turns at once and letting every page go.
  void RunMonths(int months) {
    // Year and month are joined into one count, so a span may cross New Year: year 0, month 11
    // plus 2 gives 13, which is year 1, month 1.
    const int target = world.CurrentYear * 12 + world.CurrentMonth + months;
    // The bound keeps a stalled cycle from hanging the run. The loop then ends short without an
    // error, so a caller has to check the date it reached.
    for (int i = 0; i < 200000 && world.CurrentYear * 12 + world.CurrentMonth < target; ++i) {
      if (map().MapMode == kMapCommandMenu) {
        EndTurn();
      } else if (map().MapMode == kMapPages) {
        map().NextMessage();
      } else {
        map().AdvanceMonthPhase();
      }
    }
  }
};

TEST_F(ComputerTurnsTest, ThePlayersLordDyingAtTheLevyEndsTheGame) {
  Enter();
  world.GeneralTable[LordOf(world, 0)].health = 0;
  TurnOf(0);
  map().ComputerLevyTurn(0);
  ASSERT_EQ(map().MapMode, kMapPages);
  // A computer kingdom's death page carries the same 1302 further down, yet goes on to
  // conscription; the code alone does not decide what follows.
  EXPECT_EQ(map().Pages.ContinuationCode, 1302);
  map().NextMessage();
  auto* ending = dynamic_cast<EndingMovieScene*>(engine::SceneManager::Instance().Current());
  ASSERT_NE(ending, nullptr) << "no command menu for a destroyed kingdom";
  EXPECT_EQ(ending->Won, 0) << "the game-over movie";
}

TEST_F(ComputerTurnsTest, EveryKingdomsUpkeepLossIsFlagged) {
  Enter();
  // More soldiers than the kingdom's power supports, in a kingdom numbered
  // above the ten member slots: the flags are a kingdom each.
  const int k = 15;
  const int lord = LordOf(world, k);
  // The cap can cancel the surplus: at power 100 the lord would get 1000, which is no more than
  // ten times 100. The assertion below therefore confirms that the kingdom is really over its
  // limit.
  world.GeneralTable[lord].soldiers = static_cast<int16_t>(std::min(10 * GetKingdomPower(world, k) + 50, 1000));
  ASSERT_GT(GetKingdomSoldiers(world, k), 10 * GetKingdomPower(world, k));
  TurnOf(k);
  map().ComputerLevyTurn(k);
  EXPECT_EQ(map().Commands.UpkeepLossFlags[k], 1);
  // With the check above, a count of one proves that no other kingdom's flag was set.
  EXPECT_EQ(std::count(map().Commands.UpkeepLossFlags.begin(), map().Commands.UpkeepLossFlags.end(), 1), 1);
}

TEST_F(ComputerTurnsTest, AComputerKingdomsDeathPageGoesOnToItsConscription) {
  Enter();
  world.GeneralTable[26].health = 0;  // kingdom 9's third member
  TurnOf(9);
  map().ComputerLevyTurn(9);
  ASSERT_EQ(map().MapMode, kMapPages);
  EXPECT_EQ(map().Pages.ContinuationCode, 1302);
  EXPECT_EQ(map().Pages.PageSounds[0], map().Sounds.ExtraSoundSlot);
  EXPECT_TRUE(map().Pages.PagePictures[0]) << "the event picture";
  // With these generals emptied while the page still waits, the soldiers counted afterwards come
  // from the conscription that NextMessage resumes.
  for (int g : {25, 27, 28}) world.GeneralTable[g].soldiers = 0;
  map().NextMessage();
  EXPECT_EQ(map().MapMode, kMapMonthRunning);
  EXPECT_EQ(GetKingdomSoldiers(world, 9), std::min(10 * GetKingdomPower(world, 9), 3000));
}

TEST_F(ComputerTurnsTest, ComputerKingdomsTakeProvincesWithinAYear) {
  Enter();
  RunMonths(12);
  int changed = 0;
  // The draws are not scripted here, so the test counts provinces whose owner differs from the
  // starting world and does not say which.
  for (int p = 0; p < kProvinceCount; ++p) changed += world.ProvinceOwners[p] != StartWorld().ProvinceOwners[p];
  EXPECT_GT(changed, 0);
  EXPECT_EQ(world.CurrentYear, 1);
}

TEST_F(ComputerTurnsTest, AnAllianceProposalIsAnsweredOnThePanel) {
  Enter();
  world.GeneralTable[4].personality = 5;  // kingdom 1's lord
  TurnOf(1);
  {
    // Kingdom 0 is stronger: a candidate without a draw; kingdom 2 is not;
    // kingdom 3 is an ally already.
    ScriptedRandom draws({{4, 0}, {44, 5}, {1, 0}, {11, 10}, {44, 0}});
    map().ComputerDiplomacyTurn(1);
  }
  ASSERT_EQ(map().MapMode, kMapPages);
  EXPECT_EQ(map().Pages.ContinuationCode, 421);
  map().NextMessage();
  ASSERT_EQ(map().MapMode, kMapCommandMenu);
  ASSERT_EQ(map().Buttons.ButtonCount, 2);
  EXPECT_EQ(map().Buttons.ButtonCodes[0], 1201);
  EXPECT_EQ(map().Buttons.ButtonCodes[1], 1202);
  EXPECT_EQ(map().FaceGeneral, map().Commands.Envoy);
  EXPECT_EQ(map().HintText, MessageText::News(15)) << "the window asks whether to ally";
  EXPECT_EQ(map().News.NewsKingdomB, 1) << "with the proposing kingdom";
  map().DispatchMapCommand(1201);
  // A relation is stored once on each side, so accepting has to write both entries.
  EXPECT_EQ(world.KingdomTable[0].relations[1], kRelationAlly);
  EXPECT_EQ(world.KingdomTable[1].relations[0], kRelationAlly);
  ASSERT_EQ(map().MapMode, kMapPages);
  EXPECT_EQ(map().Pages.ContinuationCode, 1201);
  EXPECT_EQ(map().HintText, MessageText::News(2));
  map().NextMessage();
  EXPECT_EQ(map().MapMode, kMapMonthRunning);
}

TEST_F(ComputerTurnsTest, ADeclinedVassalageLetsTheMonthRunOn) {
  Enter();
  TurnOf(2);
  // The envoy and its target are set by hand because the panel is opened directly, without the
  // diplomacy turn before it.
  map().Commands.Envoy = 6;
  map().Commands.EnvoyTarget = 2;
  map().VassalAnswerButtons();
  ASSERT_EQ(map().Buttons.ButtonCount, 2);
  EXPECT_EQ(map().HintText, MessageText::News(16)) << "the window asks whether to serve";
  EXPECT_EQ(map().News.NewsKingdomB, 2);
  // The second button refuses. Unlike the accepted alliance above, this leaves no page to dismiss:
  // the month runs at once.
  map().DispatchMapCommand(map().Buttons.ButtonCodes[1]);
  EXPECT_EQ(world.KingdomTable[0].status, kStatusIndependent);
  EXPECT_EQ(map().MapMode, kMapMonthRunning);
  EXPECT_EQ(map().Buttons.ButtonCount, 0);
}

}  // namespace

namespace {

namespace mm = campaign::map_media;

// The attacked province's owner mark and news mark loop through their four
// frames; an attack on no province marks nothing.
TEST_F(ComputerTurnsTest, AnAttackedProvincesTwoMarksRunLooping) {
  Enter();
  ASSERT_TRUE(map().OwnerMarkSheet && map().NewsMarkSheet);
  const int p = 7;
  map().MarkAttackedProvince(p);
  EXPECT_EQ(map().News.NewsProvince, p);
  for (const engine::SpriteSheet* sheet : {map().OwnerMarkSheet.get(), map().NewsMarkSheet.get()}) {
    const engine::SpriteObject& mark = sheet->Objects[p];
    EXPECT_EQ(mark.State, 2) << "running";
    EXPECT_EQ(mark.Loop, 1);
    ASSERT_EQ(mark.PatternCount, 4);
    EXPECT_EQ(mark.Pattern[0], sheet == map().NewsMarkSheet.get() ? 0 : mm::kOwnerHoverFrames[0]);
    EXPECT_EQ(mark.Pattern[3], sheet == map().NewsMarkSheet.get() ? 3 : mm::kOwnerHoverFrames[3]);
  }
  // Object 8 is copied by value and later compared byte for byte, so a stray write from either
  // rejected number would show.
  const engine::SpriteObject other = map().OwnerMarkSheet->Objects[8];
  map().MarkAttackedProvince(-1);
  map().MarkAttackedProvince(kProvinceCount);
  EXPECT_EQ(map().News.NewsProvince, p);
  EXPECT_EQ(std::memcmp(&map().OwnerMarkSheet->Objects[8], &other, sizeof other), 0);
}

}  // namespace

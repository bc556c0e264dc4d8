/*
 * Checks the barrier and investment commands twice, as plain rules on a world and as a player's
 * path through the map scene. The rule tests build the expected world by running the shared roll
 * and growth on a copy with the same scripted draws, then compare the whole of both worlds. The
 * scene tests go from command 231 or 232 to a general, a province, a confirmation and a result
 * page. The general's click is queued before the dispatch, while the province is set directly and
 * confirmed through SelectionChoice. Money and the general's right for the month are spent at the
 * confirmation and not earlier.
 */
#include "campaign/commands/politics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/texts/world_texts.h"
#include "campaign/windows/general_select_window.h"
#include "campaign/world/growth.h"
#include "campaign/world/kingdom_rolls.h"
#include "campaign_fixture.h"
#include "engine/ui/dialog_skin.h"
#include "map/map_scene_fixture.h"
#include "platform/keys.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::SameWorld;
using campaign_test::WorldTest;
using platform::MessageKind;

// The draws of one barrier or investment roll and of the growth hook after
// it, for a player kingdom on the beginner's level: the roll's Random(5),
// then the hook's three chances.
std::vector<ScriptedDraw> RollAndGrowth(int roll, int growth) {
  // One roll and then twice the hook's three chances, as the officer grows two times. The order
  // must match the order in which the code draws.
  return {{5, roll}, {3, growth}, {2, growth}, {2, growth}, {3, growth}, {2, growth}, {2, growth}};
}

class PoliticsRulesTest : public WorldTest {
 protected:
  static constexpr int kKingdom = 0;
  int Officer() const { return world.KingdomTable[kKingdom].members[0]; }
  // The lowest-numbered province of the kingdom, or -1 when it has none.
  int Province() const {
    for (int p = 0; p < kProvinceCount; ++p)
      if (world.ProvinceOwners[p] == kKingdom) return p;
    return -1;
  }
  // Takes the world as an argument because the payment is also made in the expected copy. The
  // reference lets callers set the amount, and currency is the index of the good that this kingdom
  // pays with.
  int16_t& Currency(World& w) {
    Kingdom& k = w.KingdomTable[kKingdom];
    return k.goods[k.currency];
  }
};

// The roll and the first growth are the shared rule's; here come the payment,
// the rise and the second growth.
TEST_F(PoliticsRulesTest, EachCommandPaysRaisesAndGrowsTheOfficerTwice) {
  // Pairs the command under test with the shared roll it has to agree with. The capped mark says
  // whether the rise is cut at the power limit.
  struct Case {
    const char* what;
    int cost;
    int start_power;
    int (*raise)(World&, int, int, int);
    int (*roll)(World&, int, int, int);
    bool capped;
  };
  const Case cases[] = {
      {"barrier", kBarrierCost, 100, RaiseBarrier, BarrierAmount, false},
      {"investment", kInvestCost, 100, RaiseInvestment, InvestAmount, true},
      {"investment near the cap", kInvestCost, 198, RaiseInvestment, InvestAmount, true},
  };
  const World start = world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the same world, so an earlier payment or growth does not carry over.
    world = start;
    world.DifficultyFlag = 0;
    Currency(world) = static_cast<int16_t>(c.cost);  // exactly enough
    const int p = Province(), g = Officer();
    world.ProvinceTable[p].power = static_cast<int16_t>(c.start_power);
    world.ProvinceTable[p].barrier = 30;
    // Copied after the setup and before any draw, so both worlds enter the two scripted blocks
    // alike.
    World expect = world;
    int amount = 0;
    {
      ScriptedRandom draws(RollAndGrowth(4, 1));
      // The roll also applies the first growth to the copy, and the hook below adds the second.
      // Together they use up the seven draws in order: one, three and three.
      amount = c.roll(expect, kKingdom, g, p);
      GrowthOnDomestic(expect, g, kKingdom);
    }
    // The kingdom held exactly the cost, so nothing is left.
    Currency(expect) = 0;
    int gain = amount;
    if (c.capped) {
      // The gain is what fits under the limit of 200. From 198 a roll of 5 would reach 203, is cut
      // to 200 and counts as 2; from 100 the same roll counts in full.
      gain = std::min(c.start_power + amount, kPowerLimit) - c.start_power;
      expect.ProvinceTable[p].power = static_cast<int16_t>(c.start_power + gain);
    } else {
      expect.ProvinceTable[p].barrier = static_cast<int16_t>(30 + amount);
    }
    int result = 0;
    {
      ScriptedRandom draws(RollAndGrowth(4, 1));
      result = c.raise(world, kKingdom, g, p);
    }
    // The command returns the rise that took effect, not the amount rolled.
    EXPECT_EQ(result, gain);
    EXPECT_TRUE(SameWorld(world, expect));
    EXPECT_EQ(world.GrowthCounters[g][1] - start.GrowthCounters[g][1], 2)  // c1 feeds 지력
        << "the hook ran twice";
  }
  // After the loop the world is still that of the last case, the one that starts near the cap.
  EXPECT_LE(world.ProvinceTable[Province()].power, kPowerLimit);
}

TEST_F(PoliticsRulesTest, TheBarrierHasNoUpperLimit) {
  const int p = Province();
  // Far above the power limit, yet with room for 767 more before a 16-bit value overflows.
  world.ProvinceTable[p].barrier = 32000;
  Currency(world) = 999;
  // Even the lowest roll, 0 from Random(5), must raise the barrier.
  ScriptedRandom draws(RollAndGrowth(0, 0));
  const int d = RaiseBarrier(world, kKingdom, Officer(), p);
  EXPECT_GT(d, 0);
  EXPECT_EQ(world.ProvinceTable[p].barrier, 32000 + d);
}

TEST_F(PoliticsRulesTest, PayingNeedsTheWholeCostInTheCurrencyGood) {
  struct Case {
    int holding, cost, can;
  };
  // One short of the price fails and the exact price passes: 49 of 50 gives 0, 50 of 50 gives 1.
  for (const Case& c : {Case{49, 50, 0}, Case{50, 50, 1}, Case{9, 10, 0}, Case{10, 10, 1}, Case{999, 50, 1}}) {
    Currency(world) = static_cast<int16_t>(c.holding);
    EXPECT_EQ(CanPay(world, kKingdom, c.cost), c.can) << c.holding << " of " << c.cost;
  }
  // Kingdom number 45 gets 0 even for a price of 10.
  EXPECT_EQ(CanPay(world, 40 + 5, 10), 0);
}

// The commands on the map in a politics month, from the menu's button to the
// page that tells the result.
class PoliticsSceneTest : public campaign_test::MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    engine::LoadDialogSkin();
    // Month and level are set before the scene is entered, so the menu is built for a politics
    // month.
    world.CurrentMonth = 4;
    world.DifficultyFlag = 0;
    Enter();
    map().EnterCommandMode(0);
    map().Commands.PoliticsAllowed.fill(1);
  }
  void TearDown() override {
    engine::FreeDialogSkin();
    MapSceneTest::TearDown();
  }
  void Queue(MessageKind kind, int x = 0, int y = 0, uint32_t value = 0) { sys().QueueInput({kind, 0, x, y, value}); }
  void QueueCard(int slot) {
    // The list stands centred; its cards are placed in its own coordinates.
    const platform::Rect r = GeneralCardRect(slot);
    const int x = (640 - 453) / 2 + 64 + (r.left + r.right) / 2, y = (480 - 292) / 2 - 32 + (r.top + r.bottom) / 2;
    Queue(MessageKind::kMouseMove, x, y);
    Queue(MessageKind::kLButtonDown, x, y);
    Queue(MessageKind::kLButtonUp, x, y);
  }
  void QueueEscape() { Queue(MessageKind::kKeyDown, 0, 0, platform::keys::kEscape); }
  int16_t& Currency() {
    Kingdom& k = world.KingdomTable[0];
    return k.goods[k.currency];
  }
  int FirstProvince() const {
    for (int p = 0; p < kProvinceCount; ++p)
      if (world.ProvinceOwners[p] == 0) return p;
    return -1;
  }
  // The phrase follows the speaker's own row, so comparing it also tests who speaks.
  std::string Politics(int entry, int g) const {
    return AdvisorPhrase(kAdvisorPolitics, entry, world.GeneralTable[g].phraseRow);
  }
  // Runs the command to its province selection with the general of slot 0.
  void ChooseOfficer(int code) {
    // The click has to wait in the queue already, because the list of generals runs inside the
    // dispatch.
    QueueCard(0);
    map().DispatchMapCommand(code);
  }
};

TEST_F(PoliticsSceneTest, WithoutTheCostTheAdvisorSaysSoAndTheMenuReturns) {
  struct Case {
    int code, holding, phrase;
    bool advisor;  // the advisor speaks, else whoever stands beside the menu
  };
  // Each holding is one short of its price, 49 for a barrier of 50 and 9 for an investment of 10.
  for (const Case& c : {Case{231, 49, 6, true}, Case{232, 9, 8, false}}) {
    SCOPED_TRACE(c.code);
    Currency() = static_cast<int16_t>(c.holding);
    // A leftover value, so that the -1 below shows that the refusal clears it.
    map().Commands.PoliticsGeneral = 3;
    // Read before the dispatch, since the command may change the face beside the menu.
    const int speaker = c.advisor ? map().AdvisorGeneral : map().FaceGeneral;
    const World before = world;
    map().DispatchMapCommand(c.code);
    EXPECT_EQ(map().MapMode, kMapPages);
    EXPECT_EQ(map().Pages.PageCount, 1);
    EXPECT_EQ(map().Pages.PageFaces[0], speaker);
    EXPECT_EQ(map().Pages.PageTexts[0], MessageText::Text(Politics(c.phrase, speaker)));
    EXPECT_FALSE(map().Pages.PagePictures[0]);
    EXPECT_EQ(map().Pages.ContinuationCode, c.code);
    EXPECT_EQ(map().Commands.PoliticsGeneral, -1);
    Click(300, 300);
    EXPECT_EQ(map().MapMode, kMapCommandMenu) << "back to the menu, not the selection";
    EXPECT_TRUE(SameWorld(world, before));
  }
}

TEST_F(PoliticsSceneTest, TheBarrierRunsWithExactlyFiftyAndLeavesNothing) {
  Currency() = kBarrierCost;
  const int officer = world.KingdomTable[0].members[0];
  const int p = FirstProvince();
  ChooseOfficer(231);
  EXPECT_EQ(map().MapMode, kMapSelection);
  EXPECT_EQ(map().Selection.SelectCode, 231);
  EXPECT_EQ(map().Commands.PoliticsGeneral, officer);
  EXPECT_EQ(map().Commands.PoliticsSlot, 0);
  EXPECT_EQ(map().Selection.SelectedProvince, p) << "the player's first province is preselected";

  // Another kingdom's province is refused and the selection goes on.
  map().Selection.SelectedProvince = p == 1 ? 2 : 1;
  // 0 means that the selection stays open, and 1 that it has ended. A province of another kingdom
  // gives 0, so the player can pick again at once.
  EXPECT_EQ(map().SelectionChoice(231), 0);
  map().Selection.SelectedProvince = p;
  ASSERT_EQ(map().SelectionChoice(231), 1);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  EXPECT_EQ(map().FaceGeneral, officer);
  EXPECT_EQ(map().HintText, MessageText::Text(Politics(5, officer)));
  ASSERT_EQ(map().Buttons.ButtonCount, 2);
  EXPECT_EQ(map().Buttons.ButtonTexts[0], "실행");
  // 511 carries the command out and 512 cancels it. Nothing has been paid up to this point.
  EXPECT_EQ(map().Buttons.ButtonCodes[0], 511);
  EXPECT_EQ(map().Buttons.ButtonCodes[1], 512);

  const int barrier = world.ProvinceTable[p].barrier;
  map().DispatchMapCommand(511);
  EXPECT_EQ(Currency(), 0);
  // The draws are not scripted here, so the rise is measured from the world and the page must tell
  // that same number.
  const int d = world.ProvinceTable[p].barrier - barrier;
  EXPECT_GE(d, 1);
  // Just the acting slot loses its right; slot 1 may still act this month.
  EXPECT_EQ(map().Commands.PoliticsAllowed[0], 0);
  EXPECT_EQ(map().Commands.PoliticsAllowed[1], 1);
  ASSERT_EQ(map().MapMode, kMapPages);
  EXPECT_EQ(map().Pages.PageFaces[0], officer);
  EXPECT_EQ(map().Pages.PageTexts[0].text(), std::string(world.ProvinceTable[p].name) + "의 결계가\n" +
                                                 std::to_string(d) + " 증강" + Politics(19, officer));
  EXPECT_TRUE(map().Pages.PagePictures[0]) << "the barrier's command picture";
  Click(300, 300);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  // Leaving the page must also take its picture off the screen.
  EXPECT_FALSE(map().Pages.ShownPicture);
}

TEST_F(PoliticsSceneTest, AnInvestmentStopsAtTwoHundredAndTellsTheRealRise) {
  Currency() = kInvestCost;
  const int officer = world.KingdomTable[0].members[0];
  const int p = FirstProvince();
  // Two below the limit, so any roll of 2 or more is cut to a rise of 2, which is what the page
  // must tell.
  world.ProvinceTable[p].power = 198;
  ChooseOfficer(232);
  ASSERT_EQ(map().SelectionChoice(232), 1);
  EXPECT_EQ(map().HintText, MessageText::Text(Politics(10, officer)));
  EXPECT_EQ(map().Buttons.ButtonCodes[0], 513);
  map().DispatchMapCommand(513);
  EXPECT_EQ(world.ProvinceTable[p].power, 200);
  EXPECT_EQ(Currency(), 0);
  EXPECT_EQ(map().Pages.PageTexts[0].text(),
            std::string(world.ProvinceTable[p].name) + "의 국력이\n2 상승" + Politics(19, officer));
  Click(300, 300);

  // At 200 the province is refused with a page, and the menu comes back.
  Currency() = kInvestCost;
  // The first investment spent the right of slot 0. Without this refill its card would ignore the
  // next click.
  map().Commands.PoliticsAllowed.fill(1);
  ChooseOfficer(232);
  const World before = world;
  // A province already at the limit ends the selection with 1 and a page, unlike a foreign
  // province, which leaves it open. Nothing is paid for the refusal.
  ASSERT_EQ(map().SelectionChoice(232), 1);
  EXPECT_EQ(map().Pages.PageTexts[0], MessageText::Text("더이상의 국력증강은 무리" + Politics(17, officer)));
  EXPECT_EQ(map().Pages.ContinuationCode, 232);
  EXPECT_EQ(map().Commands.PoliticsGeneral, -1);
  Click(300, 300);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  EXPECT_TRUE(SameWorld(world, before));
}

TEST_F(PoliticsSceneTest, ACancelledChoiceOrConfirmationCostsNothing) {
  Currency() = 500;
  const World before = world;
  // The general list closed with Esc: back to the menu.
  QueueEscape();
  map().DispatchMapCommand(231);
  // The list was closed before a general was chosen, so the selection on the map never began.
  EXPECT_EQ(Calls("BeginMapSelect"), 0);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  // The confirmation cancelled.
  for (int code : {231, 232}) {
    ChooseOfficer(code);
    map().Selection.SelectedProvince = FirstProvince();
    ASSERT_EQ(map().SelectionChoice(code), 1);
    // The second button is the cancelling one for both commands.
    map().DispatchMapCommand(map().Buttons.ButtonCodes[1]);
    EXPECT_EQ(map().MapMode, kMapCommandMenu) << code;
    // The right is still there after a cancel, which also lets the second pass of the loop choose
    // the same general.
    EXPECT_EQ(map().Commands.PoliticsAllowed[0], 1) << code;
  }
  EXPECT_TRUE(SameWorld(world, before));
}

TEST_F(PoliticsSceneTest, AGeneralWhoActedThisMonthCannotBeChosenAgain) {
  Currency() = 500;
  map().Commands.PoliticsAllowed[0] = 0;
  QueueCard(0);  // disabled: the press is ignored
  // The ignored click leaves the list open, so Escape is needed to close it and let the command
  // return.
  QueueEscape();
  map().DispatchMapCommand(232);
  EXPECT_EQ(Calls("BeginMapSelect"), 0);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
}

TEST_F(PoliticsSceneTest, ACodeNoSelectionEndsInReturnsToTheMenu) {
  for (int code : {0, 999, -1, 613}) {
    // Set again on each pass, because the pass before it ended in the menu.
    map().MapMode = kMapSelection;
    const size_t from = map().StandInCalls().size();
    EXPECT_EQ(map().SelectionChoice(code), 1);
    EXPECT_EQ(map().MapMode, kMapCommandMenu) << code;
    EXPECT_EQ(map().StandInCalls().size(), from) << code;
  }
}

}  // namespace

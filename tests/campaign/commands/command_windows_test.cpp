// The windows of the player's commands on the headless backend: the troop
// window's held buttons on the fake clock, the trade and goods windows and
// the role and duty swap lists.
#include <gtest/gtest.h>

#include <string>

#include "../map/map_scene_fixture.h"
#include "campaign/commands/troop_rules.h"
#include "campaign/windows/duty_swap_window.h"
#include "campaign/windows/goods_list.h"
#include "campaign/windows/goods_select_window.h"
#include "campaign/windows/role_window.h"
#include "campaign/windows/trade_window.h"
#include "campaign/windows/troop_window.h"
#include "campaign/world/queries.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/list_box.h"
#include "platform/keys.h"

namespace {

using namespace campaign;
using platform::MessageKind;

// Opens the command windows on the fixture's world and works them in two ways: by calling the
// handlers directly, where the clock has to be moved between steps, or by queuing input and
// letting RunModal read it.
class CommandWindowTest : public campaign_test::MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    engine::LoadDialogSkin();
    engine::InitDisplay();
    sys().Advance(1000);  // presses time their steps from the clock
  }
  void TearDown() override {
    // The skin loaded in SetUp is freed before the base takes down what lies beneath it.
    engine::FreeDialogSkin();
    MapSceneTest::TearDown();
  }
  void Queue(MessageKind kind, int x = 0, int y = 0, uint32_t value = 0) { sys().QueueInput({kind, 0, x, y, value}); }
  // The whole click is queued ahead, because RunModal doesn't return to the test until the window
  // ends.
  void QueueClick(int x, int y) {
    Queue(MessageKind::kMouseMove, x, y);
    Queue(MessageKind::kLButtonDown, x, y);
    Queue(MessageKind::kLButtonUp, x, y);
  }
  void QueueEscape() { Queue(MessageKind::kKeyDown, 0, 0, platform::keys::kEscape); }
  // Where row i of a window's list lies on the screen.
  platform::Point ListRow(engine::WindowBase& w, int id, int i) {
    // The cast isn't checked, so id has to name a list box of this window. The row's rectangle is
    // relative to the window, hence the window's position is added to its middle.
    auto* list = static_cast<engine::ListBox*>(w.FindControl(id));
    const platform::Rect r = list->RowRect(i);
    return {w.X() + (r.left + r.right) / 2, w.Y() + (r.top + r.bottom) / 2};
  }
  platform::Point Middle(engine::WindowBase& w, const platform::Rect& r) {
    return {w.X() + (r.left + r.right) / 2, w.Y() + (r.top + r.bottom) / 2};
  }
  int SoldiersOf(int g) const { return world.GeneralTable[g].soldiers; }
};

TEST_F(CommandWindowTest, HoldingTheLeftButtonStepsAtOnceThenAfter500MsThenEvery80) {
  const int g = world.KingdomTable[0].members[1];
  world.GeneralTable[g].soldiers = 100;
  TroopWindow w(world);
  ASSERT_EQ(w.OpenTroopWindow(0), 1);
  // Leaves room for 1000 more soldiers, so that the kingdom's maximum doesn't cut the steps short.
  w.Maximum = GetKingdomSoldiers(world, 0) + 1000;
  // The press is aimed by these rectangles, and an empty one would give it nothing to hit.
  ASSERT_FALSE(w.NumberRects[1].Empty()) << "the rows were drawn";
  const platform::Point at = Middle(w, w.NumberRects[1]);
  w.OnLButtonDown(at.x, at.y);
  EXPECT_EQ(w.Selected, 1);
  EXPECT_EQ(SoldiersOf(g), 110) << "the first step comes with the press";
  struct Step {
    uint32_t ms;
    int soldiers;
  };
  // The times add up: nothing happens 499 ms after the press, the first repeat comes at 500,
  // nothing at 579, and then one step each at 580 and 660. Five checks thus go 110, 120, 120, 130,
  // 140.
  for (const Step& s : {Step{499, 110}, Step{1, 120}, Step{79, 120}, Step{1, 130}, Step{80, 140}}) {
    sys().Advance(s.ms);
    w.OnFrame();
    EXPECT_EQ(SoldiersOf(g), s.soldiers) << "after " << s.ms << " more ms";
  }
  w.OnLButtonUp(at.x, at.y);
  // Half a second would be enough for further steps if the button still counted as held.
  sys().Advance(500);
  w.OnFrame();
  EXPECT_EQ(SoldiersOf(g), 140) << "released";
  w.Destroy();
}

TEST_F(CommandWindowTest, CtrlStepsByOneAndTheRightButtonLowers) {
  const int g = world.KingdomTable[0].members[0];
  world.GeneralTable[g].soldiers = 7;
  TroopWindow w(world);
  ASSERT_EQ(w.OpenTroopWindow(0), 1);
  w.Maximum = GetKingdomSoldiers(world, 0) + 1000;
  const platform::Point at = Middle(w, w.NumberRects[0]);
  // Ctrl is set as a key state and not sent as a message. With it down, 7 goes to 8 and back to 7;
  // once it is up, the step of 10 takes 7 to 0.
  sys().SetKeyState(platform::keys::kControl, true);
  w.OnLButtonDown(at.x, at.y);
  w.OnLButtonUp(at.x, at.y);
  EXPECT_EQ(SoldiersOf(g), 8);
  w.OnRButtonDown(at.x, at.y);
  w.OnRButtonUp(at.x, at.y);
  EXPECT_EQ(SoldiersOf(g), 7);
  sys().SetKeyState(platform::keys::kControl, false);
  w.OnRButtonDown(at.x, at.y);
  w.OnRButtonUp(at.x, at.y);
  EXPECT_EQ(SoldiersOf(g), 0) << "7 lowered by the right button leaves 0";
  w.Destroy();
}

TEST_F(CommandWindowTest, AKingdomAboveItsMaximumCanOnlyLower) {
  const int g = world.KingdomTable[0].members[0];
  world.GeneralTable[g].soldiers = 100;
  TroopWindow w(world);
  ASSERT_EQ(w.OpenTroopWindow(0), 1);
  EXPECT_EQ(w.Maximum, SoldierMaximum(GetKingdomPower(world, 0)));
  // Opening the window works out the maximum from the kingdom's power, so the test's own value has
  // to be set afterwards. At 30 below the present total, the left button leaves 100 as it is and
  // the right one still lowers it to 90.
  w.Maximum = GetKingdomSoldiers(world, 0) - 30;
  EXPECT_EQ(w.Remaining(), -30) << "shown as a negative number";
  const platform::Point at = Middle(w, w.NumberRects[0]);
  w.OnLButtonDown(at.x, at.y);
  w.OnLButtonUp(at.x, at.y);
  EXPECT_EQ(SoldiersOf(g), 100);
  w.OnRButtonDown(at.x, at.y);
  w.OnRButtonUp(at.x, at.y);
  EXPECT_EQ(SoldiersOf(g), 90);
  w.Destroy();
}

TEST_F(CommandWindowTest, ARightClickOutsideTheRowsEndsTheTroopWindow) {
  TroopWindow w(world);
  ASSERT_EQ(w.OpenTroopWindow(0), 1);
  // The total is taken after opening, so the later comparison covers just what the right click
  // does.
  const int total = GetKingdomSoldiers(world, 0);
  Queue(MessageKind::kRButtonDown, w.X() + 100, w.Y() + 15);  // the caption
  EXPECT_EQ(w.RunModal(), 0);
  EXPECT_EQ(GetKingdomSoldiers(world, 0), total);
  w.Destroy();
}

TEST_F(CommandWindowTest, TheTradeWindowStepsItsAmountAndReportsItOnOk) {
  TradeWindow w;
  w.Mode = 1;
  w.Good = 1;
  w.Factor = 1.5;
  w.Holding = 100;
  w.CurrencyGood = 3;
  w.CurrencyHolding = 10;
  ASSERT_EQ(w.OpenTrade(), 1);
  EXPECT_EQ(w.Amount, 1);
  auto label = [&](int id) { return std::string(static_cast<engine::TextLabel*>(w.FindControl(id))->Text()); };
  // One unit costs 1.5, which leaves 8.5 of the 10 held, shown as 8. Six units cost 9 and leave 1;
  // a seventh would need 10.5, so the last three of the eight presses below change nothing.
  EXPECT_EQ(label(TradeWindow::kCurrencyId), "8");
  // Up to what the currency pays for: 10 / 1.5 is 6.
  for (int i = 0; i < 8; ++i) w.OnCommand(TradeWindow::kMoreId, engine::kCommandActivated);
  EXPECT_EQ(w.Amount, 6);
  EXPECT_EQ(label(TradeWindow::kAmountId), "6");
  EXPECT_EQ(label(TradeWindow::kCurrencyId), "1");
  // The same button with a spin command stands for a held one: 6 less 5 is 1.
  w.OnCommand(TradeWindow::kLessId, engine::kCommandSpin);
  EXPECT_EQ(w.Amount, 1) << "a repeat steps by 5";
  const platform::Rect more = w.FindControl(TradeWindow::kMoreId)->GetRect();
  const platform::Rect ok = w.FindControl(TradeWindow::kOkId)->GetRect();
  // One click on the button raises the amount from 1 to 2 before OK ends the window with 1.
  QueueClick(Middle(w, more).x, Middle(w, more).y);
  QueueClick(Middle(w, ok).x, Middle(w, ok).y);
  EXPECT_EQ(w.RunModal(), 1);
  EXPECT_EQ(w.Amount, 2);
  w.Destroy();
}

TEST_F(CommandWindowTest, TheCurrencyGoodCannotBeChosenAndTheOthersShowTheirPrices) {
  GoodsSelectWindow w;
  w.Prices = {0.8, 2.9, 1.5, -1.0};
  w.Currency = 3;
  ASSERT_EQ(w.OpenGoodsSelect(), 1);
  auto* list = static_cast<GoodsList*>(w.FindControl(GoodsSelectWindow::kListId));
  ASSERT_EQ(list->RowCount(), 5);
  EXPECT_FALSE(list->Row(3).enabled);
  EXPECT_DOUBLE_EQ(list->Price(1), 2.9);
  const platform::Point currency = ListRow(w, GoodsSelectWindow::kListId, 3);
  QueueClick(currency.x, currency.y);
  // The click on the disabled row leaves the window open, so Escape is needed to end it; the
  // result is 0 and nothing is chosen.
  QueueEscape();
  EXPECT_EQ(w.RunModal(), 0);
  EXPECT_EQ(w.Chosen, -1);
  // The same window is run a second time. A click on an enabled row ends it by itself, with no OK
  // to press.
  const platform::Point second = ListRow(w, GoodsSelectWindow::kListId, 1);
  QueueClick(second.x, second.y);
  EXPECT_EQ(w.RunModal(), 1);
  EXPECT_EQ(w.Chosen, 1);
  w.Destroy();
  GoodsSelectWindow odd;
  odd.Currency = 7;
  ASSERT_EQ(odd.OpenGoodsSelect(), 1);
  EXPECT_EQ(odd.Currency, 3) << "a currency outside 0..3 is taken as 3";
  odd.Destroy();
}

TEST_F(CommandWindowTest, TheRoleListDisablesTheLordsPostsAndAHeldPost) {
  Kingdom& k = world.KingdomTable[0];
  k.lordSlot = 0;
  k.strategistSlot = 1;
  struct Case {
    int slot;
    std::vector<int> enabled;  // rows 0, 1, 2, 4, 5
    const char* swap_text;
  };
  // For the lord in slot 0 just the swap row is open. The strategist in slot 1 can't be given row
  // 0, the post he has, but can take the others. Slot 6 holds no post, so the five rows are open,
  // and as a standby slot its swap row names the front instead.
  const Case cases[] = {
      {0, {0, 0, 0, 1, 0}, "대기로교대"},
      {1, {0, 1, 1, 1, 1}, "대기로교대"},
      {6, {1, 1, 1, 1, 1}, "선발로교대"},
  };
  for (const Case& c : cases) {
    RoleWindow w(world);
    w.Slot = c.slot;
    w.Kingdom = 0;
    ASSERT_EQ(w.OpenRoleSelect(), 1);
    auto* list = static_cast<engine::ListBox*>(w.FindControl(RoleWindow::kListId));
    std::vector<int> enabled;
    // Rows 3 and 6 are left out of the comparison, so the five entries of a case don't line up
    // with the row numbers.
    for (int row : {0, 1, 2, 4, 5}) enabled.push_back(list->Row(row).enabled);
    EXPECT_EQ(enabled, c.enabled) << c.slot;
    EXPECT_STREQ(list->Row(4).text, c.swap_text);
    EXPECT_TRUE(list->Row(7).enabled) << "중지";
    w.Destroy();
  }
}

TEST_F(CommandWindowTest, TheDutySwapListOffersAMoveAloneOnlyWhileTheOtherHalfHasRoom) {
  Kingdom& k = world.KingdomTable[0];
  for (int s = 0; s < kMemberSlots; ++s) k.members[s] = kNoGeneral;
  k.members[0] = 10;
  // A gap is left at slot 6 so that a row's place in the list differs from the member's slot.
  k.members[5] = 11;
  k.members[7] = 12;
  DutySwapWindow w(world);
  ASSERT_EQ(w.OpenDutySwap(0, 0), 1);
  auto* list = static_cast<engine::ListBox*>(w.FindControl(DutySwapWindow::kListId));
  ASSERT_EQ(list->RowCount(), 3);
  EXPECT_STREQ(list->Row(0).text, world.GeneralTable[11].name);
  // The value counts listed rows and not slots. ListedSlots turns it back: the second listed
  // member, general 12, stands in slot 7.
  EXPECT_EQ(list->Row(1).value, DutySwapWindow::kFirstListed + 1);
  EXPECT_EQ(w.ListedSlots[1], 7);
  EXPECT_STREQ(list->Row(2).text, "대기로 교대만");
  const platform::Point alone = ListRow(w, DutySwapWindow::kListId, 2);
  QueueClick(alone.x, alone.y);
  EXPECT_EQ(w.RunModal(), 1);
  EXPECT_EQ(w.Result, DutySwapWindow::kMoveAlone);
  w.Destroy();

  // Five standby members give five rows, and the row for moving alone is gone as no slot is free
  // to take the general.
  for (int s = 5; s < 10; ++s) k.members[s] = static_cast<int16_t>(20 + s);
  DutySwapWindow full(world);
  ASSERT_EQ(full.OpenDutySwap(0, 0), 1);
  auto* rows = static_cast<engine::ListBox*>(full.FindControl(DutySwapWindow::kListId));
  EXPECT_EQ(rows->RowCount(), 5) << "no move alone into a full standby";
  full.Destroy();
  DutySwapWindow back(world);
  // Seen from standby slot 5 the other half is the front, which holds general 10 alone and so has
  // room. The row for moving alone comes last and now names the front.
  ASSERT_EQ(back.OpenDutySwap(0, 5), 1);
  auto* front = static_cast<engine::ListBox*>(back.FindControl(DutySwapWindow::kListId));
  EXPECT_STREQ(front->Row(front->RowCount() - 1).text, "선발로 교대만");
  back.Destroy();
}

}  // namespace

// The player's commands on the map scene: the panels they ask with, the
// pages they leave and what they change, driven by scripted input on the
// headless backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/map_scene_fixture.h"
#include "campaign/map/selection_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/windows/general_select_window.h"
#include "campaign/windows/goods_select_window.h"
#include "campaign/windows/role_window.h"
#include "campaign/windows/trade_window.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/list_box.h"
#include "platform/keys.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using platform::MessageKind;

// Sends numeric command codes to the map scene and checks the buttons, hint, pages and world that
// result. Input is queued before a dispatch, because a command that opens a window runs it to its
// end before returning. A command then leaves either a row of buttons, whose codes are dispatched
// next, or pages, whose continuation code names the step after them. Tests that need a fixed
// outcome script the random draws in a short block around the dispatch. Where nothing may change,
// a copy of the world is compared afterwards. The diplomacy fixture builds on the general one and
// adds an envoy and a target kingdom without ties.
std::vector<int> Codes(const ButtonPanel& p) { return {p.ButtonCodes.begin(), p.ButtonCodes.begin() + p.ButtonCount}; }

class MapCommandTest : public campaign_test::MapSceneTest {
 protected:
  // The base fixture comes first, since the scene and world used below are its own. The skin is
  // loaded before a test can open a window.
  void SetUp() override {
    MapSceneTest::SetUp();
    engine::LoadDialogSkin();
    Enter();
    map().EnterCommandMode(0);
    player = world.PlayerKingdom;
    // A factor of zero keeps the merchant away, so each one is made positive. At 1.5 a single unit
    // costs 1.5, which is charged as 2.
    for (double& f : world.TradePriceFactors) f = 1.5;
  }
  // Undoes SetUp in reverse: the skin goes first, then the scene and platform of the base fixture.
  void TearDown() override {
    engine::FreeDialogSkin();
    MapSceneTest::TearDown();
  }
  void Queue(MessageKind kind, int x = 0, int y = 0, uint32_t value = 0) { sys().QueueInput({kind, 0, x, y, value}); }
  // Move, press and release share one point in screen coordinates. Several clicks queued in a row
  // are taken in that order by the windows that open one after another.
  void QueueClick(platform::Point p) {
    Queue(MessageKind::kMouseMove, p.x, p.y);
    Queue(MessageKind::kLButtonDown, p.x, p.y);
    Queue(MessageKind::kLButtonUp, p.x, p.y);
  }
  void QueueEscape() { Queue(MessageKind::kKeyDown, 0, 0, platform::keys::kEscape); }
  // Card i of the centred general selection window.
  platform::Point Card(int i) {
    // The card's rectangle is relative to its list, so the list's place on the 640 by 480 screen
    // is added. Across, (640 - 453) / 2 is 93 and 64 more makes 157; down, (480 - 292) / 2 is 94
    // and 32 less makes 62. The result is the middle of the card.
    const platform::Rect r = GeneralCardRect(i);
    return {(640 - 453) / 2 + 64 + (r.left + r.right) / 2, (480 - 292) / 2 - 32 + (r.top + r.bottom) / 2};
  }
  std::string PageText(int i) const { return scene_->Pages.PageTexts[i].text(); }
  // The wording depends on the speaker's phraseRow, so a comparison with this text also tests who
  // is speaking, as far as the rows differ.
  std::string Phrase(int table, int entry, int g) const {
    return AdvisorPhrase(table, entry, world.GeneralTable[g].phraseRow);
  }
  // Reads the live table, so the answer changes when a command moves or removes a member. Tests
  // that need the earlier occupant store it before the command.
  int Member(int slot) const { return world.KingdomTable[player].members[slot]; }

  int player = 0;
};

TEST_F(MapCommandTest, TheEndOfTheMonthAsksAndOnlyYesEndsTheTurn) {
  // 251 only puts the question; 711 is yes and 712 is no. Refusing first shows that the menu comes
  // back whole and that the question can be asked again.
  map().DispatchMapCommand(251);
  EXPECT_EQ(Codes(map().Buttons), (std::vector<int>{711, 712}));
  EXPECT_EQ(map().Buttons.ButtonTexts[0], "예");
  map().DispatchMapCommand(712);
  EXPECT_EQ(Codes(map().Buttons), (std::vector<int>{201, 202, 251}));
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
  map().DispatchMapCommand(251);
  map().DispatchMapCommand(711);
  EXPECT_EQ(map().MapMode, kMapMonthRunning);
  EXPECT_EQ(map().Buttons.ButtonCount, 0);
}

TEST_F(MapCommandTest, ABuyPaysTheRoundedPriceEndsTheTradersRightAndReportsOnOnePage) {
  const int trader = Member(0);
  world.GeneralTable[trader].intelligence = 20;
  world.GeneralTable[trader].charm = 25;  // with a draw of 5: no haggle
  // The trader is set by hand in place of command 201, which would ask for one in a window.
  // TraderSlot must match him, because the right to trade is kept by slot.
  map().Commands.Trader = trader;
  map().Commands.TraderSlot = 0;
  map().Commands.TradeAllowed.fill(1);
  map().TradeOffer();
  ASSERT_EQ(Codes(map().Buttons), (std::vector<int>{302, 301, 303}));
  Kingdom& k = world.KingdomTable[player];
  // The good after the currency, wrapping from the last one to 0, so that the good bought differs
  // from the good paid.
  const int c = k.currency, g = (c + 1) % kGoodCount;
  const World before = world;
  // The goods window's row g, then the trade window's OK with its first 1.
  GoodsSelectWindow goods;
  // This window is a probe, opened just to learn where its row lies. The command later opens its
  // own.
  goods.Currency = c;
  ASSERT_EQ(goods.OpenGoodsSelect(), 1);
  auto* list = static_cast<engine::ListBox*>(goods.FindControl(GoodsSelectWindow::kListId));
  const platform::Rect row = list->RowRect(g);
  // Control rectangles are relative to their window, so the window's X and Y are added to reach
  // the screen point that the click needs.
  const platform::Point row_at{goods.X() + (row.left + row.right) / 2, goods.Y() + (row.top + row.bottom) / 2};
  // The probe is gone before any click is queued, which leaves the clicks to the command's own
  // windows.
  goods.Destroy();
  TradeWindow probe;
  ASSERT_EQ(probe.OpenTrade(), 1);
  const platform::Rect ok = probe.FindControl(TradeWindow::kOkId)->GetRect();
  const platform::Point ok_at{probe.X() + (ok.left + ok.right) / 2, probe.Y() + (ok.top + ok.bottom) / 2};
  probe.Destroy();
  // The order matters: the command shows the goods window first and the trade window second.
  QueueClick(row_at);
  QueueClick(ok_at);
  {
    // A pair is the bound asked for and the value returned, so here Random(11) gives 5. The script
    // lasts until the end of the block.
    ScriptedRandom draws({{11, 5}});
    map().DispatchMapCommand(301);
  }
  EXPECT_EQ(k.goods[g], before.KingdomTable[player].goods[g] + 1);
  EXPECT_EQ(k.goods[c], before.KingdomTable[player].goods[c] - 2) << "1 x 1.5 rounded up";
  EXPECT_EQ(map().Commands.TradeAllowed[0], 0);
  EXPECT_EQ(map().Pages.PageCount, 1);
  // The page keeps the code of the command that made it, and the step after the page is chosen by
  // that code.
  EXPECT_EQ(map().Pages.ContinuationCode, 301);
  EXPECT_EQ(PageText(0), std::string(world.GeneralTable[trader].name) + "(이)가\n" + GoodsNames[c] + "(을)를 팔고, " +
                             GoodsNames[g] + "(을)를 1 얻었습니다");
  EXPECT_EQ(map().MapMode, kMapPages);
}

TEST_F(MapCommandTest, ACancelledGoodsWindowPutsTheTradeButtonsBack) {
  map().Commands.Trader = Member(0);
  map().TradeOffer();
  const World before = world;
  // Escape closes the goods window before a good is chosen. The scene then shows the trade offer
  // again, with the same three buttons and the trader's face.
  QueueEscape();
  map().DispatchMapCommand(302);
  EXPECT_TRUE(world == before);
  EXPECT_EQ(Codes(map().Buttons), (std::vector<int>{302, 301, 303}));
  EXPECT_EQ(map().HintText.text(), Phrase(kAdvisorLevy, 4, Member(0)));
  EXPECT_EQ(map().FaceGeneral, Member(0));
}

TEST_F(MapCommandTest, NoMerchantComesBeforeThePricesAreSet) {
  // The other factors stay at 1.5, so one unset price is enough to stop the command before it
  // opens the list of generals.
  world.TradePriceFactors[2] = 0.0;
  map().DispatchMapCommand(201);  // no window: nothing is queued to close one
  EXPECT_EQ(Codes(map().Buttons), (std::vector<int>{201, 202, 251}));
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
}

TEST_F(MapCommandTest, ATakenPostAsksWhetherItsHolderGoesAndYesAppoints) {
  Kingdom& k = world.KingdomTable[player];
  // Posts hold a member slot and not a general's number. The holder is in slot 1 and the newcomer
  // in slot 2, so a yes must turn this 1 into 2.
  k.strategistSlot = 1;
  const int old = Member(1), fresh = Member(2);
  // 101 asks for the strategist's post. The call returns true once the question about the present
  // holder is up; the appointment waits for 311.
  ASSERT_TRUE(map().ApplyPost(fresh, 101));
  EXPECT_EQ(Codes(map().Buttons), (std::vector<int>{311, 312}));
  EXPECT_EQ(map().HintText.text(), std::string("현역 ") + world.GeneralTable[old].name + "(은)는 해임됩니다!\n어떻게할까요?");
  EXPECT_EQ(map().FaceGeneral, old);
  map().DispatchMapCommand(311);
  EXPECT_EQ(k.strategistSlot, 2);
  // The strategist is also the advisor, so the new man takes over that role at once and speaks the
  // page himself.
  EXPECT_EQ(map().AdvisorGeneral, fresh);
  EXPECT_EQ(PageText(0), Phrase(kAdvisorPersonnel, 4, fresh));
  EXPECT_EQ(map().Pages.ContinuationCode, 311);
}

TEST_F(MapCommandTest, CancellingTheDismissalQuestionKeepsThePost) {
  Kingdom& k = world.KingdomTable[player];
  k.diplomatSlot = 1;
  ASSERT_TRUE(map().ApplyPost(Member(2), 103));
  // Taken after ApplyPost, so the comparison covers what the answer 312 does and not what asking
  // the question did.
  const World before = world;
  map().DispatchMapCommand(312);
  EXPECT_TRUE(world == before);
  EXPECT_EQ(map().MapMode, kMapCommandMenu);
}

TEST_F(MapCommandTest, ADismissedGeneralGoesFreeAndSpeaksHisFarewell) {
  // Kept before the dismissal, because slot 1 holds someone else or nobody afterwards.
  const int g = Member(1);
  ASSERT_TRUE(map().ApplyPost(g, 105));
  EXPECT_EQ(world.GeneralTable[g].kingdom, kKingdomFree);
  EXPECT_NE(Member(1), g);
  EXPECT_EQ(PageText(0), Phrase(kAdvisorPersonnel, 8, g));
  EXPECT_EQ(map().Pages.PageFaces[0], g);
  EXPECT_FALSE(map().ApplyPost(g, 105)) << "no longer a member";
}

TEST_F(MapCommandTest, ADutySwapFromTheMenuNeedsAMoveLeft) {
  // With the flag set the swap counts against the month's moves, and none is left. The first call
  // names the general's true slot, the second a wrong one; both are refused without touching the
  // world.
  map().Commands.PersonnelFlag = 1;
  world.PersonnelMovesLeft = 0;
  const World before = world;
  EXPECT_FALSE(map().DutySwap(Member(0), 0));
  EXPECT_FALSE(map().DutySwap(Member(0), 1)) << "not his slot";
  EXPECT_TRUE(world == before);
}

TEST_F(MapCommandTest, TheSearchIsRefusedOnceAMonthAndWithTenGenerals) {
  map().Commands.SearchedThisMonth = 1;
  map().DispatchMapCommand(242);
  EXPECT_EQ(PageText(0), "탐색은 월 한번뿐" + Phrase(kAdvisorPolitics, 17, map().FaceGeneral));
  EXPECT_EQ(map().Pages.ContinuationCode, 242);
  // Leaves the first refusal's page, so that the second case starts from the menu. The search mark
  // is cleared next, which leaves the full roster as the reason for the refusal.
  map().EnterCommandMode(0);
  map().Commands.SearchedThisMonth = 0;
  // Slots holding a number above 239 are free and get 150 plus their index, so slot 7 gets 157 and
  // no number repeats among the filled ones. The generals' own kingdom fields stay as they were;
  // the search is refused by the roster alone.
  for (int s = 0; s < kMemberSlots; ++s)
    if (Member(s) > 239) world.KingdomTable[player].members[s] = static_cast<int16_t>(150 + s);
  map().DispatchMapCommand(242);
  EXPECT_EQ(PageText(0), "군주를 포함, 장수는 10명까지 " + Phrase(kAdvisorPolitics, 17, map().AdvisorGeneral));
  EXPECT_EQ(map().Pages.PageFaces[0], map().AdvisorGeneral);
}

TEST_F(MapCommandTest, AFoundGeneralJoinsTheFirstFreeSlotOrLeaves) {
  const int f = 150;
  world.GeneralTable[f].kingdom = kKingdomFree;
  int free_slot = -1;
  // Walking from the last slot down to 0 lets the lowest free slot be the last one stored. A
  // negative number or one above 219 counts as free.
  for (int s = kMemberSlots - 1; s >= 0; --s)
    if (Member(s) < 0 || Member(s) > 219) free_slot = s;
  ASSERT_GE(free_slot, 0);
  // Set by hand in place of a search. Letting him go with 317 changes no world data and keeps this
  // value, so 316 can still take him in afterwards.
  map().Commands.FoundGeneral = f;
  const World before = world;
  map().DispatchMapCommand(317);
  EXPECT_TRUE(world == before);
  EXPECT_EQ(PageText(0), std::string(world.GeneralTable[f].name) + "(은)는,\n떠났습니다");
  map().DispatchMapCommand(316);
  EXPECT_EQ(Member(free_slot), f);
  EXPECT_EQ(world.GeneralTable[f].kingdom, player);
  EXPECT_EQ(world.MetFlags[f], 1);
  EXPECT_EQ(PageText(0), Phrase(kAdvisorPersonnel, 11, f));
}

TEST_F(MapCommandTest, TheTraderIsChosenAmongThoseWhoMayStillTradeAndTheMerchantGreetsHim) {
  map().Commands.TradeAllowed.fill(1);
  map().Commands.TradeAllowed[0] = 0;  // slot 0 has traded: its card does nothing
  QueueClick(Card(0));
  // The ignored first click leaves the list open, so this one still finds it and picks slot 1.
  QueueClick(Card(1));
  {
    ScriptedRandom draws({{3, 1}});
    map().DispatchMapCommand(201);
  }
  EXPECT_EQ(map().Commands.TraderSlot, 1);
  EXPECT_EQ(map().Commands.Trader, Member(1));
  // An assertion that stops the test, since the second page is read below.
  ASSERT_EQ(map().Pages.PageCount, 2);
  EXPECT_EQ(PageText(0), "수고하십니다\n제가 방랑상인 유세이옵니다");
  EXPECT_EQ(PageText(1), std::string(world.GeneralTable[Member(1)].name) + "님\n오늘은 사실건가요? 파실건가요?");
  EXPECT_EQ(map().Pages.PageFaces[0], 191) << "the merchant speaks";
  EXPECT_EQ(map().Pages.ContinuationCode, 201);
}

TEST_F(MapCommandTest, ConscriptionRunsTheTroopWindowAndReturnsToTheMenu) {
  QueueEscape();
  EXPECT_EQ(map().DispatchMapCommand(202), 1);
  // An empty queue proves that the window opened. Had the command skipped it, the menu would look
  // the same but the Escape would still be waiting.
  EXPECT_EQ(sys().PendingMessages(), 0u) << "the window took the key";
  EXPECT_EQ(Codes(map().Buttons), (std::vector<int>{201, 202, 251}));
}

TEST_F(MapCommandTest, APostChosenInTheListsIsGiven) {
  Kingdom& k = world.KingdomTable[player];
  // With the post vacant there is no holder to dismiss, so the appointment goes through without
  // the 311 and 312 question.
  k.domesticSlot = kNoSlot;
  const int g = Member(1);
  // The role list, centred: its second row is the domestic officer.
  RoleWindow probe(world);
  // The member slot must be set before the probe opens. It is the slot that the first click below
  // will choose.
  probe.Slot = 1;
  ASSERT_EQ(probe.OpenRoleSelect(), 1);
  auto* rows = static_cast<engine::ListBox*>(probe.FindControl(RoleWindow::kListId));
  const platform::Rect r = rows->RowRect(1);
  const platform::Point at{probe.X() + (r.left + r.right) / 2, probe.Y() + (r.top + r.bottom) / 2};
  probe.Destroy();
  // The general's card comes first and the role second, as the command asks for them in that
  // order.
  QueueClick(Card(1));
  QueueClick(at);
  EXPECT_EQ(map().DispatchMapCommand(241), 1);
  EXPECT_EQ(k.domesticSlot, 1);
  EXPECT_EQ(PageText(0), Phrase(kAdvisorPersonnel, 5, g));
  // The page carries 311 although nobody pressed that button: a direct appointment continues in
  // the same way as a confirmed one.
  EXPECT_EQ(map().Pages.ContinuationCode, 311);
}

// Starts with member 0 as envoy, the right to act open in every slot and two kingdoms without
// ties, so that a test adds just the relations it is about.
class DiplomacyCommandTest : public MapCommandTest {
 protected:
  void SetUp() override {
    MapCommandTest::SetUp();
    world.DifficultyFlag = 0;
    map().Commands.Envoy = Member(0);
    map().Commands.EnvoySlot = 0;
    map().Commands.DiplomacyAllowed.fill(1);
    // Kingdom 9, or 8 when the player is 9 himself, so the two always differ.
    target = player == 9 ? 8 : 9;
    // Neither kingdom starts with ties of its own.
    for (int k : {player, target})
      for (int o = 0; o < kKingdomCount; ++o) world.KingdomTable[k].relations[o] = world.KingdomTable[o].relations[k] = 0;
    world.KingdomTable[target].status = kStatusIndependent;
  }
  // Writes the same value in both directions, which suits an alliance. A lord and his vassal hold
  // different values, so those tests write the two sides separately.
  void Tie(int a, int b, int rel) { world.KingdomTable[a].relations[b] = world.KingdomTable[b].relations[a] = static_cast<uint8_t>(rel); }
  int target = 9;
};

TEST_F(DiplomacyCommandTest, TheEnvoyGoesToTheMapWithTheFirstOtherLiveKingdomPicked) {
  map().Commands.DiplomacyAllowed[0] = 0;
  // Destroys the lowest-numbered kingdom that is not the player's, so the search for a first live
  // one has to pass over it.
  world.KingdomTable[player == 0 ? 1 : 0].status = kStatusDestroyed;
  QueueClick(Card(0));  // has acted: nothing
  QueueClick(Card(1));
  const size_t from = map().StandInCalls().size();
  EXPECT_EQ(map().DispatchMapCommand(221), 1);
  EXPECT_EQ(map().Commands.Envoy, Member(1));
  EXPECT_EQ(map().Commands.EnvoySlot, 1);
  EXPECT_EQ(map().StandInCalls().size(), from);
  EXPECT_EQ(map().MapMode, kMapSelection);
  EXPECT_EQ(map().Selection.SelectKind, kSelectKingdomKind);
  EXPECT_EQ(map().Selection.SelectCode, 221);
  // The kingdom picked beforehand does not outlive the selection's start,
  // which keeps only a province: the pointer picks the kingdom.
  EXPECT_EQ(map().Selection.SelectedOwner, -1);
}

TEST_F(DiplomacyCommandTest, ThreeTiesLeaveOnlyTheAdvisorsPage) {
  // Three alliances are the limit. The refusal comes before an envoy is asked for, so no input is
  // queued, and the advisor speaks it.
  for (int o : {20, 21, 22}) Tie(player, o, kRelationAlly);
  map().DispatchMapCommand(221);
  EXPECT_EQ(PageText(0), Phrase(kAdvisorDiplomacy, 10, map().AdvisorGeneral));
  EXPECT_EQ(map().Commands.DiplomacyReselect, 0);
  EXPECT_EQ(map().Pages.ContinuationCode, 221);
}

TEST_F(DiplomacyCommandTest, ARefusedTargetSendsTheEnvoyBackToTheMap) {
  Tie(player, target, kRelationAlly);
  map().Selection.SelectedOwner = target;
  map().ChooseAllianceTarget();
  EXPECT_EQ(PageText(0), Phrase(kAdvisorDiplomacy, 6, map().Commands.Envoy));
  // With this flag set the page leads back to choosing a kingdom. The refusal for three ties
  // leaves it at 0, as another target would not help.
  EXPECT_EQ(map().Commands.DiplomacyReselect, 1);
  EXPECT_EQ(map().Pages.ContinuationCode, 221);
  map().Selection.SelectedOwner = player;
  // Cleared by hand, so that a count of 0 below shows that the second call added no page.
  map().Pages.PageCount = 0;
  map().ChooseAllianceTarget();
  EXPECT_EQ(map().Pages.PageCount, 0) << "the player's own kingdom: nothing";
}

TEST_F(DiplomacyCommandTest, AnAllianceThatSucceedsTiesBothKingdomsAndShowsItsPicture) {
  const int envoy = map().Commands.Envoy;
  // The best case: full abilities, then 10 from Random(11) and 0 from Random(25). The failing test
  // turns both abilities and draws round.
  world.GeneralTable[envoy].charm = world.GeneralTable[envoy].diplomacy = 100;
  map().Selection.SelectedOwner = target;
  map().ChooseAllianceTarget();
  ASSERT_EQ(Codes(map().Buttons), (std::vector<int>{411, 412}));
  EXPECT_EQ(map().HintText.text(), Phrase(kAdvisorDiplomacy, 5, envoy));
  {
    ScriptedRandom draws({{11, 10}, {25, 0}});
    map().DispatchMapCommand(411);
  }
  EXPECT_EQ(world.KingdomTable[player].relations[target], kRelationAlly);
  EXPECT_EQ(world.KingdomTable[target].relations[player], kRelationAlly);
  EXPECT_EQ(map().Commands.DiplomacyAllowed[0], 0);
  EXPECT_EQ(PageText(0), Phrase(kAdvisorDiplomacy, 8, envoy));
  // The picture belongs to success. A failed try leaves its page without one, though it spends the
  // envoy's right just the same.
  EXPECT_TRUE(map().Pages.PagePictures[0]);
  EXPECT_EQ(map().Pages.ContinuationCode, 411);
}

TEST_F(DiplomacyCommandTest, AFailedAllianceChangesNoTieAndShowsNoPicture) {
  const int envoy = map().Commands.Envoy;
  world.GeneralTable[envoy].charm = world.GeneralTable[envoy].diplomacy = 0;
  // No diplomat is in office for this try. The target is then set directly, which lets 411 run
  // without the question before it.
  world.KingdomTable[player].diplomatSlot = kNoSlot;
  map().Commands.EnvoyTarget = target;
  {
    ScriptedRandom draws({{11, 0}, {25, 24}});
    map().DispatchMapCommand(411);
  }
  EXPECT_EQ(world.KingdomTable[player].relations[target], kRelationNone);
  EXPECT_EQ(PageText(0), Phrase(kAdvisorDiplomacy, 9, envoy));
  EXPECT_FALSE(map().Pages.PagePictures[0]);
  EXPECT_EQ(map().Commands.DiplomacyAllowed[0], 0) << "the try is spent";
}

TEST_F(DiplomacyCommandTest, AVassalAsksForItsLordIsRefusedANewVassal) {
  world.KingdomTable[player].status = kStatusVassal;
  Tie(player, 30, 0);
  // An entry tells what the other kingdom is to its owner: 30 is the player's overlord, and the
  // player is 30's vassal.
  world.KingdomTable[player].relations[30] = kRelationOverlord;
  world.KingdomTable[30].relations[player] = kRelationVassal;
  map().Selection.SelectedOwner = target;
  // Choosing the lord's card asks for the whole kingdom as a vassal, not for one general. A player
  // who is a vassal himself may not have one.
  QueueClick(Card(world.KingdomTable[target].lordSlot));
  map().ChoosePersuadeTarget();
  EXPECT_EQ(PageText(0), "새로운 속국을 만들수 없습니다");
  EXPECT_EQ(map().Pages.ContinuationCode, 222);
}

TEST_F(DiplomacyCommandTest, APersuadedGeneralJoinsAndHisOldLordMovesUp) {
  Kingdom& r = world.KingdomTable[target];
  const int16_t members[kMemberSlots] = {60, 61, 62, 63, 64, kNoGeneral, kNoGeneral, kNoGeneral, kNoGeneral, kNoGeneral};
  for (int s = 0; s < kMemberSlots; ++s) r.members[s] = members[s];
  // The lord is general 64 in slot 4. When 62 leaves slot 2, those behind him move up one place,
  // so 64 lands in slot 3 and lordSlot must follow from 4 to 3.
  r.lordSlot = 4;
  r.strategistSlot = r.domesticSlot = r.diplomatSlot = kNoSlot;
  const int envoy = map().Commands.Envoy;
  world.GeneralTable[envoy].charm = 100;
  world.GeneralTable[envoy].loyalty = 0;
  map().Selection.SelectedOwner = target;
  // Slot 2 holds general 62.
  QueueClick(Card(2));
  map().ChoosePersuadeTarget();
  ASSERT_EQ(Codes(map().Buttons), (std::vector<int>{415, 416}));
  EXPECT_EQ(map().Commands.PersuadeGeneral, 62);
  {
    ScriptedRandom draws({{11, 10}, {15, 0}});
    map().DispatchMapCommand(415);
  }
  EXPECT_EQ(r.lordSlot, 3);
  EXPECT_EQ(r.members[3], 64);
  EXPECT_EQ(world.GeneralTable[62].kingdom, player);
  EXPECT_EQ(world.MetFlags[62], 1);
  EXPECT_EQ(map().Pages.PageCount, 2);
  EXPECT_EQ(map().Pages.PageFaces[1], 62);
  EXPECT_EQ(map().Pages.PagePictures[0], map().Pages.PagePictures[1]) << "one picture for both pages";
}

TEST_F(DiplomacyCommandTest, IndependenceAlwaysSucceeds) {
  world.KingdomTable[player].status = kStatusVassal;
  world.KingdomTable[player].relations[target] = kRelationOverlord;
  world.KingdomTable[target].relations[player] = kRelationVassal;
  // Independence takes two steps: first the advisor's page, then the question, which appears when
  // that page is continued.
  map().DispatchMapCommand(223);
  EXPECT_EQ(PageText(0), Phrase(kAdvisorDiplomacy, 19, map().AdvisorGeneral));
  EXPECT_EQ(map().Pages.ContinuationCode, 223);
  map().DispatchContinuation(223);
  ASSERT_EQ(Codes(map().Buttons), (std::vector<int>{419, 420}));
  // No kingdom was picked in this test, so the name in the question comes from the player's
  // overlord relation.
  EXPECT_EQ(map().HintText.text(), std::string(world.KingdomTable[target].name) + "에서 독립할까요?");
  map().DispatchMapCommand(419);
  EXPECT_EQ(world.KingdomTable[player].relations[target], kRelationNone);
  EXPECT_EQ(world.KingdomTable[target].relations[player], kRelationNone);
  EXPECT_EQ(world.KingdomTable[player].status, kStatusIndependent);
  EXPECT_TRUE(map().Pages.PagePictures[0]);
  map().DispatchContinuation(419);
  // In month 3 the menu offers diplomacy. It is rebuilt here from the new status, and an
  // independent kingdom gets 221 as its first button.
  world.CurrentMonth = 3;
  map().ReturnToMenu();
  EXPECT_EQ(map().Buttons.ButtonCodes[0], 221) << "the alliance command is back";
}

}  // namespace

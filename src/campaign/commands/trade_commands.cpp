// Month 0's commands: the end of the month, the wandering merchant and
// conscription.
#include <array>

#include "campaign/commands/command_steps.h"
#include "campaign/commands/trade_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/windows/goods_select_window.h"
#include "campaign/windows/trade_window.h"
#include "campaign/windows/troop_window.h"
#include "campaign/world/growth.h"
#include "engine/random.h"

namespace campaign {
namespace {

using namespace command_steps;

constexpr int kMerchantFace = 191;

const char* GoodName(int g) { return g >= 0 && g < kGoodCount ? GoodsNames[g] : ""; }

}  // namespace

// Only asks; the month cycle resumes through EndPlayerTurn.
void MapScene::AskEndOfMonth() {
  SetPanel(*this, {{"예", 711}, {"아니오", 712}});
  HintText = HintFor(FaceGeneral, 0);
  Redraw(*this);
}

void MapScene::EndPlayerTurn() { ResumeMonthCycle(); }

int MapScene::CommandTrade() {
  // The merchant's prices come from the month-0 update: without it a factor
  // of 0 would be divided by.
  if (!TradeOffered(world_)) {
    ReturnToMenu();
    return 1;
  }
  Ask(*this, "누가 거래하겠습니까?", -1);
  const int slot = ChooseMember(*this, world_.PlayerKingdom, Commands.TradeAllowed.data());
  // -2 leaves with 0 and without touching the menu, while another negative answer returns to the
  // menu and counts as handled.
  if (slot == -2) return 0;
  if (slot < 0) {
    ReturnToMenu();
    return 1;
  }
  // Both are kept for the later steps: the number for faces, phrases and the haggle, the slot for
  // clearing TradeAllowed after the deal.
  Commands.TraderSlot = slot;
  Commands.Trader = world_.KingdomTable[world_.PlayerKingdom].members[slot];
  static constexpr std::array<const char*, 3> kGreetings = {"어서오십시오", "수고하십니다", "감사합니다"};
  const char* greeting = kGreetings[engine::Random(3)];
  Page(*this, 0, kMerchantFace, Printf("%s\n제가 방랑상인 유세이옵니다", greeting));
  Page(*this, 1, kMerchantFace, Printf("%s님\n오늘은 사실건가요? 파실건가요?", NameOf(world_, Commands.Trader).c_str()));
  StartPages(*this, 2, 201);
  return 1;
}

void MapScene::TradeOffer() {
  SetPanel(*this, {{"판다", 302}, {"산다", 301}, {"중지", 303}});
  SetFace(Commands.Trader);
  HintText = MessageText::Text(Phrase(world_, kAdvisorLevy, 4, Commands.Trader));
  MapMode = kMapCommandMenu;
  Redraw(*this);
}

namespace {

// Buying (1) or selling (0) with the merchant, from the goods window to the
// pages of the deal.
void Trade(MapScene& s, bool buying) {
  // The trader and his slot must already be in Commands, as CommandTrade leaves them. Leaving
  // either window without a choice goes back to the panel and keeps his permission; a concluded
  // deal uses it up.
  World& w = s.world();
  Kingdom& kd = w.KingdomTable[w.PlayerKingdom];
  const int trader = s.Commands.Trader;
  // Remembered so that back_to_panel can show the panel's buttons again after the questions asked
  // here.
  const int saved = s.Buttons.ButtonCount;
  auto back_to_panel = [&] {
    s.Buttons.ButtonCount = saved;
    s.HintText = MessageText::Text(Phrase(w, kAdvisorLevy, 4, trader));
    s.SetFace(trader);
    Redraw(s);
  };
  Ask(s, buying ? "구입을 원하시는군요\n대상품목을 골라주십시오" : "소유재산을 파시겠다구요\n대상 품목을 골라주십시오",
      kMerchantFace);
  const int c = kd.currency;
  GoodsSelectWindow goods;
  // The currency has no price in itself, so it is marked with -1 instead of a factor.
  for (int g = 0; g < kGoodCount; ++g) goods.Prices[g] = g == c ? -1.0 : w.TradePriceFactors[g];
  goods.Currency = c;
  // A window that fails to open gives 0, the same as a cancelled one, and Destroy runs in both
  // cases.
  const int picked = goods.OpenGoodsSelect() ? goods.RunModal() : 0;
  goods.Destroy();
  const int g = goods.Chosen;
  // Both indices are checked here, before they are used on the kingdom's goods and the price
  // factors below.
  if (picked != 1 || g < 0 || g >= kGoodCount || c < 0 || c >= kGoodCount) return back_to_panel();

  const char* amount_hint = buying ? "구입량은 얼마로 할까요?"
                            : kd.goods[g] <= 0 ? "팔만큼의 재산이 없는것 같군요!"
                                               : "판매량은 얼마로할까요?";
  s.HintText = MessageText::Text(amount_hint);
  Redraw(s);
  TradeWindow window;
  window.Mode = buying ? 1 : 0;
  window.Good = g;
  window.Factor = w.TradePriceFactors[g];
  window.Holding = kd.goods[g];
  window.CurrencyGood = c;
  window.CurrencyHolding = kd.goods[c];
  const int agreed = window.OpenTrade() ? window.RunModal() : 0;
  window.Destroy();
  // Agreeing to an amount of 0 is treated like cancelling.
  if (agreed != 1 || window.Amount == 0) return back_to_panel();

  // One roll serves both the price and the choice of pages, so what the speakers say agrees with
  // what was paid.
  const int r = HaggleRoll(w, trader);
  const TradeOutcome deal = buying ? BuyGoodsFor(w, w.PlayerKingdom, g, window.Amount, r)
                                   : SellGoodsFor(w, w.PlayerKingdom, g, window.Amount, r);
  const std::string name = NameOf(w, trader);
  // Three entries are the longest answer TradePageLines gives: two lines of haggling and the
  // result.
  TradeLine lines[3];
  const int n = TradePageLines(buying, deal.amount, r, lines);
  for (int i = 0; i < n; ++i) {
    switch (lines[i]) {
      case TradeLine::kTraderProtests: Page(s, i, trader, Phrase(w, kAdvisorLevy, 11, trader)); break;
      case TradeLine::kTraderGivesIn: Page(s, i, trader, Phrase(w, kAdvisorLevy, 12, trader)); break;
      case TradeLine::kMerchantConcedes:
        Page(s, i, kMerchantFace, Printf("%s님은 흥정에 강하시군요...\n할수없지요...", name.c_str()));
        break;
      case TradeLine::kMerchantPleads:
        Page(s, i, kMerchantFace, Printf("%s님! 요즘은 너무 불경기라...\n왠만하면 봐주시지요", name.c_str()));
        break;
      // The number is what the kingdom received: the goods when buying, the proceeds in currency
      // when selling.
      case TradeLine::kResult:
        Page(s, i, trader,
             buying ? Printf("%s(이)가\n%s(을)를 팔고, %s(을)를 %d 얻었습니다", name.c_str(), GoodName(c), GoodName(g),
                             deal.amount)
                    : Printf("%s(이)가\n%s(을)를 팔고, %s(을)를 %d 얻었습니다", name.c_str(), GoodName(g), GoodName(c),
                             deal.price));
        break;
    }
  }
  // A purchase can come out as 0 goods when the holding is already at the cap. The trader then
  // learns nothing, but his permission is still cleared below.
  if (deal.amount != 0) GrowthOnTrade(w, trader, w.PlayerKingdom);
  const int slot = s.Commands.TraderSlot;
  if (slot >= 0 && slot < kMemberSlots) s.Commands.TradeAllowed[slot] = 0;
  StartPages(s, n, 301);
}

}  // namespace

void MapScene::BuyGoods() { Trade(*this, true); }

void MapScene::SellGoods() { Trade(*this, false); }

// Rebuilds the month's menu without touching TradeAllowed, so stopping at the panel does not cost
// the trader his turn.
void MapScene::StopTrade() {
  BuildCommandMenu(world_.CurrentMonth);
  Redraw(*this);
}

int MapScene::CommandConscript() {
  Ask(*this,
      "병사의 수를 조절해 주십시오\n왼쪽클릭으로 늘리고, 오른쪽클릭으로 줄입니다\nCtrl를 누르면서 클릭하면 1씩 "
      "증감됩니다",
      -1);
  TroopWindow troops(world_);
  // If the window cannot open, 0 is returned and the menu is not rebuilt. Otherwise the menu
  // returns however the window was closed.
  if (!troops.OpenTroopWindow(world_.PlayerKingdom)) {
    troops.Destroy();
    return 0;
  }
  troops.RunModal();
  troops.Destroy();
  ReturnToMenu();
  return 1;
}

}  // namespace campaign

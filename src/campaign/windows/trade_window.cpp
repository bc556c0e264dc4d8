/*
 * Sets how much of a good to buy or sell and shows the currency left after the deal. The opener
 * fills Mode, Good, Factor, Holding and CurrencyHolding before Create, which derives the starting
 * Amount from them. The spin buttons then change Amount through the trade rules, and ShowNumbers
 * writes both figures into their labels. Cancel leaves Amount at its last value, so the opener has
 * to go by how the window closed.
 */
#include "campaign/windows/trade_window.h"

#include <cstdio>
#include <string>

#include "campaign/commands/trade_rules.h"
#include "campaign/texts/world_texts.h"
#include "engine/ui/image_button.h"
#include "engine/ui/repeat_button.h"
#include "engine/ui/text_label.h"

namespace campaign {
namespace {

const platform::ColorRef kWhite = platform::Rgb(255, 255, 255);

const char* GoodName(int g) { return g >= 0 && g < kGoodCount ? GoodsNames[g] : ""; }

}  // namespace

int TradeWindow::OpenTrade() { return Create((640 - kWidth) / 2, (480 - kHeight) / 2, kWidth, kHeight, nullptr); }

int TradeWindow::Create(int x, int y, int w, int h, Scene* parent) {
  const std::string caption = std::string(Mode == 1 ? "구입  " : "판매  ") + GoodName(Good);
  SetCaption(caption.c_str(), platform::Rgb(224, 201, 133));
  // A control that AddControl refuses still belongs to this function, which then frees it.
  auto add = [this](engine::Control* c) {
    if (!AddControl(c)) delete c;
  };
  auto* good = new engine::TextLabel();
  good->Create(-1, 17, 34, 40, 16, GoodName(Good), kWhite, 16, nullptr);
  add(good);
  auto* currency = new engine::TextLabel();
  currency->Create(-1, 17, 60, 40, 16, GoodName(CurrencyGood), kWhite, 16, nullptr);
  add(currency);
  const TradeTerms terms{Mode, Factor, Holding, CurrencyHolding};
  Amount = TradeStartAmount(terms);
  auto* amount = new engine::RightAlignedLabel();
  amount->Create(kAmountId, 84, 34, 28, 15, "", kWhite, 16, nullptr, 1);
  add(amount);
  auto* after = new engine::RightAlignedLabel();
  after->Create(kCurrencyId, 84, 60, 28, 15, "", kWhite, 16, nullptr, 1);
  add(after);
  auto* more = new engine::SpinButton();
  more->Create(kMoreId, 115, 36, 1);
  add(more);
  auto* less = new engine::SpinButton();
  less->Create(kLessId, 131, 36, 0);
  add(less);
  auto* ok = new engine::OkButton();
  ok->Create(kOkId, 17, 85);
  add(ok);
  auto* cancel = new engine::CancelButton();
  cancel->Create(kCancelId, 87, 85);
  add(cancel);
  // The two number labels were created empty and are looked up by id, so this must come after they
  // are added and Amount is set.
  ShowNumbers();
  return WindowBase::Create(x, y, w, h, parent);
}

void TradeWindow::ShowNumbers() {
  char text[16];
  std::snprintf(text, sizeof text, "%d", Amount);
  if (auto* label = static_cast<engine::TextLabel*>(FindControl(kAmountId))) label->SetText(text);
  std::snprintf(text, sizeof text, "%d", CurrencyAfter({Mode, Factor, Holding, CurrencyHolding}, Amount));
  if (auto* label = static_cast<engine::TextLabel*>(FindControl(kCurrencyId))) label->SetText(text);
}

int TradeWindow::PaintContents(platform::Surface* surface) {
  if (!surface) return 0;
  platform::DrawContext dc(*surface);
  // Each groove is a dark line with a light one directly below it, at y 53 and 54, then at 80 and
  // 81.
  for (int y : {53, 80}) {
    dc.FillRect({5, y, w_ - 6, y + 1}, platform::Rgb(41, 41, 24));
    dc.FillRect({5, y + 1, w_ - 6, y + 2}, platform::Rgb(140, 140, 123));
  }
  return 1;
}

int TradeWindow::OnCommand(int id, int code) {
  if (id == kOkId && code == engine::kCommandActivated) return Ok(), 1;
  if (id == kCancelId && code == engine::kCommandActivated) return Cancel(), 1;
  if ((id != kMoreId && id != kLessId) || (code != engine::kCommandActivated && code != engine::kCommandSpin)) return 0;
  // A single click moves the amount by 1, a spin command by 5. When SteppedAmount gives back the
  // same amount, the command still counts as handled but nothing is redrawn.
  const int step = code == engine::kCommandSpin ? 5 : 1;
  const int n = SteppedAmount({Mode, Factor, Holding, CurrencyHolding}, Amount, step, id == kMoreId);
  if (n == Amount) return 1;
  Amount = n;
  ShowNumbers();
  RedrawControl(FindControl(kAmountId));
  RedrawControl(FindControl(kCurrencyId));
  return 1;
}

}  // namespace campaign

/*
 * Lets the player pick a good from a priced list in which the currency good is disabled. Create
 * copies Prices and Currency into the list, so both must be set before it runs. Activating a row
 * stores its index in Chosen and ends the window.
 */
#include "campaign/windows/goods_select_window.h"

#include "campaign/texts/world_texts.h"
#include "campaign/windows/goods_list.h"
#include "engine/text/text_helpers.h"

namespace campaign {
namespace {

const platform::ColorRef kWhite = platform::Rgb(255, 255, 255);

}  // namespace

int GoodsSelectWindow::OpenGoodsSelect() {
  return Create((640 - kWidth) / 2, (480 - kHeight) / 2, kWidth, kHeight, nullptr);
}

int GoodsSelectWindow::Create(int x, int y, int w, int h, Scene* parent) {
  SetCaption("대상품목 선택", platform::Rgb(224, 201, 133));
  // Currency later indexes GoodsNames in PaintContents, so a value outside 0 to 3 becomes 3 here.
  if (Currency < 0 || Currency > 3) Currency = 3;
  engine::ListRow rows[kGoodCount + 1];
  int shown[kGoodCount + 1] = {};
  double prices[kGoodCount + 1] = {};
  for (int g = 0; g < kGoodCount; ++g) {
    rows[g] = {GoodsNames[g], g != Currency, 100 + g};
    shown[g] = 1;
    prices[g] = Prices[g];
  }
  // The extra last row has no text, so GoodsList draws no price for it.
  rows[kGoodCount] = {nullptr, 0, 0};
  auto* list = new GoodsList();
  list->Create(kListId, 6, 30, w - 12, h - 62, "", kWhite, 0, nullptr);
  list->SetRows(rows, kGoodCount + 1, shown, prices);
  if (!AddControl(list)) delete list;
  Chosen = -1;
  return WindowBase::Create(x, y, w, h, parent);
}

int GoodsSelectWindow::PaintContents(platform::Surface* surface) {
  WindowBase::PaintContents(surface);
  if (!surface || !CaptionFont()) return 1;
  platform::DrawContext dc(*surface);
  dc.SetFont(CaptionFont());
  dc.SetTextColor(kWhite);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  const platform::Rect r{6, 110, w_ - 10, 130};
  constexpr unsigned kLine = platform::kTextVCenter | platform::kTextSingleLine;
  engine::DrawShadowText(dc, "자국세력통화", -1, r, kLine);
  engine::DrawShadowText(dc, GoodsNames[Currency], -1, r, kLine | platform::kTextRight);
  return 1;
}

int GoodsSelectWindow::OnCommand(int id, int code) {
  // The accepted ids, 100 to 103, match the row ids 100 + g for goods 0 to 3. The id only admits
  // the command; the row comes from the list's selection.
  if (id < kListId || id > kListId + 3 || code != engine::kCommandActivated) return 0;
  auto* list = static_cast<GoodsList*>(FindControl(kListId));
  const int row = list ? list->GetSelection(1) : -1;
  if (row < 0) return 0;
  Chosen = row;
  Ok();
  return 1;
}

}  // namespace campaign

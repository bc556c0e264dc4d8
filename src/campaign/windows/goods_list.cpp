/*
 * Extends the list box with a price column, kept in arrays parallel to the rows and drawn over
 * what the base class has painted.
 */
#include "campaign/windows/goods_list.h"

#include <cstdio>

#include "engine/text/text_helpers.h"

namespace campaign {

int GoodsList::SetRows(const engine::ListRow* rows, int count, const int* shown, const double* prices) {
  if (!AddRows(rows, count)) return 0;
  for (int i = 0; i < count && i < kMaxRows; ++i) {
    // Without a shown array no row displays a price.
    shown_[i] = shown ? shown[i] : 0;
    prices_[i] = prices ? prices[i] : 0.0;
  }
  return 1;
}

void GoodsList::DrawRow(int index, platform::DrawContext& dc) {
  ListBox::DrawRow(index, dc);
  if (index < 0 || index >= RowCount()) return;
  const engine::ListRow& row = Row(index);
  if (!row.text || !row.enabled || !shown_[index]) return;
  char text[16];
  // A negative price stands for none and prints as dashes; 12.34 prints as 12.3, padded to five
  // characters.
  if (prices_[index] < 0.0) std::snprintf(text, sizeof text, "- - -");
  else std::snprintf(text, sizeof text, "%5.1f", prices_[index]);
  platform::Rect r = RowRect(index);
  r.right -= 15;
  engine::DrawShadowText(dc, text, -1, r, platform::kTextRight | platform::kTextVCenter | platform::kTextSingleLine);
}

}  // namespace campaign

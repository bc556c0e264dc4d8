#pragma once

#include <array>

#include "engine/ui/list_box.h"

namespace campaign {

// The goods list of the merchant's goods window: each enabled row may show
// its price at its right.
class GoodsList : public engine::ListBox {
 public:
  // Adds the rows and keeps each row's shown flag and price.
  int SetRows(const engine::ListRow* rows, int count, const int* shown, const double* prices);
  void DrawRow(int index, platform::DrawContext& dc) override;

  double Price(int index) const { return index >= 0 && index < kMaxRows ? prices_[index] : 0.0; }

 private:
  std::array<double, kMaxRows> prices_{};
  std::array<int, kMaxRows> shown_{};
};

}  // namespace campaign

#pragma once

#include "engine/ui/text_label.h"

namespace engine {

// One row of a list. A row without text is a separator. The list keeps the
// pointer: the text belongs to the caller and must outlive the list.
struct ListRow {
  const char* text = nullptr;
  int enabled = 1;
  int value = 0;
};

// A menu or selection list (type 0) in the label's font: the highlight
// follows the pointer and a press picks the row under it. Rows lay
// themselves out at every draw.
class ListBox : public TextLabel {
 public:
  static constexpr int kMaxRows = 20;

  // Refused whole (0) when the rows would reach 20, so a list holds at most 19.
  int AddRows(const ListRow* rows, int n);
  // By index (by_index 1) or by the first row with that value. Returns the
  // previous selection.
  int Select(int key, int by_index);
  // -1 without a selection; mode 1 the index, any other mode the value.
  int GetSelection(int mode) const;
  int RowCount() const { return count_; }
  const ListRow& Row(int index) const { return rows_[index]; }
  // Where row index was laid out by the last draw.
  const platform::Rect& RowRect(int index) const { return row_rects_[index]; }

  int Draw(platform::Surface* surface, platform::Rect* out) override;
  int OnLButtonDown(int x, int y, int* redraw) override;
  int OnMouseMove(int x, int y, int* redraw) override;
  // Draws one row at its laid-out rectangle; list variants override it.
  virtual void DrawRow(int index, platform::DrawContext& dc);

 protected:
  int Selection() const { return selection_; }
  // For lists that place their rows themselves.
  void SetRowRect(int index, const platform::Rect& rect) {
    if (index >= 0 && index < kMaxRows) row_rects_[index] = rect;
  }

 private:
  // The selectable row under the point, or -1.
  int RowAt(int x, int y) const;
  int PickAt(int x, int y, int* redraw);

  int count_ = 0;
  int selection_ = -1;
  ListRow rows_[kMaxRows];
  platform::Rect row_rects_[kMaxRows];
};

}  // namespace engine

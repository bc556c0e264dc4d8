/*
 * Keeps a list of rows, lays them out while drawing and lets the pointer choose among them. Draw
 * computes each row's rectangle, stores it and calls DrawRow, and the pointer handlers later
 * search those same rectangles, so hits are right only after a draw. The selection is one index
 * shared by Select, the pointer handlers and the highlight, with -1 for none.
 */
#include "engine/ui/list_box.h"

#include <algorithm>

#include "engine/text/text_helpers.h"
#include "engine/ui/dialog_skin.h"
#include "engine/ui/skin_cells.h"

namespace engine {
namespace {

constexpr platform::ColorRef kRowText = platform::Rgb(255, 255, 255);
constexpr platform::ColorRef kRowDisabled = platform::Rgb(142, 138, 187);
constexpr platform::ColorRef kEtchDark = platform::Rgb(41, 41, 24);
constexpr platform::ColorRef kEtchLight = platform::Rgb(140, 140, 123);
constexpr platform::Rect kHighlightTile = skin_cells::kHighlight;
constexpr int kSeparatorHeight = 4;

}  // namespace

int ListBox::AddRows(const ListRow* rows, int n) {
  // With 15 rows present, 4 more are taken and 5 are refused.
  if (!rows || n < 0 || count_ + n >= kMaxRows) return 0;
  for (int i = 0; i < n; ++i) rows_[count_ + i] = rows[i];
  count_ += n;
  return 1;
}

int ListBox::Select(int key, int by_index) {
  const int previous = selection_;
  int index = key;
  if (!by_index) {
    index = -1;
    for (int i = 0; i < count_; ++i) {
      if (rows_[i].value == key) {
        index = i;
        break;
      }
    }
    // An unknown value leaves the selection as it was.
    if (index < 0) return previous;
  }
  // By index, 25 in a list of 10 changes nothing, while -1, a separator or a disabled row clears
  // the selection.
  if (index >= count_) return previous;
  if (index < 0 || !rows_[index].text || !rows_[index].enabled) {
    selection_ = -1;
  } else {
    selection_ = index;
  }
  return previous;
}

int ListBox::GetSelection(int mode) const {
  if (selection_ < 0) return -1;
  return mode == 1 ? selection_ : rows_[selection_].value;
}

int ListBox::Draw(platform::Surface* surface, platform::Rect* out) {
  if (out) *out = GetRect();
  if (!surface) return 0;
  platform::DrawContext dc(*surface);
  dc.SetFont(font_.get());
  dc.SetTextColor(colour_);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  int top = y_ + 2;
  for (int i = 0; i < count_; ++i) {
    // With y_ 50, a text row 16 high covers 52 to 68 and a separator after it 69 to 73; one pixel
    // stays free between rows.
    const int height = rows_[i].text ? dc.TextExtent(rows_[i].text).cy : kSeparatorHeight;
    row_rects_[i] = platform::Rect{x_, top, x_ + w_, top + height};
    DrawRow(i, dc);
    top = row_rects_[i].bottom + 1;
  }
  // The list ends with its last row, so that its hit test and its redraws
  // reach the last row's bottom lines too.
  if (count_ > 0) h_ = row_rects_[count_ - 1].bottom - y_;
  // Reported again because the height may have changed since the first line of this method.
  if (out) *out = GetRect();
  return 1;
}

void ListBox::DrawRow(int index, platform::DrawContext& dc) {
  if (index < 0 || index >= count_) return;
  const platform::Rect r = row_rects_[index];
  const ListRow& row = rows_[index];
  platform::Surface* skin = DialogSkin();
  if (index == selection_ && skin) {
    const int tw = kHighlightTile.Width(), th = kHighlightTile.Height();
    for (int ty = r.top; ty < r.bottom; ty += th) {
      for (int tx = r.left; tx < r.right; tx += tw) {
        // The last piece in each direction is cut to the row: a tile 8 wide would fill a row of 20
        // with pieces of 8, 8 and 4.
        const platform::Rect piece{kHighlightTile.left, kHighlightTile.top,
                                   kHighlightTile.left + std::min(tw, r.right - tx),
                                   kHighlightTile.top + std::min(th, r.bottom - ty)};
        platform::Blit(dc.Target(), tx, ty, *skin, piece);
      }
    }
  }
  if (row.text) {
    const platform::ColorRef old = dc.SetTextColor(row.enabled ? kRowText : kRowDisabled);
    DrawShadowText(dc, row.text, -1, r, platform::kTextVCenter);
    dc.SetTextColor(old);
  } else {
    // The two strokes take the middle of the separator's four pixel lines, leaving one free above
    // and below.
    dc.SetPenColor(kEtchDark);
    dc.MoveTo(r.left, r.top + 1);
    dc.LineTo(r.right, r.top + 1);
    dc.SetPenColor(kEtchLight);
    dc.MoveTo(r.left, r.top + 2);
    dc.LineTo(r.right, r.top + 2);
  }
}

int ListBox::RowAt(int x, int y) const {
  for (int i = 0; i < count_; ++i) {
    if (row_rects_[i].Contains(x, y)) return (rows_[i].text && rows_[i].enabled) ? i : -1;
  }
  return -1;
}

int ListBox::PickAt(int x, int y, int* redraw) {
  *redraw = 0;
  if (!HitTest(x, y)) return 0;
  const int row = RowAt(x, y);
  // Inside the list, a separator, a disabled row or the gap between rows gives -1 and clears the
  // highlight; outside, the early return keeps the last selection.
  if (row != selection_) {
    selection_ = row;
    *redraw = 1;
  }
  return 1;
}

int ListBox::OnLButtonDown(int x, int y, int* redraw) {
  PickAt(x, y, redraw);
  // Returning 0 means the list is not held after the press; the picked row stays in selection_.
  return 0;
}

int ListBox::OnMouseMove(int x, int y, int* redraw) { return PickAt(x, y, redraw); }

}  // namespace engine

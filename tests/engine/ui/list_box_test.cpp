/*
 * Checks a list box at two levels: first the row store and selection rules on a bare ListBox, then
 * the layout and painted pixels of a list inside a window. The selection tests share ten rows
 * added in SetUp. The drawing tests build on the display and skin that UiTest sets up, add the
 * list to a ProbeWindow before creating it, and read the window's content surface. They are
 * skipped when no dialog font can be made.
 */
#include "engine/ui/list_box.h"

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace {

using engine::ListBox;
using engine::ListRow;

// The parameters run text, value, enabled, but ListRow is filled as text, enabled, value, so the
// last two swap places here.
ListRow Text(const char* t, int value, int enabled = 1) { return {t, enabled, value}; }
// A null text makes the row a separator. Its value of -1 can still be looked up, which one of the
// selection cases relies on.
ListRow Separator() { return {nullptr, 1, -1}; }

// A batch goes in whole or not at all: 10 + 10 = 20 is refused and leaves 10 rows, while 10 + 9 =
// 19 just fits. An empty batch succeeds even on a full list.
TEST(ListBoxRows, AListHoldsAtMostNineteenRowsAndRefusesAWholeBatch) {
  std::vector<ListRow> ten(10, Text("x", 1));
  ListBox list;
  EXPECT_EQ(list.AddRows(ten.data(), 10), 1);
  EXPECT_EQ(list.AddRows(ten.data(), 10), 0) << "20 rows would be too many";
  EXPECT_EQ(list.RowCount(), 10);
  EXPECT_EQ(list.AddRows(ten.data(), 9), 1);
  EXPECT_EQ(list.RowCount(), 19);
  EXPECT_EQ(list.AddRows(ten.data(), 1), 0);
  EXPECT_EQ(list.AddRows(ten.data(), 0), 1);
  EXPECT_EQ(list.RowCount(), 19);
}

// Values 100 to 107, a separator (value -1), a disabled row (value 108).
class ListBoxSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<ListRow> rows;
    for (int i = 0; i < 8; ++i) rows.push_back(Text("row", 100 + i));
    rows.push_back(Separator());
    rows.push_back(Text("off", 108, 0));
    ASSERT_EQ(list_.AddRows(rows.data(), static_cast<int>(rows.size())), 1);
  }
  ListBox list_;
};

TEST_F(ListBoxSelect, ByIndexAndByValue) {
  struct Case {
    const char* what;
    int start;  // index selected first, -1 none
    int key, by_index;
    int index_after;
  };
  const Case cases[] = {
      {"index", -1, 3, 1, 3},
      {"index of the separator clears", 3, 8, 1, -1},
      {"index of the disabled row clears", 3, 9, 1, -1},
      {"index past the rows changes nothing", 3, 10, 1, 3},
      {"negative index clears", 3, -1, 1, -1},
      {"value", -1, 105, 0, 5},
      {"value nobody has changes nothing", 2, 11, 0, 2},
      {"value of the separator clears", 2, -1, 0, -1},
      {"value of the disabled row clears", 2, 108, 0, -1},
  };
  // One list serves all cases, so each begins by setting its own start row; -1 clears what the
  // case before left. Select returns the index selected before the call, even when the call itself
  // picks by value.
  for (const Case& c : cases) {
    list_.Select(c.start, 1);
    ASSERT_EQ(list_.GetSelection(1), c.start);
    EXPECT_EQ(list_.Select(c.key, c.by_index), c.start) << c.what << ": returns the previous selection";
    EXPECT_EQ(list_.GetSelection(1), c.index_after) << c.what;
  }
}

TEST_F(ListBoxSelect, GetSelectionGivesTheIndexOrTheValue) {
  EXPECT_EQ(list_.GetSelection(0), -1);
  EXPECT_EQ(list_.GetSelection(1), -1);
  list_.Select(6, 1);
  EXPECT_EQ(list_.GetSelection(1), 6);
  EXPECT_EQ(list_.GetSelection(0), 106);
  // An argument of 2 gives the value 106, as 0 does, so a nonzero flag is not enough to get the
  // index.
  EXPECT_EQ(list_.GetSelection(2), 106);
}

// A list drawn in a window, for its layout and looks.
class ListBoxDraw : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A failed ASSERT in UiTest::SetUp returns from that function alone, so without this check the
    // setup would go on with no display or skin.
    if (HasFailure()) return;
    font_ = engine::MakeDialogFont(16);
    if (!font_) GTEST_SKIP() << "no Korean face installed";
    list_ = new ListBox();
    list_->Create(9, 20, 30, 130, 200, "", platform::Rgb(255, 255, 255), 16, nullptr);
    const ListRow rows[] = {Text("가나다", 1), Separator(), Text("Off", 2, 0), Text("On", 3)};
    ASSERT_EQ(list_->AddRows(rows, 4), 1);
    ASSERT_EQ(w_.AddControl(list_), 1);
    // Create shifts the window by (+64, -32), so (-64, 32) puts it at the screen's top-left
    // corner.
    ASSERT_EQ(w_.Create(-64, 32, 200, 200, backdrop_), 1);
  }
  // Pixels of value v inside r of the content surface.
  int Count(const platform::Rect& r, uint32_t v) const {
    // The right and bottom edges are left out, so adjoining rows never count the same pixel twice.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += w_.ContentSurface()->GetPixel(x, y) == v;
    return n;
  }

  std::unique_ptr<platform::Font> font_;
  ui_test::ProbeWindow w_;
  ListBox* list_ = nullptr;
};

TEST_F(ListBoxDraw, RowsLayThemselvesOutAndTheListShrinksToThem) {
  // Rows start 2 pixels below the list's top, lie 1 pixel apart, and a separator is 4 tall. With a
  // line of 16 the tops and bottoms are 32-48, 49-53, 54-70 and 71-87, and the list's asked height
  // of 200 shrinks to end at 87.
  const int line = font_->Metrics().Height();
  EXPECT_EQ(list_->RowRect(0), (platform::Rect{20, 32, 150, 32 + line}));
  EXPECT_EQ(list_->RowRect(1), (platform::Rect{20, 33 + line, 150, 37 + line}));
  EXPECT_EQ(list_->RowRect(2), (platform::Rect{20, 38 + line, 150, 38 + 2 * line}));
  EXPECT_EQ(list_->RowRect(3), (platform::Rect{20, 39 + 2 * line, 150, 39 + 3 * line}));
  EXPECT_EQ(list_->GetRect(), (platform::Rect{20, 30, 150, 39 + 3 * line})) << "down to the last row's bottom";
}

TEST_F(ListBoxDraw, SeparatorIsAnEtchedLineAndDisabledRowsAreGreyedOut) {
  const platform::Rect sep = list_->RowRect(1);
  // Colours go through RGB565 before comparing, because the surface keeps fewer bits per channel
  // than Rgb takes.
  auto px = [](int r, int g, int b) {
    return platform::PixelFromColor(platform::PixelFormat::Rgb565(), platform::Rgb(r, g, b));
  };
  EXPECT_EQ(Count({sep.left, sep.top + 1, sep.right, sep.top + 2}, px(41, 41, 24)), sep.Width());
  EXPECT_EQ(Count({sep.left, sep.top + 2, sep.right, sep.top + 3}, px(140, 140, 123)), sep.Width());
  // Glyph shapes depend on the installed font, so text is checked by a minimum of pixels in its
  // colour. White, 0xFFFF, must be absent from the disabled row.
  EXPECT_GT(Count(list_->RowRect(2), px(142, 138, 187)), 5);
  EXPECT_EQ(Count(list_->RowRect(2), 0xFFFF), 0);
  EXPECT_GT(Count(list_->RowRect(3), 0xFFFF), 5);
  EXPECT_GT(Count(list_->RowRect(0), 0xFFFF), 20) << "Korean text";
}

TEST_F(ListBoxDraw, SelectedRowIsTiledWithTheHighlightCutToTheRow) {
  list_->Select(3, 1);
  w_.RedrawControl(list_);
  const platform::Rect row = list_->RowRect(3);
  const uint32_t tile = ui_test::CellPixel("highlight");
  // Tiles of 60 x 15 across the 130-pixel row, the last column and row cut.
  EXPECT_EQ(w_.ContentSurface()->GetPixel(row.right - 1, row.bottom - 1), tile);
  // Column 65 falls in the second tile, at its column 5, so this fails if the highlight is drawn
  // once instead of repeated.
  EXPECT_EQ(w_.ContentSurface()->GetPixel(row.left + 65, row.top), tile);
  EXPECT_NE(w_.ContentSurface()->GetPixel(row.left, row.bottom), tile);
  EXPECT_NE(w_.ContentSurface()->GetPixel(row.right, row.top), tile);
  EXPECT_EQ(Count(list_->RowRect(0), tile), 0);
  // Moving the selection erases the old highlight from the frame.
  list_->Select(0, 1);
  w_.RedrawControl(list_);
  EXPECT_EQ(Count(row, tile), 0);
  EXPECT_GT(Count(list_->RowRect(0), tile), 0);
}

}  // namespace

/*
 * Draws Korean text with the engine's text helpers onto a small 16-bit surface and judges the
 * result by its pixels. SetUp prepares a grey surface and a context with a white transparent font;
 * the tests then look for white as text and black as shadow or outline. Measurements are taken by
 * scanning the surface, so a test that draws twice must fill it with grey in between.
 */
#include "engine/text/text_helpers.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Rect;

class TextHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = platform::Font::Create("굴림", 16, false, platform::Codepage::kCp949);
    // Skipping here keeps the test bodies from running, which use the surface and context without
    // a null check.
    if (!font_) GTEST_SKIP() << "no Korean face installed";
    surface_ = platform::Surface::Create(200, 100);
    dc_ = std::make_unique<platform::DrawContext>(*surface_);
    dc_->SetFont(font_.get());
    dc_->SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc_->SetTextColor(platform::Rgb(255, 255, 255));
    platform::Fill(*surface_, surface_->Bounds(), kGrey);
  }

  // Rows holding at least one white pixel.
  std::set<int> WhiteRows() const {
    std::set<int> rows;
    for (int y = 0; y < surface_->Height(); ++y)
      for (int x = 0; x < surface_->Width(); ++x)
        if (surface_->GetPixel(x, y) == 0xFFFF) rows.insert(y);
    return rows;
  }
  int CountValue(uint32_t v) const {
    int n = 0;
    for (int y = 0; y < surface_->Height(); ++y)
      for (int x = 0; x < surface_->Width(); ++x) n += surface_->GetPixel(x, y) == v;
    return n;
  }

  // Mid grey in 5-6-5 bits (16, 32, 16), different from both white text and black shadow, so
  // untouched pixels count as neither.
  static constexpr uint32_t kGrey = 0x8410;
  std::unique_ptr<platform::Font> font_;
  std::unique_ptr<platform::Surface> surface_;
  std::unique_ptr<platform::DrawContext> dc_;
};

TEST_F(TextHelpersTest, LinesAdvanceByTheirHeightPlusTheGapAndSkipEmptyLines) {
  // The bands below rest on this height: each line advances 16 + 4 = 20 pixels from 10. If the
  // empty line took up space, the third would start at 70 instead of 50.
  ASSERT_EQ(font_->Metrics().Height(), 16);
  // Three lines, one empty line between the second and the third.
  EXPECT_EQ(engine::DrawShadowTextLines(*dc_, "가\n나\n\n다", -1, Rect{0, 10, 200, 20}, 0, 4), 1);
  std::set<int> rows = WhiteRows();
  ASSERT_FALSE(rows.empty());
  // Each line's glyphs stay inside its own 16-pixel band, at 10, 30 and 50.
  for (int y : rows) {
    const bool in_band = (y >= 10 && y < 26) || (y >= 30 && y < 46) || (y >= 50 && y < 66);
    EXPECT_TRUE(in_band) << y;
  }
  EXPECT_TRUE(*rows.rbegin() >= 50) << "third line drawn below the rectangle's bottom";
}

TEST_F(TextHelpersTest, ShadowIsBlackAndOneDownRight) {
  engine::DrawShadowText(*dc_, "가", -1, Rect{20, 20, 100, 60}, 0);
  EXPECT_GT(CountValue(0), 0);
  // Every shadow pixel has the text pixel one up-left of it or is covered.
  for (int y = 1; y < 100; ++y)
    for (int x = 1; x < 200; ++x)
      if (surface_->GetPixel(x, y) == 0) {
        EXPECT_EQ(surface_->GetPixel(x - 1, y - 1), 0xFFFFu) << x << "," << y;
      }
  // The black shadow must not leave its colour behind in the context, or the caller's next text
  // would change colour.
  EXPECT_EQ(dc_->TextColor(), platform::Rgb(255, 255, 255));
}

TEST_F(TextHelpersTest, OutlineSurroundsTheText) {
  const int h = engine::DrawOutlineText(*dc_, "가", -1, Rect{20, 20, 100, 60}, 0);
  // The result is the height of the text alone; the outline rows above and below it are not added.
  EXPECT_EQ(h, 16);
  // Left of the leftmost text pixel of a row sits a black outline pixel.
  bool checked = false;
  for (int y = 20; y < 40 && !checked; ++y)
    for (int x = 20; x < 60; ++x)
      if (surface_->GetPixel(x, y) == 0xFFFF) {
        // The scan runs from the left, so this is the first white pixel of its row and its left
        // neighbour cannot belong to the glyph.
        EXPECT_EQ(surface_->GetPixel(x - 1, y), 0u);
        checked = true;
        break;
      }
  EXPECT_TRUE(checked);
}

TEST_F(TextHelpersTest, TextOutLengthCountsBytes) {
  // Were the length counted in characters, this would draw two syllables and differ from the
  // single one drawn at the end.
  engine::TextOutShadow(*dc_, 0, 0, "가나다", 2);  // one syllable
  const int one = CountValue(0xFFFF);
  platform::Fill(*surface_, surface_->Bounds(), kGrey);
  engine::TextOutShadow(*dc_, 0, 0, "가나다", -1);
  EXPECT_GT(CountValue(0xFFFF), one * 2);
  platform::Fill(*surface_, surface_->Bounds(), kGrey);
  engine::TextOutShadow(*dc_, 0, 0, "가", 2);
  EXPECT_EQ(CountValue(0xFFFF), one);
}

}  // namespace

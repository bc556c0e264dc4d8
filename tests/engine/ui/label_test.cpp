// Labels, caption frames, fixed image buttons and the bounded text fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/ui/caption_frame.h"
#include "engine/ui/image_button.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "platform/surface.h"

namespace {

using platform::Rect;

TEST(TextField, CutsBetweenCharactersWithinTheField) {
  struct Case {
    std::string text;
    size_t size, kept;
  };
  const std::string ga = "가";  // two bytes in the game's code page
  ASSERT_EQ(ga.size(), 2u);
  std::string ga26;
  for (int i = 0; i < 26; ++i) ga26 += ga;
  // The size includes the terminating zero. ga26 is 52 bytes, and 51 of them would split the last
  // syllable, so 50 remain; with "a" in front, 1 + 25 * 2 = 51 fits exactly. "ab" plus a syllable
  // needs 5 bytes, so a field of 4 keeps only "ab".
  const Case cases[] = {
      {std::string(60, 'a'), 52, 51}, {std::string(51, 'a'), 52, 51}, {ga26, 52, 50},
      {"a" + ga26, 52, 51},           {ga26, 100, 52},                 {"", 52, 0},
      {"ab" + ga, 4, 2},
  };
  for (const Case& c : cases) {
    char field[128];
    // The filler leaves no zero byte in the field, so the terminator found below must have been
    // written by CopyTextField.
    std::memset(field, 'x', sizeof field);
    engine::CopyTextField(field, c.size, c.text.c_str());
    EXPECT_EQ(std::strlen(field), c.kept) << c.text.size() << " bytes into " << c.size;
    EXPECT_EQ(std::string(field), c.text.substr(0, c.kept));
  }
  // A null text must empty the field, not leave the old content standing.
  char field[8] = "old";
  engine::CopyTextField(field, sizeof field, nullptr);
  EXPECT_STREQ(field, "");
}

TEST(ControlRect, RightAndBottomEdgesLieOutside) {
  engine::TextLabel label;
  // Create takes position and size, while the rectangle holds edges: 10 + 30 = 40 and 20 + 40 =
  // 60.
  label.Create(-1, 10, 20, 30, 40, "x", 0, 0, nullptr);
  EXPECT_EQ(label.GetRect(), (Rect{10, 20, 40, 60}));
  struct Case {
    int x, y;
    bool inside;
  };
  // Column 39 and row 59 are the last ones inside; 40 and 60 already miss.
  const Case cases[] = {{10, 20, true}, {39, 59, true}, {40, 30, false}, {20, 60, false}, {9, 30, false}};
  for (const Case& c : cases) EXPECT_EQ(label.HitTest(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(FixedButtons, SizesIdsAndTypes) {
  engine::CloseButton close;
  close.Create(7, 10, 5);
  EXPECT_EQ(close.GetId(), 0) << "the close button is always id 0";
  // The button brings its own size, 16 by 16, as Create is given only an id and a position.
  EXPECT_EQ(close.GetRect(), (Rect{10, 5, 26, 21}));
  engine::YesButton yes;
  yes.Create(102, 58, 43);
  EXPECT_EQ(yes.GetId(), 102);
  EXPECT_EQ(yes.GetType(), engine::kControlImageButton);
  // Yes and cancel are 58 by 24: 58 + 58 = 116 and 43 + 24 = 67.
  EXPECT_EQ(yes.GetRect(), (Rect{58, 43, 116, 67}));
  engine::CancelButton cancel;
  cancel.Create(3, 0, 0);
  EXPECT_EQ(cancel.GetRect(), (Rect{0, 0, 58, 24}));
}

class LabelDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the presence of a face matters here; the font made for the check is dropped at once.
    if (!engine::MakeDialogFont(16)) GTEST_SKIP() << "no Korean face installed";
    surface_ = platform::Surface::Create(200, 100);
  }
  // Bounds of the white pixels.
  Rect White() const {
    // Starts inside out, so the first white pixel sets all four edges. With no white pixel the
    // left edge stays greater than the right. Right and bottom are one past the last pixel, like
    // the edges of the other rectangles.
    Rect r{1000, 1000, -1, -1};
    for (int y = 0; y < surface_->Height(); ++y)
      for (int x = 0; x < surface_->Width(); ++x)
        if (surface_->GetPixel(x, y) == 0xFFFF) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r;
  }
  std::unique_ptr<platform::Surface> surface_;
};

TEST_F(LabelDraw, FontHeightZeroMeansSixteenPixels) {
  engine::TextLabel zero, ten;
  zero.Create(-1, 0, 0, 10, 10, "", 0, 0, nullptr);
  ten.Create(-1, 0, 0, 10, 10, "", 0, 10, nullptr);
  ASSERT_NE(zero.LabelFont(), nullptr);
  ASSERT_NE(ten.LabelFont(), nullptr);
  EXPECT_EQ(zero.LabelFont()->Metrics().Height(), engine::MakeDialogFont(16)->Metrics().Height());
  EXPECT_EQ(ten.LabelFont()->Metrics().Height(), engine::MakeDialogFont(10)->Metrics().Height());
  // Guards the two comparisons above, which would also hold if the requested height made no
  // difference.
  EXPECT_LT(ten.LabelFont()->Metrics().Height(), zero.LabelFont()->Metrics().Height());
}

TEST_F(LabelDraw, TextStandsAtTheTopWithAShadowAndItsTextIsBounded) {
  engine::TextLabel label;
  label.Create(-1, 10, 10, 150, 80, "가나다", platform::Rgb(255, 255, 255), 16, nullptr);
  platform::Rect out;
  EXPECT_EQ(label.Draw(surface_.get(), &out), 1);
  // The label reports its full rectangle, 10 + 150 by 10 + 80, however little of it the text
  // covers.
  EXPECT_EQ(out, (Rect{10, 10, 160, 90}));
  const Rect white = White();
  EXPECT_GE(white.left, 10);
  EXPECT_GE(white.top, 10);
  // A 16-pixel line centred in 80 would start near 10 + 32 = 42, well below this limit.
  EXPECT_LE(white.bottom, 10 + 20) << "not centred in the 80-pixel height";
  EXPECT_EQ(surface_->GetPixel(white.left + 1, white.top + 1) == 0xFFFF ||
                surface_->GetPixel(white.left + 1, white.top + 1) == 0,
            true);

  std::string long_text;
  for (int i = 0; i < 30; ++i) long_text += "가";
  label.SetText(long_text.c_str());
  // Of the 60 bytes, 25 whole syllables remain, the same result as ga26 in a 52-byte field above.
  EXPECT_EQ(std::strlen(label.Text()), 50u);
  label.SetText(nullptr);
  EXPECT_STREQ(label.Text(), "");
}

TEST_F(LabelDraw, RightAlignedLabelPutsItsTextAtTheRightEdge) {
  engine::RightAlignedLabel right, left;
  // The last argument selects the alignment: 1 for right, 0 for left.
  right.Create(-1, 10, 10, 150, 20, "123", platform::Rgb(255, 255, 255), 16, nullptr, 1);
  left.Create(-1, 10, 40, 150, 20, "123", platform::Rgb(255, 255, 255), 16, nullptr, 0);
  right.Draw(surface_.get(), nullptr);
  left.Draw(surface_.get(), nullptr);
  int right_min = 1000, left_max = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (surface_->GetPixel(x, y) == 0xFFFF) {
        // The labels cover rows 10 to 29 and 40 to 59, so row 30 separates their pixels in a
        // single scan.
        if (y < 30) right_min = std::min(right_min, x);
        else left_max = std::max(left_max, x);
      }
  EXPECT_GT(right_min, 100);
  EXPECT_LT(left_max, 60);
}

// Pixels of the two etch colours along one row or column.
constexpr uint32_t Px(int r, int g, int b) {
  // Packs a colour into 5-6-5 bits as GetPixel returns it, dropping the low bits: (41, 41, 24)
  // becomes 5, 10, 3, which is 0x2943.
  return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}
constexpr uint32_t kDark = Px(41, 41, 24), kLight = Px(140, 140, 123);

TEST(CaptionFrameDraw, WithoutCaptionAClosedEtchedRectangle) {
  auto s = platform::Surface::Create(100, 100);
  engine::CaptionFrame frame;
  // The last dark column is 10 + 50 - 1 = 59 and the last dark row 10 + 30 - 1 = 39. Without a
  // caption no font is needed, hence the null.
  frame.Create(-1, 10, 10, 50, 30, "", 0, nullptr);
  frame.Draw(s.get(), nullptr);
  // Dark: (10..59, 10), (59, 10..39), (10..59, 39), (10, 10..39).
  for (int x = 10; x < 60; ++x) {
    EXPECT_EQ(s->GetPixel(x, 10), kDark) << x;
    // The light left column, drawn last, crosses the dark bottom row.
    EXPECT_EQ(s->GetPixel(x, 39), x == 11 ? kLight : kDark) << x;
  }
  for (int y = 10; y < 40; ++y) {
    EXPECT_EQ(s->GetPixel(10, y), kDark) << y;
    EXPECT_EQ(s->GetPixel(59, y), kDark) << y;
  }
  // Light, one lower and to the right: the top row stops short of the dark
  // corner, the right column and bottom row lie outside the dark ones.
  EXPECT_EQ(s->GetPixel(11, 11), kLight);
  EXPECT_EQ(s->GetPixel(58, 11), kLight);
  EXPECT_EQ(s->GetPixel(60, 11), kLight);
  EXPECT_EQ(s->GetPixel(60, 39), kLight);
  EXPECT_EQ(s->GetPixel(60, 40), kLight);
  EXPECT_EQ(s->GetPixel(11, 40), kLight);
  EXPECT_EQ(s->GetPixel(10, 40), 0u) << "the line leaves out its end point";
  EXPECT_EQ(s->GetPixel(11, 41), kLight);
  EXPECT_EQ(s->GetPixel(11, 12), kLight);
  EXPECT_EQ(s->GetPixel(35, 25), 0u) << "the inside is left alone";
}

TEST(CaptionFrameDraw, CaptionBreaksTheTopEdge) {
  auto font = engine::MakeDialogFont(16);
  if (!font) GTEST_SKIP() << "no Korean face installed";
  auto s = platform::Surface::Create(200, 100);
  platform::DrawContext dc(*s);
  dc.SetFont(font.get());
  // Measured with the font the frame will use, so the expected positions follow whatever face is
  // installed.
  const platform::Size ext = dc.TextExtent("병력");
  engine::CaptionFrame frame;
  frame.Create(-1, 10, 10, 150, 60, "병력", platform::Rgb(224, 201, 133), font.get());
  platform::Rect out;
  frame.Draw(s.get(), &out);
  // With a caption, Draw reports the caption's area and not the frame's; the text starts 10 pixels
  // right of the frame's left edge.
  EXPECT_EQ(out, (Rect{20, 10, 20 + ext.cx, 10 + ext.cy}));
  // The top edge moves down to the middle of the caption: for a text 16 pixels high it lies at row
  // 18.
  const int ty = 10 + ext.cy / 2;
  EXPECT_EQ(s->GetPixel(10, ty), kDark);
  EXPECT_EQ(s->GetPixel(14, ty), kDark);
  EXPECT_NE(s->GetPixel(15, ty), kDark) << "stops 5 pixels right of the left edge";
  EXPECT_NE(s->GetPixel(19 + ext.cx, ty), kDark);
  // The caption ends before column 20 + cx, so the edge goes on in the first column past it; for a
  // text 32 pixels wide that is column 52.
  EXPECT_EQ(s->GetPixel(20 + ext.cx, ty), kDark) << "resumes 10 pixels after the caption";
  EXPECT_EQ(s->GetPixel(159, ty), kDark);
  // The caption shifts only the top edge; the bottom right corner stays at 10 + 150 - 1 and 10 +
  // 60 - 1.
  EXPECT_EQ(s->GetPixel(159, 69), kDark);
  EXPECT_NE(s->GetPixel(10, 10), kDark) << "no edge above the caption's middle";
  EXPECT_EQ(s->GetPixel(11, ty + 1), kLight);
}

}  // namespace

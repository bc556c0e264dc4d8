#include <gtest/gtest.h>

#include "platform/surface.h"
#include "platform/system.h"
#include "platform/text.h"

using platform::Codepage;

namespace {

// "한글" in CP949 and "日本" in CP932, as bytes.
const std::string kHangul = "\xC7\xD1\xB1\xDB";
const std::string kKanji = "\x93\xFA\x96\x7B";

TEST(Codepage, DecodesBothProgramsText) {
  EXPECT_EQ(platform::ToUtf8(kHangul, Codepage::kCp949), "한글");
  EXPECT_EQ(platform::ToUtf8(kKanji, Codepage::kCp932), "日本");
  EXPECT_EQ(platform::FromUtf8("한글 ok", Codepage::kCp949), kHangul + " ok");
  EXPECT_EQ(platform::ToUtf8("abc", Codepage::kCp949), "abc");
}

TEST(Codepage, BadBytesCostOneReplacementCharacter) {
  // A lead byte at the very end, then a bad pair inside.
  EXPECT_EQ(platform::ToUtf8("a\xC7", Codepage::kCp949), "a\xEF\xBF\xBD");
  std::u32string d = platform::Decode("\xC7\xD1" "x\xFF", Codepage::kCp949);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0], U'한');
  EXPECT_EQ(d[1], U'x');
}

// A file name that is no valid UTF-8, or holds a sign the code page writes
// as an ASCII byte, must never give program text a letter, a "/" or a "\\"
// it did not have: each byte of a bad sequence becomes "?" and the text
// after it survives.
TEST(Codepage, MalformedOrLookalikeUtf8NeverBecomesAscii) {
  struct Case {
    const char* utf8;
    Codepage cp;
    std::string text;
  } cases[] = {
      {"\xC0\xAF" "etc", Codepage::kCp949, "??etc"},           // an overlong "/"
      {"\xC0\xAE\xC0\xAE/x", Codepage::kCp932, "????" "/x"},     // an overlong ".."
      {"\xE0\x80\xAF", Codepage::kCp949, "???"},              // a three-byte "/"
      {"\xC1\xF6" "a", Codepage::kCp949, "??a"},               // no continuation byte: "v" before
      {"\xE3\x82" "ab", Codepage::kCp932, "??ab"},             // a sequence cut short eats nothing
      {"\xED\xA0\x80" "z", Codepage::kCp949, "???z"},         // a surrogate
      {"\xF4\x90\x80\x80", Codepage::kCp949, "????"},        // past U+10FFFF
      {"x\xC2\xA5y", Codepage::kCp932, "x?y"},                 // the yen sign, written as 0x5C
      {"\xE2\x80\xBE", Codepage::kCp932, "?"},                // the overline, written as 0x7E
      {"\xE3\x82\xBD", Codepage::kCp932, "\x83\x5C"},          // a real character whose second byte is 0x5C
      {"\xED\x95\x9C" "\xEA\xB8\x80", Codepage::kCp949, kHangul},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FromUtf8(c.utf8, c.cp), c.text) << c.utf8;
}

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = platform::Font::Create("\xB1\xBC\xB8\xB2", -16, false, Codepage::kCp949);  // 굴림
    if (!font_) GTEST_SKIP() << "no Korean face installed";
  }
  std::unique_ptr<platform::Font> font_;
};

TEST_F(FontTest, GameFaceMapsToAFaceWithHangul) {
  EXPECT_NE(font_->FacePath().find("ulim"), std::string::npos) << font_->FacePath();
  EXPECT_GE(font_->Metrics().Height(), 16);
}

TEST_F(FontTest, GlyphsAreDrawnWithoutFringePixels) {
  auto s = platform::Surface::Create(100, 30);
  platform::DrawContext dc(*s);
  dc.SetFont(font_.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  dc.TextOut(2, 2, kHangul);
  int lit = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) {
      uint32_t v = s->GetPixel(x, y);
      ASSERT_TRUE(v == 0 || v == 0xFFFF) << x << "," << y;
      lit += v != 0;
    }
  EXPECT_GT(lit, 40);
}

TEST_F(FontTest, ExtentsAndAlignment) {
  auto s = platform::Surface::Create(200, 60);
  platform::DrawContext dc(*s);
  dc.SetFont(font_.get());
  const platform::Size ext = dc.TextExtent(kHangul);
  EXPECT_EQ(ext.cy, font_->Metrics().Height());
  EXPECT_GT(ext.cx, 20);
  platform::Rect r{0, 0, 200, 60};
  EXPECT_EQ(dc.DrawText(kHangul, &r, platform::kTextCalcRect), ext.cy);
  EXPECT_EQ(r.right, ext.cx);
  // Vertical centring applies to single lines and returns the bottom offset.
  platform::Rect box{0, 0, 200, 60};
  const int h = font_->Metrics().Height();
  EXPECT_EQ(dc.DrawText(kHangul, &box, platform::kTextSingleLine | platform::kTextVCenter), (60 - h) / 2 + h);
  // Without single line it draws at the top.
  EXPECT_EQ(dc.DrawText(kHangul, &box, platform::kTextVCenter), h);
}

TEST_F(FontTest, WordBreakWrapsHangulBetweenCharacters) {
  auto s = platform::Surface::Create(200, 200);
  platform::DrawContext dc(*s);
  dc.SetFont(font_.get());
  const int w = dc.TextExtent(kHangul).cx;
  std::string four = kHangul + kHangul;  // 4 syllables
  platform::Rect r{0, 0, w, 200};
  const int h = font_->Metrics().Height();
  EXPECT_EQ(dc.DrawText(four, &r, platform::kTextWordBreak), 2 * h);
  platform::Rect lines{0, 0, 200, 200};
  EXPECT_EQ(dc.DrawText("a\nb\n\nc", &lines, platform::kTextLeft), 4 * h);
}

TEST_F(FontTest, TextIsClippedToItsRectangle) {
  auto s = platform::Surface::Create(100, 40);
  platform::DrawContext dc(*s);
  dc.SetFont(font_.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  platform::Rect r{0, 0, 10, 40};
  dc.DrawText(kHangul + kHangul, &r, platform::kTextLeft);
  for (int y = 0; y < 40; ++y)
    for (int x = 10; x < 100; ++x) ASSERT_EQ(s->GetPixel(x, y), 0u) << x << "," << y;
}

TEST(DrawContext, LinesLeaveOutTheirEndPoint) {
  auto s = platform::Surface::Create(10, 10);
  platform::DrawContext dc(*s);
  dc.SetPenColor(platform::Rgb(255, 255, 255));
  dc.MoveTo(1, 1);
  dc.LineTo(5, 1);
  EXPECT_EQ(s->GetPixel(1, 1), 0xFFFFu);
  EXPECT_EQ(s->GetPixel(4, 1), 0xFFFFu);
  EXPECT_EQ(s->GetPixel(5, 1), 0u);
  dc.LineTo(5, 5);
  EXPECT_EQ(s->GetPixel(5, 1), 0xFFFFu);
  EXPECT_EQ(s->GetPixel(5, 4), 0xFFFFu);
  EXPECT_EQ(s->GetPixel(5, 5), 0u);
}

}  // namespace

namespace {

TEST(EqualIgnoringCase, FoldsAsciiButNeverTheSecondByteOfACharacter) {
  platform::SetCodepage(Codepage::kCp949);
  struct Case {
    std::string a, b;
    bool equal;
  };
  const Case cases[] = {
      {"PatternNumber", "patternnumber", true},
      {"Data1\\Bitmap1", "DATA1\\bitmap1", true},
      {"abc", "abd", false},
      {"abc", "ab", false},
      // Two syllables whose second bytes differ only as 'A' and 'a' (B0 41, B0 61).
      {"\xB0\x41", "\xB0\x61", false},
      {"\xB0\x41x", "\xB0\x41X", true},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::EqualIgnoringCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace

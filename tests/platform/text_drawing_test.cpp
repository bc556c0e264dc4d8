// How text reaches the pixels: glyph masks drawn row by row under every clip,
// and no allocation for a line drawn before.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/surface.h"
#include "platform/text.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// Counts the allocations of this test program while a test asks for it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using platform::Codepage;
using platform::Rect;
using platform::Surface;

// "장수들의 건강이 나빠지고" in CP949.
const char kLine[] = "\xC0\xE5\xBC\xF6\xB5\xE9\xC0\xC7 \xB0\xC7\xB0\xAD\xC0\xCC \xB3\xAA\xBA\xFC\xC1\xF6\xB0\xED";

class TextDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = platform::Font::Create("\xB1\xBC\xB8\xB2", -12, false, Codepage::kCp949);  // 굴림
    if (!font_) GTEST_SKIP() << "no Korean face installed";
  }
  std::unique_ptr<platform::Font> font_;
};

// A line drawn partly off the surface or cut by its rectangle shows exactly
// the pixels of the same line drawn whole, inside the cut.
TEST_F(TextDrawing, ClippedLinesAreTheWholeLineCut) {
  const uint32_t ink = platform::PixelFromColor(platform::PixelFormat::Rgb565(), platform::Rgb(255, 255, 0));
  auto whole = Surface::Create(400, 60);
  {
    platform::DrawContext dc(*whole);
    dc.SetFont(font_.get());
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextColor(platform::Rgb(255, 255, 0));
    Rect r{100, 20, 400, 60};
    dc.DrawText(kLine, &r, platform::kTextLeft);
  }
  struct Case {
    int dx, dy;  // where the whole picture's origin lands on the small surface
    Rect clip;   // in the small surface
  };
  const Case cases[] = {{-105, -22, {0, 0, 200, 40}},
                        {-90, -10, {0, 0, 200, 40}},
                        {-100, -20, {3, 2, 41, 9}},
                        {-160, -27, {0, 0, 200, 40}},
                        {-50, 10, {0, 0, 200, 40}}};
  for (const Case& c : cases) {
    auto small = Surface::Create(200, 40);
    platform::DrawContext dc(*small);
    dc.SetFont(font_.get());
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextColor(platform::Rgb(255, 255, 0));
    Rect r{100 + c.dx, 20 + c.dy, 400 + c.dx, 60 + c.dy};
    Rect box = platform::Intersect(r, c.clip);
    if (c.clip == Rect{0, 0, 200, 40}) {
      dc.DrawText(kLine, &r, platform::kTextLeft);
      box = r;
    } else {
      // The same line, its rectangle cut to the clip; top-left kept.
      Rect cut{r.left, r.top, c.clip.right, c.clip.bottom};
      dc.DrawText(kLine, &cut, platform::kTextLeft);
      box = platform::Intersect(cut, small->Bounds());
    }
    int inked = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool inside = box.Contains(x, y);
        const uint32_t want = inside ? whole->GetPixel(x - c.dx, y - c.dy) : 0;
        ASSERT_EQ(small->GetPixel(x, y), want) << c.dx << "," << c.dy << " at " << x << "," << y;
        inked += small->GetPixel(x, y) == ink;
      }
    EXPECT_GT(inked, 0) << c.dx << "," << c.dy;
  }
}

TEST_F(TextDrawing, ALineDrawnAgainAllocatesNothing) {
  auto target = Surface::Create(640, 480);
  platform::DrawContext dc(*target);
  dc.SetFont(font_.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  const unsigned formats[] = {platform::kTextLeft, platform::kTextSingleLine | platform::kTextVCenter,
                              platform::kTextCenter};
  for (unsigned f : formats) {
    Rect r{10, 10, 630, 40};
    dc.DrawText(kLine, &r, f);  // glyphs rendered, buffers grown
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 5; ++i) {
      Rect again{10, 10, 630, 40};
      dc.DrawText(kLine, &again, f);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0) << f;
  }
}

}  // namespace

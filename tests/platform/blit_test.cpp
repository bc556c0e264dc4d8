/*
 * Checks clipping, mirroring, colour keying and scaling of surface copies by giving source pixels
 * values that name their position, then reading the destination back. Small hand-worked cases come
 * first. Later ones push positions and rectangles to the ends of the int range and compare each
 * pixel with a model computed in 64 bits. Most destinations start either at zero or filled with a
 * marker, so a pixel that was never written can be told from a copied one. Locking, surface
 * creation and colour conversion are checked alongside.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/surface.h"

using platform::Blit;
using platform::Rect;
using platform::StretchBlit;
using platform::Surface;

namespace {

// A strip whose pixel value encodes its column, so a test can tell which
// source column landed where.
std::unique_ptr<Surface> Columns(int w, int h) {
  // Values start at 100 so that column 0 is not stored as 0, which the tests read as "never
  // written".
  auto s = Surface::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->SetPixel(x, y, 100 + x);
  return s;
}

TEST(Blit, ClipsAtEveryEdge) {
  struct Case {
    int x, y;
    int expect_x, expect_y;  // where source column 0/row 0 would be, checked through a visible pixel
  };
  auto src = Columns(10, 10);
  // A 10 x 10 source on a 40 x 40 destination: -3 loses three columns or rows, 35 loses five, and
  // the last case is cut on two sides at once.
  const Case cases[] = {{-3, 0, 0, 0}, {0, -3, 0, 0}, {35, 0, 39, 0}, {0, 35, 0, 39}, {-5, -5, 0, 0}};
  for (const auto& c : cases) {
    auto dst = Surface::Create(40, 40);
    ASSERT_TRUE(Blit(*dst, c.x, c.y, *src, src->Bounds()));
    // Every written pixel holds the column it came from.
    int written = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (uint32_t v = dst->GetPixel(x, y)) {
          ++written;
          // Undoing the offset gives the source column. With c.x = -3, destination column 0 must
          // hold 103, that is column 3.
          ASSERT_EQ(static_cast<int>(v) - 100, x - c.x) << c.x << "," << c.y;
        }
    // The overlap of [c.x, c.x + 10) with [0, 40). For c.x = 35 it is 40 - 35 = 5 columns, so 5 *
    // 10 = 50 pixels are expected.
    const int vis_w = std::min(40, c.x + 10) - std::max(0, c.x);
    const int vis_h = std::min(40, c.y + 10) - std::max(0, c.y);
    EXPECT_EQ(written, vis_w * vis_h) << c.x << "," << c.y;
  }
}

TEST(Blit, MirroredCellClippedAtTheLeftEdgeReadsOnlyItsOwnColumns) {
  // Two 6-wide cells; mirror cell 1 (columns 6..11) at x = -2.
  auto src = Columns(12, 1);
  auto dst = Surface::Create(20, 1);
  // Clipping must drop columns from the mirrored order, so the two lost on the left are 11 and 10,
  // not 6 and 7. Destination column x shows source column 9 - x.
  ASSERT_TRUE(Blit(*dst, -2, 0, *src, Rect{6, 0, 12, 1}, platform::kBlitMirrorLR));
  // Mirrored cell reads 11,10,9,8,7,6; the first two fall off the left edge.
  const int expect[] = {9, 8, 7, 6};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(static_cast<int>(dst->GetPixel(x, 0)) - 100, expect[x]) << x;
  // The cell ends at destination column 3. A read beyond the cell would leave column 5 of its
  // neighbour here.
  EXPECT_EQ(dst->GetPixel(4, 0), 0u);
}

TEST(Blit, MirroredCellClippedAtTheRightEdge) {
  auto src = Columns(12, 1);
  auto dst = Surface::Create(8, 1);
  // The cell covers destination columns 4..9 and the surface ends at 8, so the mirrored tail,
  // source columns 1 and 0, is lost.
  ASSERT_TRUE(Blit(*dst, 4, 0, *src, Rect{0, 0, 6, 1}, platform::kBlitMirrorLR));
  const int expect[] = {5, 4, 3, 2};
  for (int x = 4; x < 8; ++x) EXPECT_EQ(static_cast<int>(dst->GetPixel(x, 0)) - 100, expect[x - 4]);
}

TEST(Blit, ColorKeySkipsExactlyTheKeyValue) {
  auto src = Surface::Create(3, 1);
  src->SetPixel(0, 0, 0x001F);
  // One bit away from the key, so a comparison that is only approximate would fail.
  src->SetPixel(1, 0, 0x001E);
  src->SetPixel(2, 0, 0x001F);
  src->SetColorKey(0x001F);
  auto dst = Surface::Create(3, 1);
  // A background that is neither the key nor a source value shows which pixels were skipped.
  platform::Fill(*dst, dst->Bounds(), 0x7777);
  Blit(*dst, 0, 0, *src, src->Bounds(), platform::kBlitColorKey);
  EXPECT_EQ(dst->GetPixel(0, 0), 0x7777u);
  EXPECT_EQ(dst->GetPixel(1, 0), 0x001Eu);
  EXPECT_EQ(dst->GetPixel(2, 0), 0x7777u);
  // Without the flag the key is ignored.
  Blit(*dst, 0, 0, *src, src->Bounds());
  EXPECT_EQ(dst->GetPixel(0, 0), 0x001Fu);
}

TEST(Blit, SourceRectanglePastTheSourceIsCut) {
  auto src = Columns(4, 4);
  auto dst = Surface::Create(10, 10);
  // Only columns and rows 2..3 exist, so a 2 x 2 block lands at the origin and (2, 2) keeps its
  // zero.
  ASSERT_TRUE(Blit(*dst, 0, 0, *src, Rect{2, 2, 8, 8}));
  EXPECT_EQ(dst->GetPixel(0, 0), 102u);
  EXPECT_EQ(dst->GetPixel(1, 1), 103u);
  EXPECT_EQ(dst->GetPixel(2, 2), 0u);
}

TEST(Blit, DifferentFormatsAreRefused) {
  auto a = Surface::Create(4, 4);
  // Sizes match, so the pixel format is the only reason left for the copy to be refused.
  auto b = Surface::Create(4, 4, platform::PixelFormat::Rgb888(32));
  EXPECT_FALSE(Blit(*a, 0, 0, *b, b->Bounds()));
}

TEST(StretchBlit, DoublesAndStaysInsideTheDestination) {
  auto src = Columns(3, 1);
  auto dst = Surface::Create(5, 2);
  // Six destination columns over three source ones: column x reads source (x + 1) * 3 / 6. The
  // scale comes from the whole rectangle, including the column that is clipped off, so column 0
  // still reads source 0 and column 1 reads source 1.
  ASSERT_TRUE(StretchBlit(*dst, Rect{-1, 0, 5, 2}, *src, src->Bounds()));
  // Columns -1..4 map to source 0,0,1,1,2,2.
  const int expect[] = {0, 1, 1, 2, 2};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(static_cast<int>(dst->GetPixel(x, 1)) - 100, expect[x]);
}

TEST(Surface, LockValidatesItsRectangle) {
  auto s = Surface::Create(8, 8);
  EXPECT_EQ(s->Lock(Rect{0, 0, 9, 8}), nullptr);
  EXPECT_EQ(s->Lock(Rect{-1, 0, 4, 4}), nullptr);
  // Left equals right, so the rectangle is empty and is refused like one that leaves the surface.
  EXPECT_EQ(s->Lock(Rect{2, 2, 2, 4}), nullptr);
  uint8_t* p = s->Lock(Rect{2, 3, 4, 4});
  ASSERT_NE(p, nullptr);
  // Row 3, column 2, at two bytes a pixel: four bytes into the row.
  EXPECT_EQ(p, s->Row(3) + 4);
  EXPECT_TRUE(s->Locked());
  s->Unlock();
  EXPECT_FALSE(s->Locked());
  EXPECT_EQ(Surface::Create(0, 5), nullptr);
  EXPECT_EQ(Surface::Create(100000, 5), nullptr);
}

TEST(PixelColor, ConvertsColorRefsToRgb565AndBack) {
  const auto f = platform::PixelFormat::Rgb565();
  EXPECT_EQ(platform::PixelFromColor(f, platform::Rgb(255, 0, 0)), 0xF800u);
  EXPECT_EQ(platform::PixelFromColor(f, platform::Rgb(0, 0, 255)), 0x001Fu);
  // Each channel keeps its top bits: 224 >> 3 = 28, 201 >> 2 = 50, 133 >> 3 = 16.
  EXPECT_EQ(platform::PixelFromColor(f, platform::Rgb(224, 201, 133)), (28u << 11) | (50u << 5) | 16u);
  // Full channels must come back as 255, not as 248 or 252, which a plain shift would give.
  EXPECT_EQ(platform::ColorFromPixel(f, 0xFFFF), platform::Rgb(255, 255, 255));
}

}  // namespace

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
// A rectangle from -kBig to kBig is 2^31 wide, one more than an int can hold.
constexpr int kBig = 1 << 30;
// Outside the source values 1..16, so it cannot be mistaken for a copied pixel.
constexpr uint32_t kUntouched = 0x7777;

// A 4 x 4 source whose pixels 1..16 say where they came from.
std::unique_ptr<Surface> Numbered() {
  auto s = Surface::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) s->SetPixel(x, y, static_cast<uint32_t>(1 + y * 4 + x));
  // The key is the value of pixel (1, 1): 1 + 1 * 4 + 1 = 6.
  s->SetColorKey(6);
  return s;
}

// Positions and source rectangles anywhere an int reaches: the copy lands
// exactly where 64-bit arithmetic puts it, or nowhere; nothing outside the
// destination is written (the sanitizers check the memory around it).
TEST(Blit, ExtremeCoordinatesClipWithoutOverflow) {
  const int positions[] = {kMin, kMin + 1, -kBig, -2, 0, 3, kBig, kMax - 1, kMax};
  const Rect rects[] = {{0, 0, 4, 4},       {kMin, kMin, kMax, kMax}, {kMin, 0, 4, 4},   {0, kMin, 4, kMax},
                        {-kBig, -kBig, kBig, kBig}, {2, 2, kMax, kMax},     {kMax - 1, 0, kMax, 4}};
  auto src = Numbered();
  for (int x : positions)
    for (int y : {kMin, 0, kMax})
      for (const Rect& r : rects)
        for (unsigned flags : {0u, 1u, 2u, 3u}) {
          auto dst = Surface::Create(8, 8);
          platform::Fill(*dst, dst->Bounds(), kUntouched);
          Blit(*dst, x, y, *src, r, flags);
          const bool mirror = flags & platform::kBlitMirrorLR;
          // Where source column c, row j lands.
          const Rect in = platform::Intersect(r, src->Bounds());
          for (int ty = 0; ty < 8; ++ty)
            for (int tx = 0; tx < 8; ++tx) {
              uint32_t expect = kUntouched;
              if (!in.Empty()) {
                // The source row that lands on ty. Widening y first keeps the whole sum in 64
                // bits. With y = 0 and r.top = 2, row ty = 1 reads source row 3.
                const int64_t j = ty - (int64_t{y} + in.top - r.top) + in.top;
                // Mirroring swaps the sides, so what r has beyond the source's right edge becomes
                // the gap on the left of the copy.
                const int64_t origin = mirror ? int64_t{x} + (int64_t{r.right} - in.right) : int64_t{x} + in.left - r.left;
                // For x = -2 and columns 0..3 mirrored, the origin is -2 and tx = 0 reads 3 - 2 =
                // column 1.
                const int64_t i = mirror ? in.right - 1 - (tx - origin) : tx - origin + in.left;
                if (j >= in.top && j < in.bottom && i >= in.left && i < in.right) {
                  const uint32_t v = static_cast<uint32_t>(1 + j * 4 + i);
                  if (!((flags & platform::kBlitColorKey) && v == 6)) expect = v;
                }
              }
              ASSERT_EQ(dst->GetPixel(tx, ty), expect)
                  << "at " << x << "," << y << " rect " << r.left << "," << r.top << "," << r.right << ","
                  << r.bottom << " flags " << flags << " pixel " << tx << "," << ty;
            }
        }
}

TEST(Blit, FarLeftSourceRectangleBringsTheWholeSourceHome) {
  // x + (0 - INT_MIN) is 0: the whole source at the origin.
  auto src = Numbered();
  auto dst = Surface::Create(8, 8);
  ASSERT_TRUE(Blit(*dst, kMin, kMin, *src, Rect{kMin, kMin, kMax, kMax}));
  EXPECT_EQ(dst->GetPixel(0, 0), 1u);
  EXPECT_EQ(dst->GetPixel(3, 3), 16u);
  EXPECT_EQ(dst->GetPixel(4, 4), 0u);
}

TEST(StretchBlit, ExtremeRectanglesScaleWithoutOverflow) {
  auto src = Numbered();
  // 2^32 - 1 destination columns over 4 source ones: the visible columns
  // 0..7 all sit just past the middle, source column 2, row 2.
  auto dst = Surface::Create(8, 8);
  ASSERT_TRUE(StretchBlit(*dst, Rect{kMin, kMin, kMax, kMax}, *src, src->Bounds()));
  // Column 0 lies 2^31 into the rectangle, and 2^31 * 4 / (2^32 - 1) rounds down to 2. Pixel (2,
  // 2) holds 1 + 2 * 4 + 2 = 11.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(dst->GetPixel(x, y), 11u) << x << "," << y;
  // Huge source rectangles read only what the source has.
  const Rect rects[] = {{kMin, kMin, kMax, kMax}, {-kBig, 0, kBig, 4}, {0, 0, kMax, 2}};
  for (const Rect& r : rects)
    for (const Rect& d : {Rect{0, 0, 8, 8}, Rect{kMin, 0, 8, 8}, Rect{-kBig, -kBig, kBig, kBig}})
      for (unsigned flags : {0u, 1u, 2u}) {
        auto out = Surface::Create(8, 8);
        platform::Fill(*out, out->Bounds(), kUntouched);
        StretchBlit(*out, d, *src, r, flags);
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x) {
            const uint32_t v = out->GetPixel(x, y);
            // This checks only where values come from, not their places: anything but the marker
            // or 1..16 was read from outside the source.
            ASSERT_TRUE(v == kUntouched || (v >= 1 && v <= 16)) << x << "," << y;
          }
      }
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/surface.h"

using platform::Blit;
using platform::Rect;
using platform::StretchBlit;
using platform::Surface;

namespace {

// A strip whose pixel value encodes its column, so a test can tell which
// source column landed where.
std::unique_ptr<Surface> Columns(int w, int h) {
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
          ASSERT_EQ(static_cast<int>(v) - 100, x - c.x) << c.x << "," << c.y;
        }
    const int vis_w = std::min(40, c.x + 10) - std::max(0, c.x);
    const int vis_h = std::min(40, c.y + 10) - std::max(0, c.y);
    EXPECT_EQ(written, vis_w * vis_h) << c.x << "," << c.y;
  }
}

TEST(Blit, MirroredCellClippedAtTheLeftEdgeReadsOnlyItsOwnColumns) {
  // Two 6-wide cells; mirror cell 1 (columns 6..11) at x = -2.
  auto src = Columns(12, 1);
  auto dst = Surface::Create(20, 1);
  ASSERT_TRUE(Blit(*dst, -2, 0, *src, Rect{6, 0, 12, 1}, platform::kBlitMirrorLR));
  // Mirrored cell reads 11,10,9,8,7,6; the first two fall off the left edge.
  const int expect[] = {9, 8, 7, 6};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(static_cast<int>(dst->GetPixel(x, 0)) - 100, expect[x]) << x;
  EXPECT_EQ(dst->GetPixel(4, 0), 0u);
}

TEST(Blit, MirroredCellClippedAtTheRightEdge) {
  auto src = Columns(12, 1);
  auto dst = Surface::Create(8, 1);
  ASSERT_TRUE(Blit(*dst, 4, 0, *src, Rect{0, 0, 6, 1}, platform::kBlitMirrorLR));
  const int expect[] = {5, 4, 3, 2};
  for (int x = 4; x < 8; ++x) EXPECT_EQ(static_cast<int>(dst->GetPixel(x, 0)) - 100, expect[x - 4]);
}

TEST(Blit, ColorKeySkipsExactlyTheKeyValue) {
  auto src = Surface::Create(3, 1);
  src->SetPixel(0, 0, 0x001F);
  src->SetPixel(1, 0, 0x001E);
  src->SetPixel(2, 0, 0x001F);
  src->SetColorKey(0x001F);
  auto dst = Surface::Create(3, 1);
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
  ASSERT_TRUE(Blit(*dst, 0, 0, *src, Rect{2, 2, 8, 8}));
  EXPECT_EQ(dst->GetPixel(0, 0), 102u);
  EXPECT_EQ(dst->GetPixel(1, 1), 103u);
  EXPECT_EQ(dst->GetPixel(2, 2), 0u);
}

TEST(Blit, DifferentFormatsAreRefused) {
  auto a = Surface::Create(4, 4);
  auto b = Surface::Create(4, 4, platform::PixelFormat::Rgb888(32));
  EXPECT_FALSE(Blit(*a, 0, 0, *b, b->Bounds()));
}

TEST(StretchBlit, DoublesAndStaysInsideTheDestination) {
  auto src = Columns(3, 1);
  auto dst = Surface::Create(5, 2);
  ASSERT_TRUE(StretchBlit(*dst, Rect{-1, 0, 5, 2}, *src, src->Bounds()));
  // Columns -1..4 map to source 0,0,1,1,2,2.
  const int expect[] = {0, 1, 1, 2, 2};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(static_cast<int>(dst->GetPixel(x, 1)) - 100, expect[x]);
}

TEST(Surface, LockValidatesItsRectangle) {
  auto s = Surface::Create(8, 8);
  EXPECT_EQ(s->Lock(Rect{0, 0, 9, 8}), nullptr);
  EXPECT_EQ(s->Lock(Rect{-1, 0, 4, 4}), nullptr);
  EXPECT_EQ(s->Lock(Rect{2, 2, 2, 4}), nullptr);
  uint8_t* p = s->Lock(Rect{2, 3, 4, 4});
  ASSERT_NE(p, nullptr);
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
  EXPECT_EQ(platform::PixelFromColor(f, platform::Rgb(224, 201, 133)), (28u << 11) | (50u << 5) | 16u);
  EXPECT_EQ(platform::ColorFromPixel(f, 0xFFFF), platform::Rgb(255, 255, 255));
}

}  // namespace

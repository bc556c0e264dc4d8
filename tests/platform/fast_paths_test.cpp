// The fast blits (eight pixels at a time, run encodings of keyed surfaces,
// stepped stretching) against their plain per-pixel forms, pixel for pixel.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/pixel_lanes.h"
#include "surface_copies.h"
#include "platform/surface.h"

namespace {

using platform::Rect;
using platform::Surface;

constexpr uint32_t kKey = 0xF81F;

// Random pixels with see-through runs of random length, so that spans start
// and end anywhere, including at the edges.
std::unique_ptr<Surface> RandomKeyed(std::mt19937& rng, int w, int h) {
  auto s = Surface::Create(w, h);
  // Solid pixels are drawn from the full 16-bit range, so one may equal the key by chance and
  // split a run.
  std::uniform_int_distribution<int> len(1, 12), pixel(0, 0xFFFF);
  for (int y = 0; y < h; ++y) {
    bool clear = rng() & 1;
    for (int x = 0; x < w;) {
      // The inner loop advances x itself, and a run that would pass the row's end is cut there.
      for (int n = len(rng); n > 0 && x < w; --n, ++x) s->SetPixel(x, y, clear ? kKey : pixel(rng));
      clear = !clear;
    }
  }
  s->SetColorKey(kKey);
  return s;
}

// Selects the plain loops for the length of a scope. The destructor sets kWidest whatever was
// chosen before, so these scopes must not be nested.
struct PlainLoops {
  PlainLoops() { platform::SetPixelLoops(platform::PixelLoops::kPlain); }
  ~PlainLoops() { platform::SetPixelLoops(platform::PixelLoops::kWidest); }
};

// One random copy: a source rectangle partly off the source, a position
// partly off the destination, every flag combination.
struct Shot {
  int x, y;
  Rect r;
  unsigned flags;
};

Shot RandomShot(std::mt19937& rng, const Surface& src, const Surface& dst) {
  std::uniform_int_distribution<int> sx(-8, src.Width() + 4), sy(-8, src.Height() + 4);
  // Positions reach four pixels beyond a full miss on either side, so copies that touch nothing
  // are drawn too.
  std::uniform_int_distribution<int> px(-src.Width() - 4, dst.Width() + 4), py(-src.Height() - 4, dst.Height() + 4);
  Shot s;
  int a = sx(rng), b = sx(rng), c = sy(rng), d = sy(rng);
  // Sorting the ends and adding one keeps the rectangle at least 1 x 1: a = b = 5 gives columns
  // 5..6, right end excluded.
  s.r = {std::min(a, b), std::min(c, d), std::max(a, b) + 1, std::max(c, d) + 1};
  s.x = px(rng);
  s.y = py(rng);
  s.flags = rng() % 4;
  return s;
}

TEST(FastBlit, MatchesThePlainFormOnRandomSurfacesEdgesAndClips) {
  // A constant seed repeats the same sequence, so a failing round can be run again.
  std::mt19937 rng(13);
  for (int round = 0; round < 300; ++round) {
    std::uniform_int_distribution<int> side(1, 70);
    auto src = RandomKeyed(rng, side(rng), side(rng));
    auto fast = RandomKeyed(rng, side(rng) + 10, side(rng) + 10);
    // Copied before the first blit, so both destinations start out equal and any difference comes
    // from the loops.
    auto plain = CopyOf(*fast);
    // Several copies of the same source: the first goes pixel by pixel, the
    // later ones through its run encoding.
    for (int k = 0; k < 4; ++k) {
      const Shot s = RandomShot(rng, *src, *fast);
      const bool a = platform::Blit(*fast, s.x, s.y, *src, s.r, s.flags);
      bool b;
      {
        // The inner scope ends before the next fast blit, which would otherwise run with the plain
        // loops as well. The result is declared outside to outlive it.
        PlainLoops plain_loops;
        b = platform::Blit(*plain, s.x, s.y, *src, s.r, s.flags);
      }
      ASSERT_EQ(a, b);
      // The destinations are not reset between copies, so each one is checked on top of what the
      // earlier ones left.
      ASSERT_TRUE(SamePixels(*fast, *plain)) << "round " << round << " copy " << k << " at " << s.x << "," << s.y << " rect "
                                       << s.r.left << "," << s.r.top << "," << s.r.right << "," << s.r.bottom
                                       << " flags " << s.flags;
    }
  }
}

TEST(FastFill, MatchesThePlainFormOnRandomRectanglesAndValues) {
  std::mt19937 rng(29);
  std::uniform_int_distribution<int> at(-6, 46);
  // 0x0101 has two equal bytes and 0x1234 does not, which tells a fill by bytes from one by
  // pixels. The last value is wider than a 16-bit pixel, and both forms must store the same part
  // of it.
  const uint32_t values[] = {0, 0xFFFF, 0x0101, 0x1234, 0xF81F, 0x12345678};
  for (int round = 0; round < 400; ++round) {
    auto fast = RandomKeyed(rng, 40, 9);
    auto plain = CopyOf(*fast);
    // Columns run from -6 to 46 on a surface 40 wide. The remainder keeps rows within -6..11 for
    // its 9 rows, negative values included.
    const int a = at(rng), b = at(rng), c = at(rng) % 12, d = at(rng) % 12;
    const Rect r{std::min(a, b), std::min(c, d), std::max(a, b) + 1, std::max(c, d) + 1};
    const uint32_t v = values[round % 6];
    platform::Fill(*fast, r, v);
    {
      PlainLoops plain_loops;
      platform::Fill(*plain, r, v);
    }
    ASSERT_TRUE(SamePixels(*fast, *plain)) << "round " << round << " value " << v << " rect " << r.left << ","
                                           << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(FastNarrowing, PicturesNarrowTo565AsPixelByPixelForEveryLength) {
  EXPECT_EQ(platform::Narrow888(0xFFFFFFFF), 0xFFFFu);
  EXPECT_EQ(platform::Narrow888(0x00FF0000), 0xF800u);
  // 0x80 gives 16 in five bits and 32 in six: 16 << 11 | 32 << 5 | 16 = 0x8410.
  EXPECT_EQ(platform::Narrow888(0xFF808080), 0x8410u);
  // 7 >> 3 and 3 >> 2 are both 0: low bits are dropped, not rounded up, and the top byte has no
  // effect.
  EXPECT_EQ(platform::Narrow888(0xFF070307), 0x0000u);
  std::mt19937 rng(41);
  for (int n = 0; n <= 40; ++n) {
    std::vector<uint32_t> in(n);
    for (uint32_t& p : in) p = static_cast<uint32_t>(rng());
    // One extra element past the row serves as a guard. It also keeps data() usable for writing
    // when n is 0.
    std::vector<uint16_t> fast(n + 1, 0xABCD), plain(n + 1, 0xABCD);
    platform::Narrow888Row(in.data(), fast.data(), n);
    {
      PlainLoops plain_loops;
      platform::Narrow888Row(in.data(), plain.data(), n);
    }
    ASSERT_EQ(fast, plain) << n;
    // Ties the rows to the single-pixel function, since two row forms could agree with each other
    // and both be wrong.
    for (int i = 0; i < n; ++i) ASSERT_EQ(plain[i], platform::Narrow888(in[i]));
    EXPECT_EQ(fast[n], 0xABCDu) << "nothing written past the row";
  }
}

TEST(FastBlit, WholeSurfacesOfEveryWidthAroundTheLaneSize) {
  // Widths about multiples of eight, so every tail length is met, mirrored too.
  std::mt19937 rng(7);
  for (int w = 1; w <= 40; ++w)
    for (unsigned flags : {1u, 2u, 3u})
      for (int k = 0; k < 3; ++k) {
        auto src = RandomKeyed(rng, w, 3);
        auto fast = RandomKeyed(rng, 48, 3);
        auto plain = CopyOf(*fast);
        // Starting at column 1, even the widest source ends at column 41 of 48, so nothing is
        // clipped and the columns on both sides show stray writes.
        platform::Blit(*fast, 1, 0, *src, src->Bounds(), flags);
        {
          PlainLoops plain_loops;
          platform::Blit(*plain, 1, 0, *src, src->Bounds(), flags);
        }
        ASSERT_TRUE(SamePixels(*fast, *plain)) << w << " flags " << flags;
      }
}

// Writes through each way into a surface's pixels must reach the next keyed
// blit, even after its runs were built.
TEST(FastBlit, RunEncodingFollowsEveryWriteAndKeyChange) {
  struct Write {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and work only on the
    // surface passed in.
    void (*apply)(Surface&);
    uint32_t at_0;  // what pixel (0, 0) of the destination then holds
  };
  // The last two entries change no pixel. Once the key is replaced or cleared, pixel (0, 0) is no
  // longer see-through, and its old key value must be copied.
  const Write writes[] = {
      {"SetPixel", [](Surface& s) { s.SetPixel(0, 0, 0x1234); }, 0x1234},
      {"Row16", [](Surface& s) { s.Row16(0)[0] = 0x2345; }, 0x2345},
      {"Bits", [](Surface& s) { reinterpret_cast<uint16_t*>(s.Bits())[0] = 0x3456; }, 0x3456},
      {"Lock",
       [](Surface& s) {
         reinterpret_cast<uint16_t*>(s.Lock(s.Bounds()))[0] = 0x4567;
         s.Unlock();
       },
       0x4567},
      {"Fill",
       [](Surface& s) {
         platform::Fill(s, {0, 0, 1, 1}, 0x5678);
       },
       0x5678},
      {"a blit into it",
       [](Surface& s) {
         auto one = Surface::Create(1, 1);
         one->SetPixel(0, 0, 0x6789);
         platform::Blit(s, 0, 0, *one, one->Bounds());
       },
       0x6789},
      {"new key", [](Surface& s) { s.SetColorKey(0x0001); }, kKey},
      {"key cleared", [](Surface& s) { s.ClearColorKey(); }, kKey},
  };
  for (const Write& w : writes) {
    auto src = Surface::Create(4, 1);
    platform::Fill(*src, src->Bounds(), 0x0001);
    // The only see-through pixel is the one each write changes. Runs kept from before the write
    // would go on skipping it.
    src->SetPixel(0, 0, kKey);
    src->SetColorKey(kKey);
    auto dst = Surface::Create(4, 1);
    // Repeated so that the later copies go through the run encoding and it exists before the
    // write.
    for (int i = 0; i < 3; ++i) platform::Blit(*dst, 0, 0, *src, src->Bounds(), platform::kBlitColorKey);
    ASSERT_EQ(dst->GetPixel(0, 0), 0u) << w.name;
    w.apply(*src);
    platform::Blit(*dst, 0, 0, *src, src->Bounds(), platform::kBlitColorKey);
    EXPECT_EQ(dst->GetPixel(0, 0), w.at_0) << w.name;
    // Blitted again, through new runs.
    platform::Fill(*dst, dst->Bounds(), 0);
    for (int i = 0; i < 2; ++i) platform::Blit(*dst, 0, 0, *src, src->Bounds(), platform::kBlitColorKey);
    EXPECT_EQ(dst->GetPixel(0, 0), w.at_0) << w.name;
  }
}

TEST(FastStretch, MatchesThePlainFormOnRandomRectangles) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> side(1, 40), off(-20, 40);
  for (int round = 0; round < 400; ++round) {
    auto src = RandomKeyed(rng, side(rng), side(rng));
    auto fast = RandomKeyed(rng, side(rng) + 5, side(rng) + 5);
    auto plain = CopyOf(*fast);
    const int dl = off(rng), dt = off(rng), sl = off(rng) / 2, st = off(rng) / 2;
    // Destination sides are even, from 2 to 80, against source sides of 1 to 40, so the scale goes
    // both up and down.
    const Rect d{dl, dt, dl + side(rng) * 2, dt + side(rng) * 2};
    // May hang over the source's edges or miss it altogether; both forms must then leave the same
    // pixels.
    const Rect s{sl, st, sl + side(rng), st + side(rng)};
    const unsigned flags = rng() % 4;
    platform::StretchBlit(*fast, d, *src, s, flags);
    {
      PlainLoops plain_loops;
      platform::StretchBlit(*plain, d, *src, s, flags);
    }
    ASSERT_TRUE(SamePixels(*fast, *plain)) << "round " << round;
  }
}

}  // namespace

namespace {

// The present path's widening to 32-bit pixels, every RGB565 value, against
// its plain form and against the colour a pixel stands for.
TEST(FastWiden, EveryRgb565ValueMatchesThePlainFormAndItsColour) {
  std::vector<uint16_t> all(65536 + 5);
  // The multiplier is odd, so any 65536 consecutive indices give each 16-bit value once. The extra
  // elements make up for index 0, which is skipped below.
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i * 40503u);
  std::vector<uint32_t> fast(all.size()), plain(all.size());
  // Odd lengths and offsets, so the tail and unaligned rows are met.
  platform::Widen565Row(all.data() + 1, fast.data() + 1, static_cast<int>(all.size()) - 1);
  platform::SetPixelLoops(platform::PixelLoops::kPlain);
  platform::Widen565Row(all.data() + 1, plain.data() + 1, static_cast<int>(all.size()) - 1);
  // Set back by hand, with no assertion in between that could return early and leave later tests
  // on the plain loops.
  platform::SetPixelLoops(platform::PixelLoops::kWidest);
  // The rows were passed from element 1, so element 0 must keep its initial zero.
  EXPECT_EQ(fast[0], 0u);
  for (size_t i = 1; i < all.size(); ++i) {
    ASSERT_EQ(fast[i], plain[i]) << i;
    const platform::ColorRef c = platform::ColorFromPixel(platform::PixelFormat::Rgb565(), all[i]);
    // The colour's channels are packed with red highest under an opaque top byte: 0xFFFF becomes
    // 0xFFFFFFFF.
    ASSERT_EQ(fast[i], 0xFF000000u | (platform::RedOf(c) << 16) | (platform::GreenOf(c) << 8) | platform::BlueOf(c));
  }
}

}  // namespace

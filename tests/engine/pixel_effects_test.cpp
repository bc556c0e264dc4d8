/*
 * Pins down the exact per-channel arithmetic of the pixel effects, first on 16-bit 5-6-5 surfaces,
 * then on 24- and 32-bit ones. The tests fill small surfaces with one colour, run an effect on a
 * rectangle and read pixels back, so an expected value is the sum worked out for a single pixel.
 * Effects that read a second surface return 1 when they work and 0 when they refuse, while the
 * in-place ones tested here return 0 on success.
 */
#include "engine/display/pixel_effects.h"

#include <gtest/gtest.h>

#include <functional>

using engine::AddBlend;
using engine::AdjustChannels;
using engine::BlendHalf;
using engine::BlendThreeQuarters;
using engine::BrightenRect;
using engine::DarkenHalf;
using engine::FadeBlend;
using engine::FilterChannels;
using engine::LightenHalf;
using engine::MixMaxDimmed;
using platform::PixelFormat;
using platform::Rect;
using platform::Surface;

namespace {

// No range check: red and blue must be 0..31 and green 0..63, or the surplus spills into the next
// field.
constexpr uint32_t Px(int r, int g, int b) { return (r << 11) | (g << 5) | b; }
int R(uint32_t p) { return (p >> 11) & 31; }
int G(uint32_t p) { return (p >> 5) & 63; }
int B(uint32_t p) { return p & 31; }

std::unique_ptr<Surface> Solid(uint32_t v, int w = 4, int h = 4, PixelFormat f = PixelFormat::Rgb565()) {
  auto s = Surface::Create(w, h, f);
  platform::Fill(*s, s->Bounds(), v);
  return s;
}

const Rect kAll{0, 0, 4, 4};

struct TwoCase {
  const char* name;
  uint32_t dst, src, expect;
  std::function<int(Surface&, Surface&)> op;
};

TEST(PixelEffects, TwoSurfaceChannelArithmetic) {
  // Fractions are dropped per channel: white over black gives 31/2 = 15 and 63/2 = 31.
  auto half = [](Surface& d, Surface& s) { return BlendHalf(d, s, kAll, kAll); };
  // A half plus a quarter, each cut down on its own: 31 gives 15 + 7 = 22, where 31 * 3 / 4 would
  // give 23.
  auto three = [](Surface& d, Surface& s) { return BlendThreeQuarters(d, s, kAll, kAll); };
  // The pixels are added as whole numbers with no clamp. Blue 20 + 20 = 40 leaves 8 and carries 1
  // into green; the same sum in red loses its top bit.
  auto add = [](Surface& d, Surface& s) { return AddBlend(d, s, kAll, kAll); };
  // A fade subtracts maximum * level / 256 and stops at 0: level 8 takes 31 * 8 / 256 = 0 from red
  // but 1 from green. The level is captured by value because the returned function outlives this
  // call.
  auto fade = [](int level) { return [level](Surface& d, Surface& s) { return FadeBlend(d, s, kAll, kAll, level); }; };
  // Channels whose bit is set in f are raised to at least the level's share of their maximum; the
  // others are lowered by that share. At 128 the shares are 15, 31 and 15, so f = 4 lifts red 3 to
  // 15 and takes green 50 down to 19.
  auto adjust = [](int level, unsigned f) {
    return [=](Surface& d, Surface& s) { return AdjustChannels(d, s, kAll, kAll, level, f); };
  };
  const TwoCase cases[] = {
      {"half of black source keeps dst", Px(10, 20, 30), 0, Px(10, 20, 30), half},
      {"half of white over black", 0, 0xFFFF, Px(15, 31, 15), half},
      {"half rounds each channel down", Px(3, 5, 7), Px(4, 6, 8), Px(3, 5, 7), half},
      {"three quarters of white over black", 0, 0xFFFF, Px(15 + 7, 31 + 15, 15 + 7), three},
      {"three quarters keeps dst under black", Px(1, 2, 3), 0, Px(1, 2, 3), three},
      {"add carries blue into green", Px(0, 0, 20), Px(0, 0, 20), Px(0, 1, 8), add},
      {"add loses red overflow", Px(20, 0, 0), Px(20, 0, 0), Px(8, 0, 0), add},
      {"add of black source keeps dst", Px(5, 5, 5), 0, Px(5, 5, 5), add},
      {"fade 256 is black", Px(31, 63, 31), Px(31, 63, 31), 0, fade(256)},
      {"fade 0 copies", 0, Px(12, 34, 5), Px(12, 34, 5), fade(0)},
      {"fade 8 lowers by a 32nd", 0, Px(31, 63, 31), Px(31 - 0, 63 - 1, 31 - 0), fade(8)},
      {"fade 128 halves the range", 0, Px(20, 40, 10), Px(20 - 15, 40 - 31, 0), fade(128)},
      {"adjust all raises to half", 0, Px(3, 50, 20), Px(15, 50, 20), adjust(128, 7)},
      {"adjust none lowers", 0, Px(20, 50, 10), Px(5, 19, 0), adjust(128, 0)},
      {"adjust red only", 0, Px(3, 50, 3), Px(15, 19, 0), adjust(128, 4)},
  };
  for (const auto& c : cases) {
    auto d = Solid(c.dst), s = Solid(c.src);
    EXPECT_EQ(c.op(*d, *s), 1) << c.name;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        uint32_t got = d->GetPixel(x, y);
        ASSERT_EQ(got, c.expect) << c.name << " got " << R(got) << "," << G(got) << "," << B(got);
      }
  }
}

TEST(PixelEffects, InPlaceOperations) {
  struct Case {
    const char* name;
    uint32_t before, after;
    std::function<int(Surface&)> op;
  };
  // Lighten halves a channel and adds half its maximum, so white drops to 15 + 15 = 30. Brighten
  // doubles and clamps: green 40 becomes 80, cut to 63. Filter replaces the channels its bits
  // select, 2 being green, and passes over black pixels.
  const Case cases[] = {
      {"lighten black", 0, Px(15, 31, 15), [](Surface& s) { return LightenHalf(s, kAll); }},
      {"lighten white", 0xFFFF, Px(30, 62, 30), [](Surface& s) { return LightenHalf(s, kAll); }},
      {"darken", Px(31, 63, 31), Px(15, 31, 15), [](Surface& s) { return DarkenHalf(s, kAll); }},
      {"brighten 20 saturates", Px(20, 0, 0), Px(31, 0, 0), [](Surface& s) { return BrightenRect(s, kAll); }},
      {"brighten 10 doubles", Px(10, 40, 3), Px(20, 63, 6), [](Surface& s) { return BrightenRect(s, kAll); }},
      {"filter green from value", Px(1, 2, 3), Px(1, 60, 3),
       [](Surface& s) { return FilterChannels(s, kAll, 2, Px(9, 60, 9)); }},
      {"filter keeps black", 0, 0, [](Surface& s) { return FilterChannels(s, kAll, 7, 0xFFFF); }},
  };
  for (const auto& c : cases) {
    auto s = Solid(c.before);
    EXPECT_EQ(c.op(*s), 0) << c.name;
    EXPECT_EQ(s->GetPixel(3, 3), c.after) << c.name;
  }
}

TEST(PixelEffects, MixMaxDimmedTakesTheBrighterOfSecondAndDimmedFirst) {
  // The maximum is taken channel by channel, so the result mixes both inputs: red from a, green
  // and blue from b.
  auto d = Solid(0), a = Solid(Px(20, 40, 10)), b = Solid(Px(2, 30, 8));
  EXPECT_EQ(MixMaxDimmed(*d, kAll, *a, *b, 128), 1);
  // first dimmed: 20-15=5, 40-31=9, 10-15<0 -> 0
  EXPECT_EQ(d->GetPixel(0, 0), Px(5, 30, 8));
}

TEST(PixelEffects, WiderFormatsGiveTheSameChannelResults) {
  auto d = Solid(0, 4, 4, PixelFormat::Rgb888(32));
  auto s = Solid(0xFFFFFF, 4, 4, PixelFormat::Rgb888(32));
  EXPECT_EQ(BlendHalf(*d, *s, kAll, kAll), 1);
  EXPECT_EQ(d->GetPixel(1, 1), 0x7F7F7Fu);
  auto d24 = Solid(0x804020, 4, 4, PixelFormat::Rgb888(24));
  auto s24 = Solid(0x804020, 4, 4, PixelFormat::Rgb888(24));
  EXPECT_EQ(FadeBlend(*d24, *s24, kAll, kAll, 128), 1);
  // 0x80 - 127 = 1, 0x40 - 127 < 0, 0x20 - 127 < 0
  EXPECT_EQ(d24->GetPixel(2, 2), 0x010000u);
}

TEST(PixelEffects, BitsOutsideTheColourMasksStay) {
  PixelFormat f = PixelFormat::Rgb888(32);
  // The top byte belongs to no channel, so 0xAB must survive even though the source holds 0 there.
  auto d = Solid(0xAB000000, 4, 4, f), s = Solid(0x00FFFFFF, 4, 4, f);
  FadeBlend(*d, *s, kAll, kAll, 0);
  EXPECT_EQ(d->GetPixel(0, 0), 0xABFFFFFFu);
}

TEST(PixelEffects, RefusesWhatItCannotWorkOn) {
  auto d = Solid(0), s = Solid(0xFFFF);
  // Right and bottom edges are exclusive, which makes these rectangles empty.
  EXPECT_EQ(BlendHalf(*d, *s, Rect{0, 0, 0, 4}, Rect{0, 0, 0, 4}), 0);
  EXPECT_EQ(FadeBlend(*d, *s, Rect{2, 2, 2, 2}, Rect{2, 2, 2, 2}, 10), 0);
  auto pal = Surface::Create(4, 4, PixelFormat::Indexed8());
  auto pal2 = Surface::Create(4, 4, PixelFormat::Indexed8());
  EXPECT_EQ(BlendHalf(*pal, *pal2, kAll, kAll), 0);
  auto wide = Solid(0, 4, 4, PixelFormat::Rgb888(32));
  EXPECT_EQ(AddBlend(*d, *wide, kAll, kAll), 0);
  EXPECT_EQ(d->GetPixel(0, 0), 0u);
}

TEST(PixelEffects, NeverWritesOutsideTheDestinationRectangle) {
  // A source rectangle larger than the destination's: only the smaller size.
  auto d = Solid(0, 8, 8), s = Solid(0xFFFF, 8, 8);
  // Half of white is not 0, so each written pixel shows up in the count below: 2 x 2 = 4.
  EXPECT_EQ(BlendHalf(*d, *s, Rect{2, 2, 4, 4}, Rect{0, 0, 8, 8}), 1);
  int touched = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (d->GetPixel(x, y)) {
        ++touched;
        EXPECT_TRUE(x >= 2 && x < 4 && y >= 2 && y < 4) << x << "," << y;
      }
  EXPECT_EQ(touched, 4);
  // Rectangles reaching past the surfaces are cut at their edges.
  auto small = Solid(0, 4, 4);
  EXPECT_EQ(FadeBlend(*small, *s, Rect{-2, -2, 6, 6}, Rect{0, 0, 8, 8}, 0), 1);
  EXPECT_EQ(small->GetPixel(0, 0), 0xFFFFu);
}

}  // namespace

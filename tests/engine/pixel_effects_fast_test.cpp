// Every pixel effect's fast form (eight pixels at a time) against its plain
// per-pixel form, pixel for pixel, over random surfaces and rectangles that
// reach past every edge.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/display/pixel_effects.h"
#include "platform/pixel_lanes.h"
#include "surface_copies.h"

namespace {

using platform::Rect;
using platform::Surface;

// Random pixels, a quarter of them black so that the effects' "nothing to
// blend" case is met often; a few at each channel's extremes.
std::unique_ptr<Surface> Random(std::mt19937& rng, int w, int h) {
  auto s = Surface::Create(w, h);
  // Black, white, each channel full on its own, and a pixel with just the lowest bit of every
  // 5-6-5 channel set, where rounding and saturation errors show first.
  const uint32_t specials[] = {0, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0821};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // One draw serves a whole pixel: the low two bits choose between the list and a free value,
      // and higher bits supply the value. The picture is thus fixed by the seed and the size.
      const uint32_t r = rng();
      s->SetPixel(x, y, (r & 3) == 0 ? specials[(r >> 2) % 6] : (r >> 8) & 0xFFFF);
    }
  return s;
}

// Corners run from 6 before the surface to 3 past its size, so a rectangle can hang over an edge
// or miss the surface entirely. Sorting and adding 1 keep it at least one pixel wide: a = b = 4
// gives left 4 and right 5.
Rect RandomRect(std::mt19937& rng, int w, int h) {
  std::uniform_int_distribution<int> x(-6, w + 3), y(-6, h + 3);
  const int a = x(rng), b = x(rng), c = y(rng), d = y(rng);
  return {std::min(a, b), std::min(c, d), std::max(a, b) + 1, std::max(c, d) + 1};
}

using Effect =
    std::function<int(Surface& dst, const Surface& a, const Surface& b, const Rect& dr, const Rect& sr, int level)>;

// Gives effects with different parameters one call shape, so both tests can loop over them; the
// name is for failure messages.
struct Named {
  const char* name;
  Effect run;
};

// Each lambda passes on what its effect needs and ignores the rest: the in-place effects take
// neither source, and MixMaxDimmed reads two sources but no source rectangle. "level % 8" brings
// the random level into 0 to 7 where a small number is wanted. A new effect is covered by both
// tests once it has a row here.
const Named kEffects[] = {
    {"BlendHalf", [](Surface& d, const Surface& a, const Surface&, const Rect& dr, const Rect& sr,
                     int) { return engine::BlendHalf(d, a, dr, sr); }},
    {"BlendThreeQuarters", [](Surface& d, const Surface& a, const Surface&, const Rect& dr, const Rect& sr,
                              int) { return engine::BlendThreeQuarters(d, a, dr, sr); }},
    {"AddBlend", [](Surface& d, const Surface& a, const Surface&, const Rect& dr, const Rect& sr,
                    int) { return engine::AddBlend(d, a, dr, sr); }},
    {"FadeBlend", [](Surface& d, const Surface& a, const Surface&, const Rect& dr, const Rect& sr,
                     int level) { return engine::FadeBlend(d, a, dr, sr, level); }},
    {"AdjustChannels", [](Surface& d, const Surface& a, const Surface&, const Rect& dr, const Rect& sr,
                          int level) { return engine::AdjustChannels(d, a, dr, sr, level, level % 8); }},
    {"MixMaxDimmed", [](Surface& d, const Surface& a, const Surface& b, const Rect& dr, const Rect&,
                        int level) { return engine::MixMaxDimmed(d, dr, a, b, level); }},
    {"LightenHalf", [](Surface& d, const Surface&, const Surface&, const Rect& dr, const Rect&,
                       int) { return engine::LightenHalf(d, dr); }},
    {"DarkenHalf", [](Surface& d, const Surface&, const Surface&, const Rect& dr, const Rect&,
                      int) { return engine::DarkenHalf(d, dr); }},
    {"BrightenRect", [](Surface& d, const Surface&, const Surface&, const Rect& dr, const Rect&,
                        int) { return engine::BrightenRect(d, dr); }},
    {"FilterChannels", [](Surface& d, const Surface&, const Surface&, const Rect& dr, const Rect&,
                          int level) { return engine::FilterChannels(d, dr, level % 8, 0x5A5A); }},
};

// Both fast forms: eight pixels at a time, and sixteen where the processor
// has AVX2 (on one without, the widest form is the eight-pixel one).
const platform::PixelLoops kFastForms[] = {platform::PixelLoops::kEight, platform::PixelLoops::kWidest};

TEST(FastPixelEffects, MatchThePlainFormOnRandomSurfacesEdgesAndClips) {
  std::mt19937 rng(11);
  for (platform::PixelLoops form : kFastForms) {
    for (const Named& e : kEffects) {
      for (int round = 0; round < 150; ++round) {
        // Set anew in every round, because the loop form is a shared setting and each round ends
        // with it on kWidest.
        platform::SetPixelLoops(form);
        // Sides from 1 to 45 include rows shorter than one group and rows with a remainder, such
        // as 45 = 2 * 16 + 13, so the code for leftover pixels runs too.
        std::uniform_int_distribution<int> side(1, 45), level(0, 256);
        const int w = side(rng), h = side(rng);
        auto a = Random(rng, w, h), b = Random(rng, w, h);
        auto fast = Random(rng, w, h);
        // Copied before the first run, since the effects write into their target and both forms
        // must start from the same pixels.
        auto plain = CopyOf(*fast);
        // The two rectangles are drawn independently, so their sizes usually differ and clipping
        // on one side has to carry over to the other.
        const Rect dr = RandomRect(rng, w, h), sr = RandomRect(rng, w, h);
        const int l = level(rng);
        const int got = e.run(*fast, *a, *b, dr, sr, l);
        platform::SetPixelLoops(platform::PixelLoops::kPlain);
        const int want = e.run(*plain, *a, *b, dr, sr, l);
        // Put back before the assertions: a failed ASSERT leaves the test at once and would
        // otherwise keep the plain form on for the tests that follow.
        platform::SetPixelLoops(platform::PixelLoops::kWidest);
        ASSERT_EQ(got, want) << e.name << " round " << round << " form " << static_cast<int>(form);
        ASSERT_TRUE(SamePixels(*fast, *plain)) << e.name << " form " << static_cast<int>(form) << " round " << round
                                         << " level " << l << " dst " << dr.left << "," << dr.top << "," << dr.right
                                         << "," << dr.bottom;
      }
    }
  }
}

TEST(FastPixelEffects, InPlaceOnTheSameSurface) {
  // The fades and blends are also run with one surface as both ends.
  std::mt19937 rng(3);
  for (platform::PixelLoops form : kFastForms) {
    for (const Named& e : kEffects) {
      platform::SetPixelLoops(form);
      // A width of 33 leaves one pixel over after groups of eight as well as of sixteen.
      auto fast = Random(rng, 33, 9);
      auto plain = CopyOf(*fast);
      // Target and both sources are one surface with equal rectangles, so a group must be read
      // completely before its results are stored over it.
      e.run(*fast, *fast, *fast, fast->Bounds(), fast->Bounds(), 100);
      platform::SetPixelLoops(platform::PixelLoops::kPlain);
      // The plain form also runs in place, on its own copy, so that both sides meet the same
      // overlap.
      e.run(*plain, *plain, *plain, plain->Bounds(), plain->Bounds(), 100);
      platform::SetPixelLoops(platform::PixelLoops::kWidest);
      EXPECT_TRUE(SamePixels(*fast, *plain)) << e.name;
    }
  }
}

}  // namespace

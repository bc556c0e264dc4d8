/*
 * Blends, fades and tints rectangles of RGB surfaces of 16 bits a pixel or more. Most operations
 * build Masks from the destination's format, write their formula twice, once for a single pixel
 * and once for eight 16-bit lanes, and hand both to TwoSurface or OneSurface, which check, clip
 * and pick the loop. BlendHalf and FadeBlend also have shorter 16-bit paths of their own, and
 * MixMaxDimmed, with its three surfaces, does its own checking and looping. All forms of one
 * formula have to give the same pixel, so a change to one belongs in the others too.
 */
#include "engine/display/pixel_effects.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/pixel_lanes.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

using platform::PixelFormat;
using platform::Px8;
using platform::Rect;
using platform::Surface;

// half is each channel without its top bit, quarter without its top two. After a pixel is shifted
// right by one or two, they remove the bits that slid down from the channel above. For RGB565 half
// is 0x7BEF and quarter is 0x39E7.
struct Masks {
  uint32_t r, g, b, rgb, half, quarter;
  explicit Masks(const PixelFormat& f)
      : r(f.red), g(f.green), b(f.blue), rgb(f.RgbMask()),
        half((f.red & f.red >> 1) | (f.green & f.green >> 1) | (f.blue & f.blue >> 1)),
        quarter((f.red & f.red >> 2) | (f.green & f.green >> 2) | (f.blue & f.blue >> 2)) {}
};

// __builtin_ctz is undefined for 0, so an empty mask gets an answer of its own.
int LowBit(uint32_t m) { return m ? __builtin_ctz(m) : 0; }

// level/256 of the channel's full range, in the channel's place.
uint32_t LevelAmount(uint32_t mask, int level) {
  if (!mask) return 0;
  const int low = LowBit(mask);
  // The share is taken on the channel shifted down to bit 0 and then moved back, so the result has
  // no bits below the channel. For mask 0xF800 and level 128, max is 31, 31 * 128 >> 8 is 15, and
  // 15 << 11 gives 0x7800. Level 256 gives the whole mask; higher levels can outgrow it.
  const uint64_t max = mask >> low;
  return static_cast<uint32_t>((max * static_cast<uint64_t>(level)) >> 8) << low;
}

template <int Bpp>
inline uint32_t Load(const uint8_t* p) {
  // memcpy reads the pixel without asking for an aligned address. A 24-bit pixel is put together
  // from its three bytes, lowest first, because reading four would run into the next pixel.
  if constexpr (Bpp == 2) { uint16_t v; std::memcpy(&v, p, 2); return v; }
  else if constexpr (Bpp == 4) { uint32_t v; std::memcpy(&v, p, 4); return v; }
  else { return p[0] | (p[1] << 8) | (p[2] << 16); }
}

template <int Bpp>
inline void Store(uint8_t* p, uint32_t v) {
  // For 24 bits exactly three bytes are written, so the neighbouring pixel keeps its first byte.
  if constexpr (Bpp == 2) { uint16_t w = static_cast<uint16_t>(v); std::memcpy(p, &w, 2); }
  else if constexpr (Bpp == 4) { std::memcpy(p, &v, 4); }
  else { p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; p[2] = (v >> 16) & 0xFF; }
}

// Palettised surfaces are refused because their pixels are not colour channels. The depth switches
// below rely on this check when they treat whatever is not 16 or 24 bits as 32.
bool Usable(const Surface& s) { return s.Format().rgb && s.Format().bits >= 16; }

// Cuts r to the part that lies on the surface; false when none does.
bool ClipOne(const Surface& s, Rect& r) {
  Rect c = platform::Intersect(r, s.Bounds());
  if (c.Empty()) return false;
  r = c;
  return true;
}

// Clips a destination/source pair so both stay inside their surfaces; the
// size is the source rectangle's, cut to what both can hold.
bool ClipPair(const Surface& dst, const Surface& src, Rect d, Rect s, Rect* out_d, Rect* out_s) {
  int w = s.Width(), h = s.Height();
  // Move both origins inside their surfaces.
  int shift_x = std::max({0, -d.left, -s.left});
  // Both origins move by the same shift, so source and destination pixels stay paired. With d.left
  // at -10 and s.left at 0, the shift is 10: drawing starts at column 0 from source column 10, and
  // a width of 50 becomes 40.
  int shift_y = std::max({0, -d.top, -s.top});
  int dx = d.left + shift_x, dy = d.top + shift_y, sx = s.left + shift_x, sy = s.top + shift_y;
  w -= shift_x;
  h -= shift_y;
  // The destination's right and bottom edges limit the size too, so a smaller destination
  // rectangle cuts the picture and does not scale it.
  w = std::min({w, dst.Width() - dx, src.Width() - sx, d.right - dx});
  h = std::min({h, dst.Height() - dy, src.Height() - sy, d.bottom - dy});
  if (w <= 0 || h <= 0) return false;
  *out_d = platform::MakeRect(dx, dy, w, h);
  *out_s = platform::MakeRect(sx, sy, w, h);
  return true;
}

// The game's own depth, eight pixels at a time.
bool Fast16(const Surface& s) { return s.Format().bits == 16 && !platform::PlainPixelLoops(); }

// row(d, s, n) over every row of the pair.
template <typename Row>
void Rows2(Surface& dst, const Surface& src, const Rect& d, const Rect& s, Row row) {
  const int w = s.Width();
  for (int y = 0; y < s.Height(); ++y) row(dst.Row16(d.top + y) + d.left, src.Row16(s.top + y) + s.left, w);
}

template <typename VOp>
void Lanes2(Surface& dst, const Surface& src, const Rect& d, const Rect& s, VOp vop) {
  Rows2(dst, src, d, s, [&](uint16_t* dp, const uint16_t* sp, int n) { platform::Map2(dp, sp, n, vop); });
}

#if defined(__x86_64__) && defined(__GNUC__)
// Sixteen pixels at a time for the two loops the screen spends most on, the
// effects' half blend and the fades; each gives the number of pixels done
// and leaves the rest to the eight-pixel form.
__attribute__((target("avx2"))) int BlendHalf565Wide(uint16_t* d, const uint16_t* s, int n) {
  // 0xF7DE is half << 1 for RGB565, the same constant the eight-pixel form in BlendHalf uses; the
  // two must agree or the end of a row would differ from its start.
  const __m256i high = _mm256_set1_epi16(static_cast<short>(0xF7DE)), zero = _mm256_setzero_si256();
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    const __m256i pv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i v = _mm256_avg_epu16(_mm256_and_si256(dv, high), _mm256_and_si256(pv, high));
    // The test is on the unmasked source pixel. Only an exact 0 leaves the destination alone;
    // 0x0001 becomes 0 under the mask, yet still halves the destination.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_blendv_epi8(v, dv, _mm256_cmpeq_epi16(pv, zero)));
  }
  return i;
}

__attribute__((target("avx2"))) int Fade565Wide(uint16_t* d, const uint16_t* s, int n, uint16_t ar, uint16_t ag,
                                                uint16_t ab) {
  // Each channel is cut out before its subtraction, so one that runs out stops at 0 and does not
  // borrow from the channel above it.
  const __m256i r = _mm256_set1_epi16(static_cast<short>(0xF800)), g = _mm256_set1_epi16(0x07E0),
                b = _mm256_set1_epi16(0x001F);
  const __m256i vr = _mm256_set1_epi16(static_cast<short>(ar)), vg = _mm256_set1_epi16(static_cast<short>(ag)),
                vb = _mm256_set1_epi16(static_cast<short>(ab));
  int i = 0;
  // The loop stops when fewer than sixteen pixels are left, so it neither reads nor writes past
  // the row. The caller must finish from the returned index.
  for (; i + 16 <= n; i += 16) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i out = _mm256_or_si256(
        _mm256_or_si256(_mm256_subs_epu16(_mm256_and_si256(p, r), vr), _mm256_subs_epu16(_mm256_and_si256(p, g), vg)),
        _mm256_subs_epu16(_mm256_and_si256(p, b), vb));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), out);
  }
  return i;
}
#else
// Without AVX2 code these report no pixels done, and the callers' narrower loops then cover the
// whole row.
int BlendHalf565Wide(uint16_t*, const uint16_t*, int) { return 0; }
int Fade565Wide(uint16_t*, const uint16_t*, int, uint16_t, uint16_t, uint16_t) { return 0; }
#endif

template <typename VOp>
void Lanes1(Surface& surf, const Rect& r, VOp vop) {
  for (int y = r.top; y < r.bottom; ++y) platform::Map1(surf.Row16(y) + r.left, r.Width(), vop);
}

template <int Bpp, typename Op>
void Run2(Surface& dst, const Surface& src, const Rect& d, const Rect& s, Op op) {
  if constexpr (Bpp == 2) {
    const int w = s.Width();
    for (int y = 0; y < s.Height(); ++y) {
      // __restrict promises the compiler that the two rows do not overlap, so source and
      // destination must not share pixels here.
      uint16_t* __restrict dp = dst.Row16(d.top + y) + d.left;
      const uint16_t* __restrict sp = src.Row16(s.top + y) + s.left;
      for (int x = 0; x < w; ++x) dp[x] = static_cast<uint16_t>(op(dp[x], sp[x]));
    }
    return;
  }
  for (int y = 0; y < s.Height(); ++y) {
    uint8_t* dp = dst.Row(d.top + y) + d.left * Bpp;
    const uint8_t* sp = src.Row(s.top + y) + s.left * Bpp;
    for (int x = 0; x < s.Width(); ++x, dp += Bpp, sp += Bpp) Store<Bpp>(dp, op(Load<Bpp>(dp), Load<Bpp>(sp)));
  }
}

// op is the plain per-pixel form; vop the same over eight 16-bit pixels.
template <typename Op, typename VOp>
int TwoSurface(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect, Op op, VOp vop) {
  if (dst_rect.Empty() || src_rect.Empty()) return 0;
  // Only the depths are compared, not the masks. The formulas read source pixels through the
  // destination's masks, so both surfaces need the same channel layout for the colours to come out
  // right.
  if (!Usable(dst) || !Usable(src) || dst.Format().bits != src.Format().bits) return 0;
  Rect d, s;
  // Nothing of the rectangle on the surfaces: nothing to lock.
  if (!ClipPair(dst, src, dst_rect, src_rect, &d, &s)) return 0;
  // A return of 1 means that at least one pixel was inside both surfaces and went through the
  // formula. When plain loops are asked for, 16-bit surfaces take the switch below instead.
  if (Fast16(dst)) {
    Lanes2(dst, src, d, s, vop);
    return 1;
  }
  switch (dst.Format().bits) {
    case 16: Run2<2>(dst, src, d, s, op); break;
    case 24: Run2<3>(dst, src, d, s, op); break;
    default: Run2<4>(dst, src, d, s, op); break;
  }
  return 1;
}

template <int Bpp, typename Op>
void Run1(Surface& surf, const Rect& r, Op op) {
  if constexpr (Bpp == 2) {
    for (int y = r.top; y < r.bottom; ++y) {
      uint16_t* __restrict p = surf.Row16(y);
      for (int x = r.left; x < r.right; ++x) p[x] = static_cast<uint16_t>(op(p[x]));
    }
    return;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    uint8_t* p = surf.Row(y) + r.left * Bpp;
    for (int x = r.left; x < r.right; ++x, p += Bpp) Store<Bpp>(p, op(Load<Bpp>(p)));
  }
}

template <typename Op, typename VOp>
int OneSurface(Surface& surf, Rect r, Op op, VOp vop) {
  // Every path returns 0, so callers cannot tell from the result whether any pixel was changed.
  if (r.Empty() || !Usable(surf) || !ClipOne(surf, r)) return 0;
  if (Fast16(surf)) {
    Lanes1(surf, r, vop);
    return 0;
  }
  switch (surf.Format().bits) {
    case 16: Run1<2>(surf, r, op); break;
    case 24: Run1<3>(surf, r, op); break;
    default: Run1<4>(surf, r, op); break;
  }
  return 0;
}

// Channel c of p lowered by amount, at least 0, others untouched.
inline uint32_t Lower(uint32_t p, uint32_t mask, uint32_t amount) {
  uint32_t c = p & mask;
  // Both values sit at the channel's own place, so they can be compared and subtracted without
  // shifting down. Red 0xA000 lowered by 0x7800 is 0x2800, that is 20 - 15 = 5.
  return c > amount ? c - amount : 0;
}
inline uint32_t Max(uint32_t a, uint32_t b) { return a > b ? a : b; }

// The masks of a 16-bit format as lanes.
struct Lanes {
  // keep holds the bits that belong to no channel, which the lane formulas carry over from the
  // destination. Callers build these lanes before the depth is looked at, but they are used only
  // on 16-bit surfaces.
  Px8 r, g, b, rgb, keep, half, quarter, zero;
  explicit Lanes(const Masks& m)
      : r(Px8::Splat(m.r)), g(Px8::Splat(m.g)), b(Px8::Splat(m.b)), rgb(Px8::Splat(m.rgb)), keep(Px8::Splat(~m.rgb)),
        half(Px8::Splat(m.half)), quarter(Px8::Splat(m.quarter)), zero(Px8::Zero()) {}
};

}  // namespace

// Averages source and destination by halving each and adding. A source pixel with no colour bits
// counts as transparent and leaves the destination as it was.
int BlendHalf(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect) {
  const Masks m(dst.Format());
  auto plain = [m](uint32_t d, uint32_t p) {
    if (!(p & m.rgb)) return d;
    // Halving before adding keeps every channel inside its own bits: for five bits the largest sum
    // is 15 + 15 = 30. The dropped low bits are lost, so 31 and 10 give 15 + 5 = 20.
    return (d & ~m.rgb) | ((((d >> 1) & m.half) + ((p >> 1) & m.half)) & m.rgb);
  };
  if (m.rgb == 0xFFFF) {
    // RGB565, the blend of every effect over the battlefield: no bits to keep.
    // With each channel's low bit cleared both sums are even, so the rounding
    // average of the lanes is exactly the sum of the halves.
    if (!Fast16(dst) || !platform::WidePixelLoops()) {
      return TwoSurface(dst, src, dst_rect, src_rect, plain,
                        [high = Px8::Splat(m.half << 1), zero = Px8::Zero()](Px8 d, Px8 p) {
                          return Select(Eq(p, zero), d, Avg(d & high, p & high));
                        });
    }
    // This path calls Rows2 directly and not through TwoSurface, so the checks for empty
    // rectangles, source depth and clipping are made here. Fast16 has already shown that the
    // destination has 16 bits.
    if (dst_rect.Empty() || src_rect.Empty() || !Usable(src) || src.Format().bits != 16) return 0;
    Rect d, s;
    if (!ClipPair(dst, src, dst_rect, src_rect, &d, &s)) return 0;
    const Px8 high = Px8::Splat(m.half << 1), zero = Px8::Zero();
    Rows2(dst, src, d, s, [&](uint16_t* dp, const uint16_t* sp, int n) {
      // The wide loop does whole groups of sixteen and Map2 takes the rest. In a row of 37 pixels
      // the first 32 go wide and 5 are left.
      const int done = BlendHalf565Wide(dp, sp, n);
      platform::Map2(dp + done, sp + done, n - done,
                     [&](Px8 dv, Px8 p) { return Select(Eq(p, zero), dv, Avg(dv & high, p & high)); });
    });
    return 1;
  }
  return TwoSurface(dst, src, dst_rect, src_rect, plain, [l = Lanes(m)](Px8 d, Px8 p) {
    const Px8 v = (d & l.keep) | (((d.Shr<1>() & l.half) + (p.Shr<1>() & l.half)) & l.rgb);
    return Select(Eq(p & l.rgb, l.zero), d, v);
  }) ? 1 : 0;
}

// Weighs the source at about three quarters and the destination at one quarter, using only shifts
// and masks. Black source pixels are transparent here as well.
int BlendThreeQuarters(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect) {
  const Masks m(dst.Format());
  return TwoSurface(dst, src, dst_rect, src_rect, [m](uint32_t d, uint32_t p) {
    if (!(p & m.rgb)) return d;
    // h is half the source and h >> 1 a further quarter. Source 31 over destination 20 gives 15 +
    // 7 + 5 = 27. The largest five-bit sum is 15 + 7 + 7 = 29, so no channel carries into the
    // next.
    uint32_t h = ((p & m.rgb) >> 1) & m.half;
    return (d & ~m.rgb) | ((h + ((h >> 1) & m.quarter) + ((d >> 2) & m.quarter)) & m.rgb);
  }, [l = Lanes(m)](Px8 d, Px8 p) {
    const Px8 h = (p & l.rgb).Shr<1>() & l.half;
    const Px8 v = (d & l.keep) | ((h + (h.Shr<1>() & l.quarter) + (d.Shr<2>() & l.quarter)) & l.rgb);
    return Select(Eq(p & l.rgb, l.zero), d, v);
  });
}

int AddBlend(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect) {
  const Masks m(dst.Format());
  return TwoSurface(dst, src, dst_rect, src_rect, [m](uint32_t d, uint32_t p) {
    if (!(p & m.rgb)) return d;
    return (d & ~m.rgb) | (((p & m.rgb) + (d & m.rgb)) & m.rgb);
  }, [l = Lanes(m)](Px8 d, Px8 p) {
    const Px8 v = (d & l.keep) | (((p & l.rgb) + (d & l.rgb)) & l.rgb);
    return Select(Eq(p & l.rgb, l.zero), d, v);
  });
}

// The screen fade's own depth: each channel's lowering is one saturating
// subtraction, and where the format has no bits besides its channels the
// destination is only written, never read.
static void FadeRows16(Surface& dst, const Surface& src, const Rect& d, const Rect& s, const Masks& m, uint32_t ar,
                uint32_t ag, uint32_t ab) {
  const Lanes l(m);
  const Px8 vr = Px8::Splat(ar), vg = Px8::Splat(ag), vb = Px8::Splat(ab);
  auto lower = [&](Px8 p) { return SubSat(p & l.r, vr) | SubSat(p & l.g, vg) | SubSat(p & l.b, vb); };
  // Only the low 16 bits count in a lane. When the channels fill them all, keep would be zero and
  // the destination need not be loaded.
  const bool write_only = (m.rgb & 0xFFFF) == 0xFFFF;
  // Fade565Wide has the RGB565 masks built in, so the format must match them exactly; a 16-bit
  // format with the channels in another order takes the eight-pixel loop.
  const bool wide = platform::WidePixelLoops() && m.r == 0xF800 && m.g == 0x07E0 && m.b == 0x001F;
  const int w = s.Width();
  for (int y = 0; y < s.Height(); ++y) {
    uint16_t* dp = dst.Row16(d.top + y) + d.left;
    const uint16_t* sp = src.Row16(s.top + y) + s.left;
    if (!write_only) {
      // Here the format has spare bits, such as the top bit of a 555 pixel, and they must come
      // from the destination.
      platform::Map2(dp, sp, w, [&](Px8 dv, Px8 p) { return (dv & l.keep) | lower(p); });
      continue;
    }
    int x = wide ? Fade565Wide(dp, sp, w, static_cast<uint16_t>(ar), static_cast<uint16_t>(ag),
                               static_cast<uint16_t>(ab))
                 : 0;
    // The three loops share x and each carries on where the last one stopped. With wide loops on,
    // a row of 45 pixels is done as 32, then 8, then 5.
    for (; x + 8 <= w; x += 8) lower(Px8::Load(sp + x)).Store(dp + x);
    for (; x < w; ++x) {
      const uint32_t p = sp[x];
      dp[x] = static_cast<uint16_t>(Lower(p, m.r, ar) | Lower(p, m.g, ag) | Lower(p, m.b, ab));
    }
  }
}

// Lowers each source channel by a fixed amount and writes the result to the destination. Because
// it subtracts and does not scale, dark pixels reach black first: at level 64 red loses 7, so 20
// becomes 13 and 5 becomes 0. Black source pixels are written too, unlike in the blends.
int FadeBlend(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect, int level) {
  const Masks m(dst.Format());
  const uint32_t ar = LevelAmount(m.r, level), ag = LevelAmount(m.g, level), ab = LevelAmount(m.b, level);
  // Pairs that do not meet these conditions go on to TwoSurface, which refuses them or runs the
  // general loops.
  if (Fast16(dst) && src.Format().bits == 16 && Usable(dst) && Usable(src) && !dst_rect.Empty() &&
      !src_rect.Empty()) {
    Rect d, s;
    if (!ClipPair(dst, src, dst_rect, src_rect, &d, &s)) return 0;
    FadeRows16(dst, src, d, s, m, ar, ag, ab);
    return 1;
  }
  return TwoSurface(dst, src, dst_rect, src_rect, [=](uint32_t d, uint32_t p) {
    return (d & ~m.rgb) | Lower(p, m.r, ar) | Lower(p, m.g, ag) | Lower(p, m.b, ab);
  }, [l = Lanes(m), vr = Px8::Splat(ar), vg = Px8::Splat(ag), vb = Px8::Splat(ab)](Px8 d, Px8 p) {
    return (d & l.keep) | SubSat(p & l.r, vr) | SubSat(p & l.g, vg) | SubSat(p & l.b, vb);
  });
}

int AdjustChannels(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect, int level,
                   unsigned flags) {
  const Masks m(dst.Format());
  const uint32_t ar = LevelAmount(m.r, level), ag = LevelAmount(m.g, level), ab = LevelAmount(m.b, level);
  // The bit order is the reverse of the one in FilterChannels: red is 4 and blue is 1 here, while
  // there red is 1 and blue is 4.
  const bool fr = flags & 4, fg = flags & 2, fb = flags & 1;
  return TwoSurface(dst, src, dst_rect, src_rect, [=](uint32_t d, uint32_t p) {
    // Raising is a maximum with the amount, not an addition. At level 128 with only red flagged, a
    // black RGB565 source pixel turns into red 15 with no green or blue, so black is not
    // transparent here.
    uint32_t r = fr ? Max(p & m.r, ar) : Lower(p, m.r, ar);
    uint32_t g = fg ? Max(p & m.g, ag) : Lower(p, m.g, ag);
    uint32_t b = fb ? Max(p & m.b, ab) : Lower(p, m.b, ab);
    return (d & ~m.rgb) | r | g | b;
  }, [=, l = Lanes(m), vr = Px8::Splat(ar), vg = Px8::Splat(ag), vb = Px8::Splat(ab)](Px8 d, Px8 p) {
    const Px8 r = fr ? Max(p & l.r, vr) : SubSat(p & l.r, vr);
    const Px8 g = fg ? Max(p & l.g, vg) : SubSat(p & l.g, vg);
    const Px8 b = fb ? Max(p & l.b, vb) : SubSat(p & l.b, vb);
    return (d & l.keep) | r | g | b;
  });
}

int MixMaxDimmed(Surface& dst, const Rect& rect, const Surface& first, const Surface& second, int level) {
  if (rect.Empty()) return 0;
  if (!Usable(dst) || !Usable(first) || !Usable(second)) return 0;
  const int bits = dst.Format().bits;
  if (first.Format().bits != bits || second.Format().bits != bits) return 0;
  Rect r = rect;
  // r shrinks with each call, so in the end it lies on all three surfaces, and the loops can use
  // the same coordinates in each.
  if (!ClipOne(dst, r) || !ClipOne(first, r) || !ClipOne(second, r)) return 0;
  const Masks m(dst.Format());
  const uint32_t ar = LevelAmount(m.r, level), ag = LevelAmount(m.g, level), ab = LevelAmount(m.b, level);
  // The destination gives only its non-channel bits; its old colour plays no part. With level 128,
  // a first red of 20 drops to 5, and a second red of 9 wins over it.
  auto op = [=](uint32_t d, uint32_t a, uint32_t b) {
    return (d & ~m.rgb) | Max(b & m.r, Lower(a, m.r, ar)) | Max(b & m.g, Lower(a, m.g, ag)) |
           Max(b & m.b, Lower(a, m.b, ab));
  };
  if (Fast16(dst)) {
    const Lanes l(m);
    const Px8 vr = Px8::Splat(ar), vg = Px8::Splat(ag), vb = Px8::Splat(ab);
    for (int y = r.top; y < r.bottom; ++y)
      platform::Map3(dst.Row16(y) + r.left, first.Row16(y) + r.left, second.Row16(y) + r.left, r.Width(),
                     [&](Px8 d, Px8 a, Px8 b) {
                       return (d & l.keep) | Max(b & l.r, SubSat(a & l.r, vr)) | Max(b & l.g, SubSat(a & l.g, vg)) |
                              Max(b & l.b, SubSat(a & l.b, vb));
                     });
    return 1;
  }
  // The pixel size comes in as a type, so Bpp is a compile-time constant and one loop body serves
  // all three depths.
  auto run = [&](auto bpp_tag) {
    constexpr int Bpp = decltype(bpp_tag)::value;
    for (int y = r.top; y < r.bottom; ++y) {
      uint8_t* dp = dst.Row(y) + r.left * Bpp;
      const uint8_t* ap = first.Row(y) + r.left * Bpp;
      const uint8_t* bp = second.Row(y) + r.left * Bpp;
      for (int x = r.left; x < r.right; ++x, dp += Bpp, ap += Bpp, bp += Bpp)
        Store<Bpp>(dp, op(Load<Bpp>(dp), Load<Bpp>(ap), Load<Bpp>(bp)));
    }
  };
  switch (bits) {
    case 16: run(std::integral_constant<int, 2>{}); break;
    case 24: run(std::integral_constant<int, 3>{}); break;
    default: run(std::integral_constant<int, 4>{}); break;
  }
  return 1;
}

// Halves each channel and adds half its range, moving it towards white. In five bits 0 becomes 15
// and 31 becomes 30, so the sum needs no clamp and cannot carry.
int LightenHalf(Surface& surface, const Rect& rect) {
  const Masks m(surface.Format());
  return OneSurface(
      surface, rect, [m](uint32_t d) { return (d & ~m.rgb) | (((d >> 1) & m.half) + m.half); },
      [l = Lanes(m)](Px8 d) { return (d & l.keep) | ((d.Shr<1>() & l.half) + l.half); });
}

// Halves each channel in place, rounding down: 31 becomes 15 and 1 becomes 0. Running it twice
// over the same area darkens it twice.
int DarkenHalf(Surface& surface, const Rect& rect) {
  const Masks m(surface.Format());
  return OneSurface(
      surface, rect, [m](uint32_t d) { return (d & ~m.rgb) | ((d >> 1) & m.half); },
      [l = Lanes(m)](Px8 d) { return (d & l.keep) | (d.Shr<1>() & l.half); });
}

int BrightenRect(Surface& surface, const Rect& rect) {
  const Masks m(surface.Format());
  auto twice = [](uint32_t d, uint32_t mask) {
    // The 64-bit value keeps the bit that doubling pushes out of the top channel. Red 0x5000
    // becomes 0xA000, while 0x9000 becomes 0x12000, which is above the mask and is cut to 0xF800.
    uint64_t c = static_cast<uint64_t>(d & mask) << 1;
    return c > mask ? mask : static_cast<uint32_t>(c);
  };
  // In lanes the doubling saturates at 0xFFFF, which is past every mask.
  auto twice8 = [](Px8 d, Px8 mask) {
    const Px8 c = d & mask;
    return Min(AddSat(c, c), mask);
  };
  return OneSurface(
      surface, rect, [=](uint32_t d) { return (d & ~m.rgb) | twice(d, m.r) | twice(d, m.g) | twice(d, m.b); },
      [=, l = Lanes(m)](Px8 d) { return (d & l.keep) | twice8(d, l.r) | twice8(d, l.g) | twice8(d, l.b); });
}

int FilterChannels(Surface& surface, const Rect& rect, unsigned flags, uint32_t value) {
  const Masks m(surface.Format());
  // take collects the masks of the flagged channels. With no flag set it stays 0 and the pixels
  // keep their values.
  uint32_t take = 0;
  if (flags & 1) take |= m.r;
  if (flags & 2) take |= m.g;
  if (flags & 4) take |= m.b;
  return OneSurface(
      surface, rect,
      [=](uint32_t d) {
        if (!(d & m.rgb)) return d;
        // Bits outside take survive, spare bits included. On RGB565 with flag 1 and value 0xFFFF,
        // pixel 0x1234 becomes 0xFA34.
        return (d & ~take) | (value & take);
      },
      [=, l = Lanes(m), vkeep = Px8::Splat(~take), vtake = Px8::Splat(value & take)](Px8 d) {
        return Select(Eq(d & l.rgb, l.zero), d, (d & vkeep) | vtake);
      });
}

}  // namespace engine

#include "engine/display/pixel_effects.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace engine {
namespace {

using platform::PixelFormat;
using platform::Rect;
using platform::Surface;

struct Masks {
  uint32_t r, g, b, rgb, half, quarter;
  explicit Masks(const PixelFormat& f)
      : r(f.red), g(f.green), b(f.blue), rgb(f.RgbMask()),
        half((f.red & f.red >> 1) | (f.green & f.green >> 1) | (f.blue & f.blue >> 1)),
        quarter((f.red & f.red >> 2) | (f.green & f.green >> 2) | (f.blue & f.blue >> 2)) {}
};

int LowBit(uint32_t m) { return m ? __builtin_ctz(m) : 0; }

// level/256 of the channel's full range, in the channel's place.
uint32_t LevelAmount(uint32_t mask, int level) {
  if (!mask) return 0;
  const int low = LowBit(mask);
  const uint64_t max = mask >> low;
  return static_cast<uint32_t>((max * static_cast<uint64_t>(level)) >> 8) << low;
}

template <int Bpp>
inline uint32_t Load(const uint8_t* p) {
  if constexpr (Bpp == 2) { uint16_t v; std::memcpy(&v, p, 2); return v; }
  else if constexpr (Bpp == 4) { uint32_t v; std::memcpy(&v, p, 4); return v; }
  else { return p[0] | (p[1] << 8) | (p[2] << 16); }
}

template <int Bpp>
inline void Store(uint8_t* p, uint32_t v) {
  if constexpr (Bpp == 2) { uint16_t w = static_cast<uint16_t>(v); std::memcpy(p, &w, 2); }
  else if constexpr (Bpp == 4) { std::memcpy(p, &v, 4); }
  else { p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; p[2] = (v >> 16) & 0xFF; }
}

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
  int shift_y = std::max({0, -d.top, -s.top});
  int dx = d.left + shift_x, dy = d.top + shift_y, sx = s.left + shift_x, sy = s.top + shift_y;
  w -= shift_x;
  h -= shift_y;
  w = std::min({w, dst.Width() - dx, src.Width() - sx, d.right - dx});
  h = std::min({h, dst.Height() - dy, src.Height() - sy, d.bottom - dy});
  if (w <= 0 || h <= 0) return false;
  *out_d = platform::MakeRect(dx, dy, w, h);
  *out_s = platform::MakeRect(sx, sy, w, h);
  return true;
}

template <int Bpp, typename Op>
void Run2(Surface& dst, const Surface& src, const Rect& d, const Rect& s, Op op) {
  if constexpr (Bpp == 2) {
    // The game's own depth: plain 16-bit rows, which the compiler vectorises.
    const int w = s.Width();
    for (int y = 0; y < s.Height(); ++y) {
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

template <typename Op>
int TwoSurface(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect, Op op) {
  if (dst_rect.Empty() || src_rect.Empty()) return 0;
  if (!Usable(dst) || !Usable(src) || dst.Format().bits != src.Format().bits) return 0;
  Rect d, s;
  // Nothing of the rectangle on the surfaces: nothing to lock.
  if (!ClipPair(dst, src, dst_rect, src_rect, &d, &s)) return 0;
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

template <typename Op>
int OneSurface(Surface& surf, Rect r, Op op) {
  if (r.Empty() || !Usable(surf) || !ClipOne(surf, r)) return 0;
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
  return c > amount ? c - amount : 0;
}
inline uint32_t Max(uint32_t a, uint32_t b) { return a > b ? a : b; }

}  // namespace

int BlendHalf(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect) {
  const Masks m(dst.Format());
  return TwoSurface(dst, src, dst_rect, src_rect, [m](uint32_t d, uint32_t p) {
    if (!(p & m.rgb)) return d;
    return (d & ~m.rgb) | ((((d >> 1) & m.half) + ((p >> 1) & m.half)) & m.rgb);
  }) ? 1 : 0;
}

int BlendThreeQuarters(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect) {
  const Masks m(dst.Format());
  return TwoSurface(dst, src, dst_rect, src_rect, [m](uint32_t d, uint32_t p) {
    if (!(p & m.rgb)) return d;
    uint32_t h = ((p & m.rgb) >> 1) & m.half;
    return (d & ~m.rgb) | ((h + ((h >> 1) & m.quarter) + ((d >> 2) & m.quarter)) & m.rgb);
  });
}

int AddBlend(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect) {
  const Masks m(dst.Format());
  return TwoSurface(dst, src, dst_rect, src_rect, [m](uint32_t d, uint32_t p) {
    if (!(p & m.rgb)) return d;
    return (d & ~m.rgb) | (((p & m.rgb) + (d & m.rgb)) & m.rgb);
  });
}

// The screen fade's own depth, in 16-bit lanes so that each channel's
// lowering becomes one saturating subtraction.
static void FadeRows16(Surface& dst, const Surface& src, const Rect& d, const Rect& s, const Masks& m, uint16_t ar,
                uint16_t ag, uint16_t ab) {
  const uint16_t r = static_cast<uint16_t>(m.r), g = static_cast<uint16_t>(m.g), b = static_cast<uint16_t>(m.b);
  const uint16_t keep = static_cast<uint16_t>(~m.rgb);
  const int w = s.Width();
  for (int y = 0; y < s.Height(); ++y) {
    uint16_t* __restrict dp = dst.Row16(d.top + y) + d.left;
    const uint16_t* __restrict sp = src.Row16(s.top + y) + s.left;
    for (int x = 0; x < w; ++x) {
      const uint16_t p = sp[x];
      const uint16_t pr = p & r, pg = p & g, pb = p & b;
      const uint16_t lr = pr > ar ? pr - ar : 0;
      const uint16_t lg = pg > ag ? pg - ag : 0;
      const uint16_t lb = pb > ab ? pb - ab : 0;
      dp[x] = static_cast<uint16_t>((dp[x] & keep) | lr | lg | lb);
    }
  }
}

int FadeBlend(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect, int level) {
  const Masks m(dst.Format());
  const uint32_t ar = LevelAmount(m.r, level), ag = LevelAmount(m.g, level), ab = LevelAmount(m.b, level);
  if (dst.Format().bits == 16 && src.Format().bits == 16 && Usable(dst) && Usable(src) && !dst_rect.Empty() &&
      !src_rect.Empty()) {
    Rect d, s;
    if (!ClipPair(dst, src, dst_rect, src_rect, &d, &s)) return 0;
    FadeRows16(dst, src, d, s, m, static_cast<uint16_t>(ar), static_cast<uint16_t>(ag), static_cast<uint16_t>(ab));
    return 1;
  }
  return TwoSurface(dst, src, dst_rect, src_rect, [=](uint32_t d, uint32_t p) {
    return (d & ~m.rgb) | Lower(p, m.r, ar) | Lower(p, m.g, ag) | Lower(p, m.b, ab);
  });
}

int AdjustChannels(Surface& dst, const Surface& src, const Rect& dst_rect, const Rect& src_rect, int level,
                   unsigned flags) {
  const Masks m(dst.Format());
  const uint32_t ar = LevelAmount(m.r, level), ag = LevelAmount(m.g, level), ab = LevelAmount(m.b, level);
  const bool fr = flags & 4, fg = flags & 2, fb = flags & 1;
  return TwoSurface(dst, src, dst_rect, src_rect, [=](uint32_t d, uint32_t p) {
    uint32_t r = fr ? Max(p & m.r, ar) : Lower(p, m.r, ar);
    uint32_t g = fg ? Max(p & m.g, ag) : Lower(p, m.g, ag);
    uint32_t b = fb ? Max(p & m.b, ab) : Lower(p, m.b, ab);
    return (d & ~m.rgb) | r | g | b;
  });
}

int MixMaxDimmed(Surface& dst, const Rect& rect, const Surface& first, const Surface& second, int level) {
  if (rect.Empty()) return 0;
  if (!Usable(dst) || !Usable(first) || !Usable(second)) return 0;
  const int bits = dst.Format().bits;
  if (first.Format().bits != bits || second.Format().bits != bits) return 0;
  Rect r = rect;
  if (!ClipOne(dst, r) || !ClipOne(first, r) || !ClipOne(second, r)) return 0;
  const Masks m(dst.Format());
  const uint32_t ar = LevelAmount(m.r, level), ag = LevelAmount(m.g, level), ab = LevelAmount(m.b, level);
  auto op = [=](uint32_t d, uint32_t a, uint32_t b) {
    return (d & ~m.rgb) | Max(b & m.r, Lower(a, m.r, ar)) | Max(b & m.g, Lower(a, m.g, ag)) |
           Max(b & m.b, Lower(a, m.b, ab));
  };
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

int LightenHalf(Surface& surface, const Rect& rect) {
  const Masks m(surface.Format());
  return OneSurface(surface, rect, [m](uint32_t d) { return (d & ~m.rgb) | (((d >> 1) & m.half) + m.half); });
}

int DarkenHalf(Surface& surface, const Rect& rect) {
  const Masks m(surface.Format());
  return OneSurface(surface, rect, [m](uint32_t d) { return (d & ~m.rgb) | ((d >> 1) & m.half); });
}

int BrightenRect(Surface& surface, const Rect& rect) {
  const Masks m(surface.Format());
  auto twice = [](uint32_t d, uint32_t mask) {
    uint64_t c = static_cast<uint64_t>(d & mask) << 1;
    return c > mask ? mask : static_cast<uint32_t>(c);
  };
  return OneSurface(surface, rect,
                    [=](uint32_t d) { return (d & ~m.rgb) | twice(d, m.r) | twice(d, m.g) | twice(d, m.b); });
}

int FilterChannels(Surface& surface, const Rect& rect, unsigned flags, uint32_t value) {
  const Masks m(surface.Format());
  uint32_t take = 0;
  if (flags & 1) take |= m.r;
  if (flags & 2) take |= m.g;
  if (flags & 4) take |= m.b;
  return OneSurface(surface, rect, [=](uint32_t d) {
    if (!(d & m.rgb)) return d;
    return (d & ~take) | (value & take);
  });
}

}  // namespace engine

#pragma once

// Eight 16-bit pixels at a time: SSE2 where the compiler targets it (every
// x86-64), otherwise a plain array the compiler may vectorise on its own. The
// pixel loops are written against this, so they are fast at the shipped -O2,
// where the compiler leaves most loops scalar.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// How the pixel loops run: in their plain per-pixel form (no lanes, no run
// encodings; tests compare the others with it), eight pixels at a time, or
// sixteen where the processor has AVX2 (the default).
enum class PixelLoops { kPlain, kEight, kWidest };
void SetPixelLoops(PixelLoops loops);
PixelLoops CurrentPixelLoops();
inline bool PlainPixelLoops() { return CurrentPixelLoops() == PixelLoops::kPlain; }
// kWidest on a processor that has AVX2.
bool WidePixelLoops();

#if defined(__SSE2__)

struct Px8 {
  __m128i v;

  static Px8 Load(const uint16_t* p) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }
  void Store(uint16_t* p) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static Px8 Splat(uint32_t x) { return {_mm_set1_epi16(static_cast<short>(x))}; }
  static Px8 Zero() { return {_mm_setzero_si128()}; }

  friend Px8 operator&(Px8 a, Px8 b) { return {_mm_and_si128(a.v, b.v)}; }
  friend Px8 operator|(Px8 a, Px8 b) { return {_mm_or_si128(a.v, b.v)}; }
  friend Px8 operator+(Px8 a, Px8 b) { return {_mm_add_epi16(a.v, b.v)}; }
  friend Px8 operator-(Px8 a, Px8 b) { return {_mm_sub_epi16(a.v, b.v)}; }
  template <int N>
  Px8 Shr() const { return {_mm_srli_epi16(v, N)}; }
  // Lane-wise unsigned saturating arithmetic.
  friend Px8 SubSat(Px8 a, Px8 b) { return {_mm_subs_epu16(a.v, b.v)}; }
  friend Px8 AddSat(Px8 a, Px8 b) { return {_mm_adds_epu16(a.v, b.v)}; }
  friend Px8 Max(Px8 a, Px8 b) { return SubSat(a, b) + b; }
  friend Px8 Min(Px8 a, Px8 b) { return a - SubSat(a, b); }
  // (a + b + 1) >> 1 without losing the carry.
  friend Px8 Avg(Px8 a, Px8 b) { return {_mm_avg_epu16(a.v, b.v)}; }
  // All ones in the lanes where a == b.
  friend Px8 Eq(Px8 a, Px8 b) { return {_mm_cmpeq_epi16(a.v, b.v)}; }
  // a where m is set, b elsewhere.
  friend Px8 Select(Px8 m, Px8 a, Px8 b) { return {_mm_or_si128(_mm_and_si128(m.v, a.v), _mm_andnot_si128(m.v, b.v))}; }
  Px8 Reversed() const {
    __m128i r = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
    r = _mm_shufflelo_epi16(r, _MM_SHUFFLE(2, 3, 0, 1));
    return {_mm_shufflehi_epi16(r, _MM_SHUFFLE(2, 3, 0, 1))};
  }
};

#else

struct Px8 {
  uint16_t v[8];

  static Px8 Load(const uint16_t* p) { Px8 r; std::memcpy(r.v, p, sizeof r.v); return r; }
  void Store(uint16_t* p) const { std::memcpy(p, v, sizeof v); }
  static Px8 Splat(uint32_t x) { Px8 r; for (auto& e : r.v) e = static_cast<uint16_t>(x); return r; }
  static Px8 Zero() { return Splat(0); }

  template <typename F>
  static Px8 Each(Px8 a, Px8 b, F f) {
    Px8 r;
    for (int i = 0; i < 8; ++i) r.v[i] = static_cast<uint16_t>(f(a.v[i], b.v[i]));
    return r;
  }
  friend Px8 operator&(Px8 a, Px8 b) { return Each(a, b, [](unsigned x, unsigned y) { return x & y; }); }
  friend Px8 operator|(Px8 a, Px8 b) { return Each(a, b, [](unsigned x, unsigned y) { return x | y; }); }
  friend Px8 operator+(Px8 a, Px8 b) { return Each(a, b, [](unsigned x, unsigned y) { return x + y; }); }
  friend Px8 operator-(Px8 a, Px8 b) { return Each(a, b, [](unsigned x, unsigned y) { return x - y; }); }
  template <int N>
  Px8 Shr() const { return Each(*this, *this, [](unsigned x, unsigned) { return x >> N; }); }
  friend Px8 SubSat(Px8 a, Px8 b) { return Each(a, b, [](unsigned x, unsigned y) { return x > y ? x - y : 0; }); }
  friend Px8 AddSat(Px8 a, Px8 b) {
    return Each(a, b, [](unsigned x, unsigned y) { return x + y > 0xFFFF ? 0xFFFF : x + y; });
  }
  friend Px8 Max(Px8 a, Px8 b) { return Each(a, b, [](unsigned x, unsigned y) { return x > y ? x : y; }); }
  friend Px8 Min(Px8 a, Px8 b) { return Each(a, b, [](unsigned x, unsigned y) { return x < y ? x : y; }); }
  friend Px8 Avg(Px8 a, Px8 b) { return Each(a, b, [](unsigned x, unsigned y) { return (x + y + 1) >> 1; }); }
  friend Px8 Eq(Px8 a, Px8 b) { return Each(a, b, [](unsigned x, unsigned y) { return x == y ? 0xFFFF : 0; }); }
  friend Px8 Select(Px8 m, Px8 a, Px8 b) {
    Px8 r;
    for (int i = 0; i < 8; ++i) r.v[i] = static_cast<uint16_t>((m.v[i] & a.v[i]) | (~m.v[i] & b.v[i]));
    return r;
  }
  Px8 Reversed() const { Px8 r; for (int i = 0; i < 8; ++i) r.v[i] = v[7 - i]; return r; }
};

#endif

// d[i] = op(d[i], s[i]) over n pixels, eight at a time; the last few go
// through a scratch block so that op is written once.
template <typename Op>
inline void Map2(uint16_t* d, const uint16_t* s, int n, Op op) {
  int i = 0;
  for (; i + 8 <= n; i += 8) op(Px8::Load(d + i), Px8::Load(s + i)).Store(d + i);
  if (i < n) {
    uint16_t td[8] = {}, ts[8] = {};
    const size_t bytes = static_cast<size_t>(n - i) * 2;
    std::memcpy(td, d + i, bytes);
    std::memcpy(ts, s + i, bytes);
    op(Px8::Load(td), Px8::Load(ts)).Store(td);
    std::memcpy(d + i, td, bytes);
  }
}

// d[i] = op(d[i]) over n pixels.
template <typename Op>
inline void Map1(uint16_t* d, int n, Op op) {
  int i = 0;
  for (; i + 8 <= n; i += 8) op(Px8::Load(d + i)).Store(d + i);
  if (i < n) {
    uint16_t td[8] = {};
    const size_t bytes = static_cast<size_t>(n - i) * 2;
    std::memcpy(td, d + i, bytes);
    op(Px8::Load(td)).Store(td);
    std::memcpy(d + i, td, bytes);
  }
}

// d[i] = op(d[i], a[i], b[i]) over n pixels.
template <typename Op>
inline void Map3(uint16_t* d, const uint16_t* a, const uint16_t* b, int n, Op op) {
  int i = 0;
  for (; i + 8 <= n; i += 8) op(Px8::Load(d + i), Px8::Load(a + i), Px8::Load(b + i)).Store(d + i);
  if (i < n) {
    uint16_t td[8] = {}, ta[8] = {}, tb[8] = {};
    const size_t bytes = static_cast<size_t>(n - i) * 2;
    std::memcpy(td, d + i, bytes);
    std::memcpy(ta, a + i, bytes);
    std::memcpy(tb, b + i, bytes);
    op(Px8::Load(td), Px8::Load(ta), Px8::Load(tb)).Store(td);
    std::memcpy(d + i, td, bytes);
  }
}

// RGB565 widened to 0xFFRRGGBB, each channel's top bits repeated below it
// (as ColorFromPixel widens them), for screens that take 32-bit pixels.
inline uint32_t Widen565(uint16_t p) {
  const uint32_t r = p >> 11, g = (p >> 5) & 63, b = p & 31;
  return 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

inline void Widen565Row(const uint16_t* s, uint32_t* d, int n) {
  int i = 0;
#if defined(__SSE2__)
  if (!PlainPixelLoops()) {
    const __m128i m6 = _mm_set1_epi16(0x3F), m5 = _mm_set1_epi16(0x1F), alpha = _mm_set1_epi16(static_cast<short>(0xFF00));
    for (; i + 8 <= n; i += 8) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i r = _mm_srli_epi16(p, 11);
      const __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), m6);
      const __m128i b = _mm_and_si128(p, m5);
      const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r, 3), _mm_srli_epi16(r, 2));
      const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g, 2), _mm_srli_epi16(g, 4));
      const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b, 3), _mm_srli_epi16(b, 2));
      const __m128i low = _mm_or_si128(_mm_slli_epi16(g8, 8), b8);  // GGBB
      const __m128i high = _mm_or_si128(alpha, r8);                 // FFRR
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi16(low, high));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), _mm_unpackhi_epi16(low, high));
    }
  }
#endif
  for (; i < n; ++i) d[i] = Widen565(s[i]);
}

// 32-bit pixels (0xAARRGGBB) narrowed to RGB565 by dropping the low bits of
// each channel, as every picture load does.
inline uint16_t Narrow888(uint32_t p) {
  return static_cast<uint16_t>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
}

inline void Narrow888Row(const uint32_t* s, uint16_t* d, int n) {
  int i = 0;
#if defined(__SSE2__)
  if (!PlainPixelLoops()) {
    const __m128i mr = _mm_set1_epi32(0xF800), mg = _mm_set1_epi32(0x07E0), mb = _mm_set1_epi32(0x001F);
    auto narrow = [&](__m128i p) {
      const __m128i v = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 8), mr),
                                                  _mm_and_si128(_mm_srli_epi32(p, 5), mg)),
                                     _mm_and_si128(_mm_srli_epi32(p, 3), mb));
      // Sign-extended from 16 bits, the signed pack keeps every value as it is.
      return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
    };
    for (; i + 8 <= n; i += 8) {
      const __m128i a = narrow(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
      const __m128i b = narrow(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packs_epi32(a, b));
    }
  }
#endif
  for (; i < n; ++i) d[i] = Narrow888(s[i]);
}

}  // namespace platform

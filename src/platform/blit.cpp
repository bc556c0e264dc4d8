#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/pixel_lanes.h"
#include "platform/surface.h"

namespace platform {
namespace {

// Clips a copy of src_rect to dst at (x, y) against both surfaces. For a
// mirrored copy, columns cut at the destination's left edge come off the
// source's right end, so nothing of a neighbouring cell is read. Works in 64
// bits: positions and rectangles may be anything an int holds.
bool ClipCopy(const Surface& dst, int& x, int& y, const Surface& src, Rect& s, bool mirror) {
  const Rect clipped = Intersect(s, src.Bounds());
  if (clipped.Empty()) return false;
  // Keep the destination placement of the part of s that survived.
  int64_t dx = x, dy = y;
  if (mirror) {
    dx += int64_t{s.right} - clipped.right;
  } else {
    dx += int64_t{clipped.left} - s.left;
  }
  dy += int64_t{clipped.top} - s.top;
  const int64_t w = clipped.Width(), h = clipped.Height();
  const int64_t cut_left = dx < 0 ? -dx : 0;
  const int64_t cut_top = dy < 0 ? -dy : 0;
  const int64_t cut_right = dx + w > dst.Width() ? dx + w - dst.Width() : 0;
  const int64_t cut_bottom = dy + h > dst.Height() ? dy + h - dst.Height() : 0;
  if (cut_left + cut_right >= w || cut_top + cut_bottom >= h) return false;
  // Every cut is now less than the clipped size, so the results fit an int.
  s = clipped;
  if (mirror) {
    s.right -= static_cast<int>(cut_left);
    s.left += static_cast<int>(cut_right);
  } else {
    s.left += static_cast<int>(cut_left);
    s.right -= static_cast<int>(cut_right);
  }
  s.top += static_cast<int>(cut_top);
  s.bottom -= static_cast<int>(cut_bottom);
  x = static_cast<int>(dx + cut_left);
  y = static_cast<int>(dy + cut_top);
  return true;
}

// The plain per-pixel form of every copy.
template <typename Pixel>
void CopyRows(Surface& dst, int x, int y, const Surface& src, const Rect& s, bool keyed, uint32_t key, bool mirror) {
  const int w = s.Width(), h = s.Height();
  const Pixel k = static_cast<Pixel>(key);
  for (int row = 0; row < h; ++row) {
    Pixel* d = reinterpret_cast<Pixel*>(dst.Row(y + row)) + x;
    const Pixel* p = reinterpret_cast<const Pixel*>(src.Row(s.top + row));
    if (!mirror) {
      p += s.left;
      if (!keyed) {
        std::memcpy(d, p, static_cast<size_t>(w) * sizeof(Pixel));
      } else {
        for (int i = 0; i < w; ++i)
          if (p[i] != k) d[i] = p[i];
      }
    } else {
      p += s.right - 1;
      for (int i = 0; i < w; ++i) {
        Pixel v = *(p - i);
        if (!keyed || v != k) d[i] = v;
      }
    }
  }
}

// d[i] = last[-i] for i in [0, n). From eight pixels on, the last block
// overlaps the one before it instead of a scalar tail.
inline uint64_t Reverse4(uint64_t x) {
  x = (x >> 32) | (x << 32);
  return ((x >> 16) & 0x0000FFFF0000FFFFull) | ((x & 0x0000FFFF0000FFFFull) << 16);
}

inline void CopyReversed(uint16_t* d, const uint16_t* last, int n) {
  if (n < 8) {
    if (n >= 4) {
      uint64_t a, b;
      std::memcpy(&a, last - 3, 8);
      std::memcpy(&b, last - (n - 1), 8);
      a = Reverse4(a);
      b = Reverse4(b);
      std::memcpy(d, &a, 8);
      std::memcpy(d + n - 4, &b, 8);
    } else {
      for (int i = 0; i < n; ++i) d[i] = last[-i];
    }
    return;
  }
  for (int i = 0; i + 8 < n; i += 8) Px8::Load(last - i - 7).Reversed().Store(d + i);
  Px8::Load(last - (n - 1)).Reversed().Store(d + n - 8);
}

// One opaque run. Most of a sprite's runs are short, where a call to memcpy
// costs more than the copy: overlapping fixed-size moves instead.
inline void CopyRun(uint16_t* d, const uint16_t* p, int n) {
  if (n >= 8) {
    if (n > 64) {
      std::memcpy(d, p, static_cast<size_t>(n) * 2);
      return;
    }
    for (int i = 0; i + 8 < n; i += 8) Px8::Load(p + i).Store(d + i);
    Px8::Load(p + n - 8).Store(d + n - 8);
  } else if (n >= 4) {
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + n - 4, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 4, &b, 8);
  } else if (n >= 2) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 2, 4);
    std::memcpy(d, &a, 4);
    std::memcpy(d + n - 2, &b, 4);
  } else {
    d[0] = p[0];
  }
}

// A keyed 16-bit copy that reads only the opaque spans of the source.
void CopyRuns16(Surface& dst, int x, int y, const Surface& src, const Rect& s, const KeyRuns& runs, bool mirror) {
  for (int row = 0; row < s.Height(); ++row) {
    const int sy = s.top + row;
    uint16_t* d = dst.Row16(y + row) + x;
    const uint16_t* p = src.Row16(sy);
    const KeyRuns::Span* span = runs.spans.data() + runs.row_start[sy];
    const KeyRuns::Span* end = runs.spans.data() + runs.row_start[sy + 1];
    if (s.left == 0 && s.right == src.Width()) {
      // Whole rows, as a sprite on the screen is drawn: no span is cut.
      for (; span != end; ++span) {
        if (!mirror) CopyRun(d + span->x, p + span->x, span->n);
        else CopyReversed(d + (s.right - span->x - span->n), p + (span->x + span->n - 1), span->n);
      }
      continue;
    }
    // A cell of a wide sheet: skip the spans of the cells before it.
    if (s.left > 0)
      span = std::partition_point(span, end, [&](const KeyRuns::Span& r) { return r.x + r.n <= s.left; });
    for (; span != end; ++span) {
      const int a = std::max<int>(span->x, s.left);
      const int b = std::min<int>(span->x + span->n, s.right);
      if (a >= b) {
        if (span->x >= s.right) break;
        continue;
      }
      if (!mirror) {
        CopyRun(d + (a - s.left), p + a, b - a);
      } else {
        // Source column c lands at s.right - 1 - c.
        CopyReversed(d + (s.right - b), p + (b - 1), b - a);
      }
    }
  }
}

// A keyed 16-bit copy of a surface without runs: eight pixels at a time.
void CopyKeyed16(Surface& dst, int x, int y, const Surface& src, const Rect& s, uint16_t key, bool mirror) {
  const Px8 k = Px8::Splat(key);
  const int w = s.Width();
  for (int row = 0; row < s.Height(); ++row) {
    uint16_t* d = dst.Row16(y + row) + x;
    const uint16_t* p = src.Row16(s.top + row);
    int i = 0;
    if (!mirror) {
      p += s.left;
      for (; i + 8 <= w; i += 8) {
        const Px8 v = Px8::Load(p + i);
        Select(Eq(v, k), Px8::Load(d + i), v).Store(d + i);
      }
      for (; i < w; ++i)
        if (p[i] != key) d[i] = p[i];
    } else {
      p += s.right - 1;
      for (; i + 8 <= w; i += 8) {
        const Px8 v = Px8::Load(p - i - 7).Reversed();
        Select(Eq(v, k), Px8::Load(d + i), v).Store(d + i);
      }
      for (; i < w; ++i)
        if (p[-i] != key) d[i] = p[-i];
    }
  }
}

void CopyMirrored16(Surface& dst, int x, int y, const Surface& src, const Rect& s) {
  for (int row = 0; row < s.Height(); ++row)
    CopyReversed(dst.Row16(y + row) + x, src.Row16(s.top + row) + s.right - 1, s.Width());
}

// Nearest-pixel scaling: source positions step by whole pixels plus a
// remainder, exactly as (offset * source size / destination size).
template <typename Pixel>
void StretchRows(Surface& dst, const Rect& clip, int64_t dl, int64_t dt, int64_t dw, int64_t dh, const Surface& src,
                 const Rect& sr, bool keyed, uint32_t key, bool mirror) {
  const int64_t sw = int64_t{sr.right} - sr.left, sh = int64_t{sr.bottom} - sr.top;
  const Pixel k = static_cast<Pixel>(key);
  const int64_t col_whole = sw / dw, col_rest = sw % dw;
  // Offsets and sizes reach 2^32, so their first products need 128 bits.
  const __int128 first = static_cast<__int128>(clip.left - dl) * sw;
  const int64_t first_off = static_cast<int64_t>(first / dw), first_rest = static_cast<int64_t>(first % dw);
  const __int128 top = static_cast<__int128>(clip.top - dt) * sh;
  int64_t row_off = static_cast<int64_t>(top / dh), row_rest = static_cast<int64_t>(top % dh);
  const int64_t row_whole = sh / dh, row_step_rest = sh % dh;
  // The source column of each destination column, stepped once per call
  // (-1 where it falls outside the source); kept between calls.
  static thread_local std::vector<int32_t> columns;
  columns.resize(static_cast<size_t>(clip.right - clip.left));
  bool all_inside = true;
  {
    int64_t off = first_off, rest = first_rest;
    for (int32_t& c : columns) {
      const int64_t sx = mirror ? sr.right - 1 - off : sr.left + off;
      const bool inside = sx >= 0 && sx < src.Width();
      all_inside &= inside;
      c = inside ? static_cast<int32_t>(sx) : -1;
      off += col_whole;
      rest += col_rest;
      if (rest >= dw) {
        rest -= dw;
        ++off;
      }
    }
  }
  const int n = static_cast<int>(columns.size());
  const int32_t* cols = columns.data();
  int64_t last_sy = -1;
  int last_y = 0;
  for (int y = clip.top; y < clip.bottom; ++y) {
    const int64_t sy = sr.top + row_off;
    if (sy >= 0 && sy < src.Height()) {
      Pixel* d = reinterpret_cast<Pixel*>(dst.Row(y)) + clip.left;
      if (!keyed && all_inside && sy == last_sy) {
        // The same source row again: the row just drawn, copied.
        std::memcpy(d, reinterpret_cast<const Pixel*>(dst.Row(last_y)) + clip.left, static_cast<size_t>(n) * sizeof(Pixel));
      } else {
        const Pixel* p = reinterpret_cast<const Pixel*>(src.Row(static_cast<int>(sy)));
        if (!keyed && all_inside) {
          for (int i = 0; i < n; ++i) d[i] = p[cols[i]];
        } else {
          for (int i = 0; i < n; ++i) {
            if (cols[i] < 0) continue;
            const Pixel v = p[cols[i]];
            if (!keyed || v != k) d[i] = v;
          }
        }
      }
      last_sy = sy;
      last_y = y;
    }
    row_off += row_whole;
    row_rest += row_step_rest;
    if (row_rest >= dh) {
      row_rest -= dh;
      ++row_off;
    }
  }
}

}  // namespace

bool Blit(Surface& dst, int x, int y, const Surface& src, const Rect& src_rect, unsigned flags) {
  if (!(dst.Format() == src.Format())) return false;
  Rect s = src_rect;
  const bool mirror = flags & kBlitMirrorLR;
  if (!ClipCopy(dst, x, y, src, s, mirror)) return !src_rect.Empty();
  const bool keyed = (flags & kBlitColorKey) && src.ColorKey().has_value();
  const uint32_t key = keyed ? *src.ColorKey() : 0;
  // Whole rows of equal pitch: one copy instead of one a row.
  if (!keyed && !mirror && x == 0 && s.left == 0 && s.Width() == dst.Width() && s.Width() == src.Width() &&
      dst.Pitch() == src.Pitch()) {
    std::memcpy(dst.Row(y), src.Row(s.top), static_cast<size_t>(dst.Pitch()) * s.Height());
    return true;
  }
  if (dst.Format().bits == 16 && !PlainPixelLoops() && (keyed || mirror)) {
    if (!keyed) {
      CopyMirrored16(dst, x, y, src, s);
    } else if (const KeyRuns* runs = src.RunsForKeyedBlit()) {
      CopyRuns16(dst, x, y, src, s, *runs, mirror);
    } else {
      CopyKeyed16(dst, x, y, src, s, static_cast<uint16_t>(key), mirror);
    }
    return true;
  }
  switch (dst.Format().bits) {
    case 8: CopyRows<uint8_t>(dst, x, y, src, s, keyed, key, mirror); break;
    case 16: CopyRows<uint16_t>(dst, x, y, src, s, keyed, key, mirror); break;
    case 32: CopyRows<uint32_t>(dst, x, y, src, s, keyed, key, mirror); break;
    case 24: {
      // Rare: only the channel tests use 24-bit surfaces.
      for (int row = 0; row < s.Height(); ++row) {
        for (int i = 0; i < s.Width(); ++i) {
          int sx = mirror ? s.right - 1 - i : s.left + i;
          uint32_t v = src.GetPixel(sx, s.top + row);
          if (!keyed || v != key) dst.SetPixel(x + i, y + row, v);
        }
      }
      break;
    }
  }
  return true;
}

bool StretchBlit(Surface& dst, const Rect& dst_rect, const Surface& src, const Rect& src_rect, unsigned flags) {
  if (!(dst.Format() == src.Format()) || dst_rect.Empty() || src_rect.Empty()) return false;
  const int64_t dw = int64_t{dst_rect.right} - dst_rect.left, dh = int64_t{dst_rect.bottom} - dst_rect.top;
  const int64_t sw = int64_t{src_rect.right} - src_rect.left, sh = int64_t{src_rect.bottom} - src_rect.top;
  if (dw == sw && dh == sh) return Blit(dst, dst_rect.left, dst_rect.top, src, src_rect, flags);
  const Rect clip = Intersect(dst_rect, dst.Bounds());
  if (clip.Empty()) return true;
  const bool keyed = (flags & kBlitColorKey) && src.ColorKey().has_value();
  const uint32_t key = keyed ? *src.ColorKey() : 0;
  const bool mirror = flags & kBlitMirrorLR;
  switch (PlainPixelLoops() ? 0 : dst.Format().bits) {
    case 8:
      StretchRows<uint8_t>(dst, clip, dst_rect.left, dst_rect.top, dw, dh, src, src_rect, keyed, key, mirror);
      return true;
    case 16:
      StretchRows<uint16_t>(dst, clip, dst_rect.left, dst_rect.top, dw, dh, src, src_rect, keyed, key, mirror);
      return true;
    case 32:
      StretchRows<uint32_t>(dst, clip, dst_rect.left, dst_rect.top, dw, dh, src, src_rect, keyed, key, mirror);
      return true;
    default: break;
  }
  for (int y = clip.top; y < clip.bottom; ++y) {
    const int64_t sy = src_rect.top + static_cast<int64_t>(static_cast<__int128>(y - int64_t{dst_rect.top}) * sh / dh);
    if (sy < 0 || sy >= src.Height()) continue;
    for (int x = clip.left; x < clip.right; ++x) {
      const int64_t off = static_cast<int64_t>(static_cast<__int128>(x - int64_t{dst_rect.left}) * sw / dw);
      const int64_t sx = mirror ? src_rect.right - 1 - off : src_rect.left + off;
      if (sx < 0 || sx >= src.Width()) continue;
      uint32_t v = src.GetPixel(static_cast<int>(sx), static_cast<int>(sy));
      if (!keyed || v != key) dst.SetPixel(x, y, v);
    }
  }
  return true;
}

void Fill(Surface& dst, const Rect& r, uint32_t value) {
  const Rect c = Intersect(r, dst.Bounds());
  if (c.Empty()) return;
  if (dst.Format().bits == 16) {
    const uint16_t v = static_cast<uint16_t>(value);
    const int w = c.Width();
    for (int y = c.top; y < c.bottom; ++y) {
      uint16_t* d = dst.Row16(y) + c.left;
      if (PlainPixelLoops()) {
        std::fill(d, d + w, v);
      } else if ((v & 0xFF) == (v >> 8)) {
        // Both bytes alike, as in black and white: a byte fill.
        std::memset(d, v & 0xFF, static_cast<size_t>(w) * 2);
      } else {
        const Px8 lanes = Px8::Splat(v);
        int x = 0;
        for (; x + 8 <= w; x += 8) lanes.Store(d + x);
        std::fill(d + x, d + w, v);
      }
    }
    return;
  }
  for (int y = c.top; y < c.bottom; ++y)
    for (int x = c.left; x < c.right; ++x) dst.SetPixel(x, y, value);
}

}  // namespace platform

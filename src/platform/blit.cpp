#include <algorithm>
#include <cstring>

#include "platform/surface.h"

namespace platform {
namespace {

// Clips a copy of src_rect to dst at (x, y) against both surfaces. For a
// mirrored copy, columns cut at the destination's left edge come off the
// source's right end, so nothing of a neighbouring cell is read.
bool ClipCopy(const Surface& dst, int& x, int& y, const Surface& src, Rect& s, bool mirror) {
  Rect clipped = Intersect(s, src.Bounds());
  if (clipped.Empty()) return false;
  // Keep the destination placement of the part of s that survived.
  if (mirror) {
    x += s.right - clipped.right;
  } else {
    x += clipped.left - s.left;
  }
  y += clipped.top - s.top;
  s = clipped;
  int w = s.Width(), h = s.Height();
  int cut_left = x < 0 ? -x : 0;
  int cut_top = y < 0 ? -y : 0;
  int cut_right = x + w > dst.Width() ? x + w - dst.Width() : 0;
  int cut_bottom = y + h > dst.Height() ? y + h - dst.Height() : 0;
  if (cut_left + cut_right >= w || cut_top + cut_bottom >= h) return false;
  if (mirror) {
    s.right -= cut_left;
    s.left += cut_right;
  } else {
    s.left += cut_left;
    s.right -= cut_right;
  }
  s.top += cut_top;
  s.bottom -= cut_bottom;
  x += cut_left;
  y += cut_top;
  return true;
}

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
        // Branch-free so that it vectorises: key pixels rewrite what is there.
        for (int i = 0; i < w; ++i) {
          const Pixel v = p[i];
          d[i] = v != k ? v : d[i];
        }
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

struct Pixel24 {
  uint8_t b[3];
  bool operator!=(const Pixel24& o) const { return std::memcmp(b, o.b, 3) != 0; }
};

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
  if (dst_rect.Width() == src_rect.Width() && dst_rect.Height() == src_rect.Height())
    return Blit(dst, dst_rect.left, dst_rect.top, src, src_rect, flags);
  const Rect clip = Intersect(dst_rect, dst.Bounds());
  if (clip.Empty()) return true;
  const bool keyed = (flags & kBlitColorKey) && src.ColorKey().has_value();
  const uint32_t key = keyed ? *src.ColorKey() : 0;
  const bool mirror = flags & kBlitMirrorLR;
  const int64_t dw = dst_rect.Width(), dh = dst_rect.Height();
  const int64_t sw = src_rect.Width(), sh = src_rect.Height();
  for (int y = clip.top; y < clip.bottom; ++y) {
    int sy = src_rect.top + static_cast<int>((y - dst_rect.top) * sh / dh);
    if (sy < 0 || sy >= src.Height()) continue;
    for (int x = clip.left; x < clip.right; ++x) {
      int64_t off = (x - dst_rect.left) * sw / dw;
      int sx = mirror ? src_rect.right - 1 - static_cast<int>(off) : src_rect.left + static_cast<int>(off);
      if (sx < 0 || sx >= src.Width()) continue;
      uint32_t v = src.GetPixel(sx, sy);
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
    for (int y = c.top; y < c.bottom; ++y) {
      uint16_t* d = dst.Row16(y) + c.left;
      std::fill(d, d + c.Width(), v);
    }
    return;
  }
  for (int y = c.top; y < c.bottom; ++y)
    for (int x = c.left; x < c.right; ++x) dst.SetPixel(x, y, value);
}

}  // namespace platform

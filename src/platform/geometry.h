/*
 * Integer rectangles, points and sizes whose operations are constexpr and return new values.
 * Because right and bottom are excluded, neighbouring rectangles share an edge value without
 * sharing a pixel.
 */
#pragma once

#include <algorithm>

namespace platform {

// Rectangles exclude their right and bottom edges.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  constexpr Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr bool operator==(const Rect&) const = default;
};

constexpr Rect MakeRect(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

// Empty when the two do not overlap.
constexpr Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Without this, disjoint inputs would give a negative extent: 0..10 and 20..30 give left 20,
  // right 10. Every empty overlap becomes the all-zero Rect, so such results compare equal.
  if (r.Empty()) return {};
  return r;
}

struct Point {
  int x = 0, y = 0;
  constexpr bool operator==(const Point&) const = default;
};

struct Size {
  int cx = 0, cy = 0;
  constexpr bool operator==(const Size&) const = default;
};

}  // namespace platform

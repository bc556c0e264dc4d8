/*
 * Software drawing on a flat, row-by-row array of pixels. The shapes and the text end in Set or
 * FillRect, which both clip to the canvas, so callers may pass coordinates outside it. Nothing is
 * blended: a later call overwrites an earlier one, and the order of calls is the order of layers.
 * The colour helpers and Hash keep no state, so the same calls give the same picture.
 */
#include "mkmedia/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "mkmedia/font5x7.h"

namespace mkmedia {

// Weights run from 0 (all a) to 256 (all b). From 200 to 60 at 28 the step is -140 * 28 / 256 =
// -15, giving 185.
Rgb Mix(Rgb a, Rgb b, int t) {
  auto ch = [&](int shift) {
    int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return (x + (y - x) * t / 256) & 0xFF;
  };
  return MakeRgb(ch(16), ch(8), ch(0));
}

Rgb Hsv(int hue, int sat, int val) {
  // The second modulo brings negative hues into range: -30 becomes 330, which is region 5 with rem
  // 127.
  hue = ((hue % 360) + 360) % 360;
  const int region = hue / 60, rem = (hue % 60) * 255 / 60;
  const int p = val * (255 - sat) / 255;
  const int q = val * (255 - sat * rem / 255) / 255;
  const int t = val * (255 - sat * (255 - rem) / 255) / 255;
  switch (region) {
    case 0:
      return MakeRgb(val, t, p);
    case 1:
      return MakeRgb(q, val, p);
    case 2:
      return MakeRgb(p, val, t);
    case 3:
      return MakeRgb(p, q, val);
    case 4:
      return MakeRgb(t, p, val);
    default:
      return MakeRgb(val, p, q);
  }
}

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::Set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) pixels_[static_cast<size_t>(j) * width_ + i] = c;
}

void Canvas::Frame(int x, int y, int w, int h, Rgb c, int t) {
  FillRect(x, y, w, t, c);
  FillRect(x, y + h - t, w, t, c);
  FillRect(x, y, t, h, c);
  FillRect(x + w - t, y, t, h, c);
}

void Canvas::Bevel(int x, int y, int w, int h, Rgb light, Rgb dark, int t) {
  // Each pass draws a ring one pixel further in. Dark goes on after light and so wins the two
  // corners they share.
  for (int k = 0; k < t; ++k) {
    FillRect(x + k, y + k, w - 2 * k, 1, light);
    FillRect(x + k, y + k, 1, h - 2 * k, light);
    FillRect(x + k, y + h - 1 - k, w - 2 * k, 1, dark);
    FillRect(x + w - 1 - k, y + k, 1, h - 2 * k, dark);
  }
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom, int bands) {
  for (int j = 0; j < h; ++j) {
    int t = h > 1 ? j * 256 / (h - 1) : 0;
    // The first band gets exactly top and the last exactly bottom. With 96 rows and 6 bands, each
    // 16 rows share one of the weights 0, 51, 102, 153, 204 and 256.
    if (bands > 1) t = (j * bands / h) * 256 / (bands - 1);
    FillRect(x, y + j, w, 1, Mix(top, bottom, std::min(t, 256)));
  }
}

// Both ends of the radius count, so the shape is 2 * rx + 1 pixels wide. The 64-bit products avoid
// both division and overflow at picture sizes.
void Canvas::FillEllipse(int cx, int cy, int rx, int ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  for (int j = -ry; j <= ry; ++j)
    for (int i = -rx; i <= rx; ++i)
      if (static_cast<int64_t>(i) * i * ry * ry + static_cast<int64_t>(j) * j * rx * rx <=
          static_cast<int64_t>(rx) * rx * ry * ry)
        Set(cx + i, cy + j, c);
}

void Canvas::Ellipse(int cx, int cy, int rx, int ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  auto inside = [](int i, int j, int a, int b) {
    // With a radius of 1 there is no inner ellipse, so the whole small shape is drawn.
    if (a <= 0 || b <= 0) return false;
    return static_cast<int64_t>(i) * i * b * b + static_cast<int64_t>(j) * j * a * a <=
           static_cast<int64_t>(a) * a * b * b;
  };
  for (int j = -ry; j <= ry; ++j)
    for (int i = -rx; i <= rx; ++i)
      if (inside(i, j, rx, ry) && !inside(i, j, rx - 1, ry - 1)) Set(cx + i, cy + j, c);
}

void Canvas::Line(int x0, int y0, int x1, int y1, Rgb c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Taken once before either test, so that both axes can advance in one pass and make a diagonal
    // step. Both end points are drawn.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, Rgb c) {
  const int minx = std::min({x0, x1, x2}), maxx = std::max({x0, x1, x2});
  const int miny = std::min({y0, y1, y2}), maxy = std::max({y0, y1, y2});
  auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
    return static_cast<int64_t>(bx - ax) * (py - ay) - static_cast<int64_t>(by - ay) * (px - ax);
  };
  // The sign tells which way round the corners were given, and the test below accepts either.
  // Corners on one line give 0 and draw nothing. Pixels on the edges count as inside.
  const int64_t area = edge(x0, y0, x1, y1, x2, y2);
  if (area == 0) return;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      int64_t a = edge(x0, y0, x1, y1, x, y), b = edge(x1, y1, x2, y2, x, y), d = edge(x2, y2, x0, y0, x, y);
      if ((area > 0 && a >= 0 && b >= 0 && d >= 0) || (area < 0 && a <= 0 && b <= 0 && d <= 0)) Set(x, y, c);
    }
}

void Canvas::Text(int x, int y, std::string_view text, Rgb c, int scale) {
  for (char ch : text) {
    if (const uint8_t* g = Glyph5x7(ch)) {
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g[row] & (0x10 >> col)) FillRect(x + col * scale, y + row * scale, scale, scale, c);
    }
    // Advances even when there is no glyph, so an unknown character leaves a gap and the result
    // still agrees with TextWidth.
    x += 6 * scale;
  }
}

int Canvas::TextWidth(std::string_view text, int scale) {
  // Drops the blank column after the last character: two characters at scale 3 take 36 - 3 = 33
  // pixels.
  return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

void Canvas::TextCentered(int cx, int y, std::string_view text, Rgb c, int scale, Rgb shadow) {
  const int x = cx - TextWidth(text, scale) / 2;
  // The shadow goes first, one scaled pixel right and down, so the text covers it where they
  // overlap.
  Text(x + scale, y + scale, text, shadow, scale);
  Text(x, y, text, c, scale);
}

}  // namespace mkmedia

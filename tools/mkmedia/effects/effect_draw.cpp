/*
 * Paints soft light and simple shapes onto a Canvas and assembles finished cells into sheets.
 * AddLight is the root of the light path: Glow calls it per pixel, GlowLine strings Glows along a
 * segment, and Bolt and Star build on those. Light only ever brightens a pixel, while the shape
 * fills and Bolt's core lines lay down a plain colour, so callers choose the order in which the
 * two are mixed. Variation comes from Rand01 and a seed passed in, with no state kept between
 * calls.
 */
#include "mkmedia/effects/effect_draw.h"

#include <algorithm>
#include <cmath>

namespace mkmedia::fx {

void AddLight(Canvas& c, int x, int y, Rgb colour, int amount) {
  // Off-canvas pixels are dropped here, which lets Glow walk a box that hangs over the edge.
  if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height() || amount <= 0) return;
  const Rgb old = c.At(x, y);
  auto ch = [&](int shift) {
    const int a = (old >> shift) & 0xFF, b = (colour >> shift) & 0xFF;
    // Amounts above 256 count as 256, so one call adds at most the full colour. Old 200 plus 100
    // at amount 128 gives 250; at 256 it stops at 255 instead of spilling into the next channel.
    return std::min(255, a + b * std::min(amount, 256) / 256);
  };
  c.Set(x, y, MakeRgb(ch(16), ch(8), ch(0)));
}

void Glow(Canvas& c, double cx, double cy, double rx, double ry, Rgb colour, double strength, double power) {
  // Painters shrink radii by formula; a zero radius would divide by zero below.
  if (rx <= 0 || ry <= 0) return;
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      // Squared distance from the centre, with the rim at 1. Halfway out d is 0.25, so power 1 and
      // strength 1 give amount 192. Skipping d >= 1 also keeps the base of pow positive.
      const double d = dx * dx + dy * dy;
      if (d >= 1.0) continue;
      AddLight(c, x, y, colour, static_cast<int>(256 * strength * std::pow(1.0 - d, power)));
    }
}

void GlowLine(Canvas& c, double x0, double y0, double x1, double y1, double r, Rgb colour, double strength) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  // Glows sit about half a radius apart, at least one pixel: length 20 with r 5 gives 8 steps and
  // 9 glows. The minimum of one step avoids dividing by zero for a line of no length.
  const int steps = std::max(1, static_cast<int>(len / std::max(1.0, r * 0.5)));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    // Neighbouring glows overlap and add up, hence the reduced strength.
    Glow(c, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, r, colour, strength / 2.5, 1.2);
  }
}

// Uses the low 24 bits, so the result reaches 0 but stays below 1.
double Rand01(uint32_t seed) { return (Hash(seed) & 0xFFFFFF) / static_cast<double>(0x1000000); }

void Bolt(Canvas& c, double x0, double y0, double x1, double y1, Rgb halo, uint32_t seed, int kinks, double spread) {
  double px = x0, py = y0;
  for (int i = 1; i <= kinks; ++i) {
    const double t = static_cast<double>(i) / kinks;
    double nx = x0 + (x1 - x0) * t, ny = y0 + (y1 - y0) * t;
    // The last point is left unshifted so the bolt lands on (x1, y1). Inner points move up to
    // spread sideways but only a quarter of it vertically; the different multipliers give x, y and
    // forks separate seeds.
    if (i < kinks) {
      nx += (Rand01(seed + i * 31) - 0.5) * 2 * spread;
      ny += (Rand01(seed + i * 57) - 0.5) * spread * 0.5;
    }
    // Halo before core: the core is then drawn over it at full brightness.
    GlowLine(c, px, py, nx, ny, 5.0, halo, 0.8);
    c.Line(static_cast<int>(px), static_cast<int>(py), static_cast<int>(nx), static_cast<int>(ny), MakeRgb(250, 250, 255));
    c.Line(static_cast<int>(px) + 1, static_cast<int>(py), static_cast<int>(nx) + 1, static_cast<int>(ny),
           MakeRgb(230, 235, 255));
    // A short fork now and then.
    if (i < kinks && Rand01(seed + i * 91) < 0.35) {
      // A fork drops 1.2 spreads and wanders up to 1.5 spreads to either side; the main bolt goes
      // on from nx, ny.
      const double fx = nx + (Rand01(seed + i * 13) - 0.5) * spread * 3, fy = ny + spread * 1.2;
      GlowLine(c, nx, ny, fx, fy, 3.0, halo, 0.5);
      c.Line(static_cast<int>(nx), static_cast<int>(ny), static_cast<int>(fx), static_cast<int>(fy), MakeRgb(220, 225, 250));
    }
    px = nx;
    py = ny;
  }
}

void Star(Canvas& c, double cx, double cy, double size, Rgb colour) {
  // Round body, flat arm, tall arm, white heart. All four only add light, so their order does not
  // matter.
  Glow(c, cx, cy, size * 0.45, size * 0.45, colour, 1.0, 1.2);
  Glow(c, cx, cy, size, size * 0.12, colour, 0.9, 1.0);
  Glow(c, cx, cy, size * 0.12, size, colour, 0.9, 1.0);
  Glow(c, cx, cy, size * 0.18, size * 0.18, kWhite, 1.0, 1.0);
}

void FillRotatedEllipse(Canvas& c, double cx, double cy, double rx, double ry, double angle, Rgb colour) {
  // The larger radius bounds the ellipse at any angle.
  const double r = std::max(rx, ry), ca = std::cos(angle), sa = std::sin(angle);
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // Turns the pixel's offset back into the ellipse's own axes. At a quarter turn the offset
      // (0, 5) gives u = 5 / rx, so the rx axis stands upright.
      const double u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
      if (u * u + v * v <= 1.0) c.Set(x, y, colour);
    }
}

Rgb RampColour(Ramp ramp, double t) {
  // Rows are indexed by the value of Ramp and must stay in its order.
  static const Rgb stops[][4] = {
      {MakeRgb(120, 20, 8), MakeRgb(220, 70, 10), MakeRgb(255, 180, 40), MakeRgb(255, 250, 210)},   // fire
      {MakeRgb(20, 50, 120), MakeRgb(60, 140, 220), MakeRgb(160, 220, 250), MakeRgb(245, 252, 255)},  // ice
      {MakeRgb(120, 90, 20), MakeRgb(220, 180, 60), MakeRgb(255, 235, 140), MakeRgb(255, 255, 240)},  // holy
      {MakeRgb(40, 12, 60), MakeRgb(100, 30, 140), MakeRgb(180, 80, 220), MakeRgb(240, 200, 255)},    // dark
      {MakeRgb(30, 40, 140), MakeRgb(80, 110, 240), MakeRgb(170, 200, 255), MakeRgb(250, 250, 255)},  // storm
      {MakeRgb(20, 90, 30), MakeRgb(60, 180, 70), MakeRgb(170, 240, 140), MakeRgb(245, 255, 230)},    // life
  };
  const Rgb* s = stops[static_cast<int>(ramp)];
  t = std::clamp(t, 0.0, 1.0) * 3.0;
  // The cap at 2 keeps s[i + 1] inside the row when t is 1, which then mixes stops 2 and 3 with
  // weight 256. An input of 0.5 becomes 1.5: stops 1 and 2, weight 128.
  const int i = std::min(2, static_cast<int>(t));
  return Mix(s[i], s[i + 1], static_cast<int>((t - i) * 256));
}

Rgb NotKey(Rgb c) {
  const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  // RGB565 drops the low 3, 2 and 3 bits, so (7, 3, 7) would turn black and is replaced, while (0,
  // 4, 0) survives.
  if ((r >> 3) == 0 && (g >> 2) == 0 && (b >> 3) == 0) return MakeRgb(8, 8, 8);
  return c;
}

Canvas Sheet(int width, int height, int columns, int rows, const std::function<void(Canvas&, int, int)>& draw) {
  Canvas sheet(width, height);
  // Columns and rows must not be zero. The division truncates: width 100 in 3 columns gives cells
  // of 33 and leaves the last pixel column unpainted.
  const int cw = width / columns, ch = height / rows, n = columns * rows;
  for (int k = 0; k < n; ++k) {
    Canvas cell(cw, ch);
    // Painters work in cell coordinates from (0, 0). The call finishes before Sheet returns, so
    // they may capture locals by reference.
    draw(cell, k, n);
    const int ox = (k % columns) * cw, oy = (k / columns) * ch;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) sheet.Set(ox + x, oy + y, cell.At(x, y));
  }
  return sheet;
}

}  // namespace mkmedia::fx

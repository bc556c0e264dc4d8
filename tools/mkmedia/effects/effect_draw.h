#pragma once

// Light and shape primitives for the effects' art: glows added onto black
// (black is the colour key, so a glow's faint rim fades into transparency),
// colour ramps and sheets assembled from cells drawn one at a time.

#include <functional>

#include "mkmedia/canvas.h"

namespace mkmedia::fx {

inline constexpr double kPi = 3.14159265358979;

// Adds c scaled by amount/256 to the pixel, channel by channel, saturating.
void AddLight(Canvas& c, int x, int y, Rgb colour, int amount = 256);
// A soft elliptical glow: full colour at the centre, falling to nothing at
// the rim (power shapes the falloff: 1 soft, higher a harder core).
void Glow(Canvas& c, double cx, double cy, double rx, double ry, Rgb colour, double strength = 1.0,
          double power = 1.5);
// A line of glows from (x0, y0) to (x1, y1), radius r.
void GlowLine(Canvas& c, double x0, double y0, double x1, double y1, double r, Rgb colour, double strength = 1.0);
// A jagged bolt between two points, with a white core and a coloured halo.
void Bolt(Canvas& c, double x0, double y0, double x1, double y1, Rgb halo, uint32_t seed, int kinks = 7,
          double spread = 10.0);
// A four-pointed twinkle.
void Star(Canvas& c, double cx, double cy, double size, Rgb colour);
// Filled ellipse rotated by angle (radians).
void FillRotatedEllipse(Canvas& c, double cx, double cy, double rx, double ry, double angle, Rgb colour);

// Colour along a ramp of four stops (t 0..1): fire, ice, holy light, dark
// magic, lightning, life.
enum class Ramp { kFire, kIce, kHoly, kDark, kStorm, kLife };
Rgb RampColour(Ramp ramp, double t);

// Keeps a drawn colour off the colour key: a pixel that is drawn but would
// read as black in RGB565 becomes the darkest visible shade.
Rgb NotKey(Rgb c);

// A sheet of columns x rows cells, each drawn on its own canvas (so nothing
// spills into a neighbour) by draw(cell, index, count).
Canvas Sheet(int width, int height, int columns, int rows, const std::function<void(Canvas&, int, int)>& draw);

double Rand01(uint32_t seed);

}  // namespace mkmedia::fx

// Fire, light, ice and magic sprites of the special moves. Cells that play
// in order grow, flicker and fade; strips that loop change smoothly from
// the last cell back to the first.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "mkmedia/effects/effect_draw.h"
#include "mkmedia/effects/effect_pictures.h"

namespace mkmedia {
namespace {

using effects::media::MagicPicture;
using fx::Glow;
using fx::kPi;
using fx::Ramp;
using fx::Rand01;
using fx::RampColour;

// A flame tongue standing on (cx, bottom): hot at its root, swaying.
void Tongue(Canvas& c, double cx, double bottom, double width, double height, double phase, Ramp ramp,
            double strength = 1.0) {
  // One glow per 3 pixels of height, at least 6, so a short flame still has a body.
  const int n = std::max(6, static_cast<int>(height / 3));
  for (int j = 0; j < n; ++j) {
    const double t = static_cast<double>(j) / n;
    // Narrows towards the tip; the extra 1.5 keeps the topmost glows visible.
    const double r = width * 0.5 * std::pow(1.0 - t, 0.7) + 1.5;
    // The sway is multiplied by t, so the root stays put and the tip swings by up to a quarter of
    // the width. Callers animate the flame by advancing phase.
    const double x = cx + std::sin(t * 4.0 + phase) * width * 0.25 * t;
    // Overlapping glows add up, so each gets only about a third of the strength.
    Glow(c, x, bottom - t * height, r, r * 1.1, RampColour(ramp, 0.95 - 0.8 * t), strength * 0.35, 1.2);
  }
}

// An explosion cell: flash, fireball, scattered sparks and a fading cloud.
void Blast(Canvas& c, int k, int n, Ramp ramp, uint32_t seed) {
  const double cw = c.Width(), ch = c.Height();
  // Grows from 2/7 of full size in cell 0 to full size in cell 5.
  const double grow = std::min(1.0, (k + 2) / 7.0);
  // Full brightness through cell 6, then down by 1/9.5 per cell: cell 7 has about 0.89, and from
  // cell 15 the floor of 0.12 holds, so the cloud never vanishes entirely.
  const double fade = k < 7 ? 1.0 : std::max(0.12, 1.0 - (k - 6) / 9.5);
  const double cx = cw / 2, cy = ch * 0.58;
  const double R = std::min(cw, ch) * 0.46 * grow;
  // Ten puffs around the centre form the cloud. Fading also moves their colour down the ramp, and
  // after cell 8 they drift up 1.5 pixels per cell.
  for (int i = 0; i < 10; ++i) {
    const double a = Rand01(seed + i * 7) * 2 * kPi, d = R * 0.55 * Rand01(seed + i * 11 + 1);
    const double r = R * (0.35 + 0.25 * Rand01(seed + i * 13 + 2));
    Glow(c, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8 - (k > 8 ? (k - 8) * 1.5 : 0), r, r * 0.9,
         RampColour(ramp, 0.15 + 0.45 * fade), 0.8 * fade, 1.2);
  }
  // The higher power concentrates the light into a hot core.
  Glow(c, cx, cy, R * 0.65, R * 0.6, RampColour(ramp, 0.45 + 0.55 * fade), fade, 2.0);
  // Sparks appear from cell 2, one in each eighth of the circle at a random angle within it, so
  // they never bunch up on one side.
  if (k >= 2)
    for (int i = 0; i < 8; ++i) {
      const double a = (i + Rand01(seed + i * 3)) * 2 * kPi / 8, d = R * (0.9 + 0.3 * Rand01(seed + i * 5));
      Glow(c, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8, 2.5, 2.5, RampColour(ramp, 0.8), fade, 1.0);
    }
  (void)n;
}

Canvas Explosions(const MagicPicture& p, Ramp ramp, uint32_t seed) {
  // Each cell gets its own seed, so the cloud churns instead of just scaling.
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [&](Canvas& c, int k, int n) { Blast(c, k, n, ramp, seed + k * 101); });
}

Canvas Explosion03(const MagicPicture& p) { return Explosions(p, Ramp::kFire, 3); }
Canvas Frost03b(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int n) {
    Blast(c, k, n, Ramp::kIce, 33 + k * 101);
    // Shards flung out of the frost cloud.
    const double grow = std::min(1.0, (k + 1) / 7.0), fade = k < 8 ? 1.0 : 1.0 - (k - 8) / 9.0;
    // Six shards, 60 degrees apart, each turned to point along its own direction. They are opaque
    // and follow the blast, so its light cannot swallow them; the added 1 keeps their length above
    // zero as fade falls.
    for (int i = 0; i < 6; ++i) {
      const double a = i * kPi / 3 + 0.3, d = 26 * grow;
      fx::FillRotatedEllipse(c, 32 + std::cos(a) * d, 37 + std::sin(a) * d * 0.8, 5 * fade + 1, 1.6, a,
                             RampColour(Ramp::kIce, 0.6 + 0.4 * fade));
    }
  });
}
Canvas Holy03c(const MagicPicture& p) { return Explosions(p, Ramp::kHoly, 303); }
Canvas Dark03d(const MagicPicture& p) { return Explosions(p, Ramp::kDark, 3003); }

Canvas Fireball04(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int n) {
    // Cell 0 is the flight picture and must return before the blast is drawn.
    if (k == 0) {
      // The fireball in flight, its tail streaming up behind it.
      for (int j = 8; j >= 0; --j)
        Glow(c, 30 + j * 2.5, 40 - j * 3.0, 12 - j, 12 - j, RampColour(Ramp::kFire, 0.9 - j * 0.08), 0.7, 1.3);
      Glow(c, 30, 40, 10, 10, RampColour(Ramp::kFire, 1.0), 1.0, 2.0);
      return;
    }
    // Shifts the index by one, so the explosion begins at its own cell 0 in cell 1 of the sheet.
    Blast(c, k - 1, n - 1, Ramp::kFire, 44 + k * 101);
  });
}

Canvas Electric04b(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // Reaches full size in cell 4 and starts to fade in cell 6, down to a floor of 0.1.
    const double grow = std::min(1.0, (k + 1) / 5.0), fade = k < 6 ? 1.0 : std::max(0.1, 1.0 - (k - 5) / 10.0);
    Glow(c, 32, 40, 26 * grow, 20 * grow, RampColour(Ramp::kStorm, 0.3 + 0.6 * fade), fade, 1.5);
    // Late cells have fewer arms, thinning the discharge as it dies.
    const int arms = k < 10 ? 5 : 3;
    for (int i = 0; i < arms; ++i) {
      const double a = (i + Rand01(k * 19 + i)) * 2 * kPi / arms;
      // Seeded by cell and arm, so the arms jump between cells. Only the halo dims with fade; Bolt
      // draws its core in fixed colours.
      fx::Bolt(c, 32, 40, 32 + std::cos(a) * 28 * grow, 40 + std::sin(a) * 22 * grow,
               RampColour(Ramp::kStorm, 0.5 * fade), k * 37 + i, 3, 4);
    }
  });
}

Canvas FlamePuffs01(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // The height swings between 0.25 and 0.85 of the cell and repeats after 8 cells.
    const double h = c.Height() * (0.55 + 0.3 * std::sin(2 * kPi * k / 8)), w = c.Width() * 0.5;
    // The phase gains 6.4 radians in 8 cells, close to a full turn of 6.28, so the sway nearly
    // closes as well. The side flames are offset by 2 and 4 so the three do not move together.
    Tongue(c, 32, c.Height() - 4, w, h, k * 0.8, Ramp::kFire);
    Tongue(c, 20, c.Height() - 3, w * 0.6, h * 0.6, k * 0.8 + 2, Ramp::kFire, 0.8);
    Tongue(c, 44, c.Height() - 3, w * 0.6, h * 0.7, k * 0.8 + 4, Ramp::kFire, 0.8);
    // Smoke curls off the top.
    Glow(c, 32 + std::sin(k) * 6, c.Height() - h - 6, 10, 7, MakeRgb(90, 80, 78), 0.6, 1.0);
  });
}

Canvas WaterCrest01b(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    const int W = c.Width(), H = c.Height();
    // The crest swings between 0.2 and 0.8 of the cell height over 8 cells.
    const double crest = H * (0.5 + 0.3 * std::sin(2 * kPi * k / 8));
    for (int x = 0; x < W; ++x) {
      const double u = static_cast<double>(x) / W;
      // The wave leans forward (to the left, its direction of travel).
      const double top = H - crest * std::sin(kPi * std::pow(u, 0.8)) - 2;
      for (int y = static_cast<int>(top); y < H; ++y) {
        // 0 at the surface and 1 at the bottom, blending pale water into deep blue.
        const double d = (y - top) / std::max(1.0, H - top);
        c.Set(x, y, fx::NotKey(Mix(MakeRgb(150, 210, 245), MakeRgb(20, 70, 150), static_cast<int>(d * 255))));
      }
      // About half the columns get foam, chosen anew in each cell.
      if (Rand01(k * 977 + x) < 0.5) Glow(c, x, top, 3, 2, MakeRgb(240, 250, 255), 0.8);
    }
    // Spray floats 4 to 12 pixels above the highest point of the wave.
    for (int i = 0; i < 6; ++i)
      Glow(c, 8 + Rand01(k * 13 + i) * 48, H - crest - 4 - Rand01(k * 17 + i) * 8, 2, 2, kWhite, 1.0);
  });
}

Canvas RollingFlames02(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    const double H = c.Height();
    for (int i = 0; i < 3; ++i) {
      // Neighbouring tongues are 2.1 radians apart, about a third of a turn, so one rises while
      // another sinks. Eight cells make one full turn and close the loop.
      const double ph = k * 2 * kPi / 8 + i * 2.1;
      Tongue(c, 14 + i * 18, H - 4, 22, H * (0.5 + 0.35 * std::sin(ph)), ph, Ramp::kFire, 0.9);
    }
    Glow(c, 32, H - 6, 30, 6, RampColour(Ramp::kFire, 0.7), 0.8);
  });
}

// A glowing orb trailing light behind it (to the right: it travels left).
void Orb(Canvas& c, double cx, double cy, double r, Ramp ramp, double pulse) {
  // Ten trailing glows reach 3.5 r behind the orb while shrinking to 0.2 r wide; pulse shifts
  // their ripple.
  for (int j = 10; j >= 1; --j)
    Glow(c, cx + j * r * 0.35, cy + std::sin(j * 0.9 + pulse) * 2, r * (1 - j * 0.08), r * (0.8 - j * 0.05),
         RampColour(ramp, 0.7 - j * 0.05), 0.35, 1.2);
  Glow(c, cx, cy, r, r, RampColour(ramp, 0.85 + 0.15 * std::sin(pulse)), 1.0, 1.8);
  fx::Star(c, cx, cy, r * 0.9, RampColour(ramp, 1.0));
}

Canvas Head06(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // Radius 9 to 15. Both the size and the pulse complete one turn in 8 cells.
    Orb(c, 20, 32, 12 + 3 * std::sin(2 * kPi * k / 8), Ramp::kFire, k * kPi / 4);
  });
}

Canvas DarkHead07(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // The same idea over 4 cells: radii 13, 15, 13, 11.
    Orb(c, 20, 34, 13 + 2 * std::sin(2 * kPi * k / 4), Ramp::kDark, k * kPi / 2);
  });
}

Canvas Ring(const MagicPicture& p, Ramp ramp, Ramp runes) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [&](Canvas& c, int k, int n) {
    // The margins keep the glow of the outer ring inside the cell.
    const double cx = c.Width() / 2.0, cy = c.Height() / 2.0, rx = c.Width() / 2.0 - 6, ry = c.Height() / 2.0 - 8;
    // Brightness between 0.5 and 1, with one beat over the whole sheet.
    const double pulse = 0.75 + 0.25 * std::sin(2 * kPi * k / n);
    // Two dotted ellipses, the outer in ramp and the inner, at 0.72 of its size, in the colour of
    // the runes.
    for (int a = 0; a < 360; a += 2) {
      const double t = a * kPi / 180;
      Glow(c, cx + std::cos(t) * rx, cy + std::sin(t) * ry, 3, 2.5, RampColour(ramp, 0.6), 0.7 * pulse);
      Glow(c, cx + std::cos(t) * rx * 0.72, cy + std::sin(t) * ry * 0.72, 2, 1.6, RampColour(runes, 0.55), 0.5 * pulse);
    }
    // Runes turning between the two rings.
    for (int i = 0; i < 12; ++i) {
      // Over n cells the runes move by one gap of 30 degrees, so each ends where its neighbour
      // began and the loop has no jump. With 8 cells that is 3.75 degrees per cell.
      const double t = (i + static_cast<double>(k) / n) * 2 * kPi / 12;
      // 0.86 lies midway between the rings at 0.72 and 1.
      fx::Star(c, cx + std::cos(t) * rx * 0.86, cy + std::sin(t) * ry * 0.86, 4 + 2 * pulse, RampColour(runes, 0.9));
    }
    Glow(c, cx, cy, rx * 0.6, ry * 0.6, RampColour(ramp, 0.3), 0.35 * pulse);
  });
}
Canvas MagicRing05b(const MagicPicture& p) { return Ring(p, Ramp::kStorm, Ramp::kHoly); }
Canvas LifeRing05c(const MagicPicture& p) { return Ring(p, Ramp::kLife, Ramp::kHoly); }

Canvas StarSpark05d(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int n) {
    // The +1 terms keep life above zero in the first and last cells: with 4 cells it runs 0.59,
    // 0.95, 0.95, 0.59.
    const double life = std::sin(kPi * (k + 1) / (n + 1));
    const double cx = c.Width() / 2.0, cy = c.Height() / 2.0;
    for (int i = 0; i < 6; ++i) {
      // Six rays that also turn by 0.15 radians per cell.
      const double a = i * kPi / 3 + k * 0.15;
      fx::GlowLine(c, cx, cy, cx + std::cos(a) * 28 * life, cy + std::sin(a) * 28 * life, 2.5,
                   RampColour(Ramp::kHoly, 0.8), life);
    }
    fx::Star(c, cx, cy, 6 + 16 * life, RampColour(Ramp::kHoly, 0.9));
  });
}

Canvas Lightning09(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // Both ends are drawn anew per cell, the top from a wider range (20 to 44) than the foot (26
    // to 38), so strikes land near the same spot.
    const double H = c.Height(), x0 = 20 + Rand01(k * 5) * 24, x1 = 26 + Rand01(k * 7) * 12;
    // Light on the ground at the foot of the bolt, using the same x1 so the two stay together.
    Glow(c, x1, H - 8, 26, 8, RampColour(Ramp::kStorm, 0.7), 0.9);
    fx::Bolt(c, x0, 0, x1, H - 8, RampColour(Ramp::kStorm, 0.4), 900 + k * 71, 11, 12);
  });
}

Canvas LightBurst09b(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // The brightness table has four values indexed by k, so the sheet may have at most four cells.
    const double H = c.Height(), g = std::array<double, 4>{0.55, 1.0, 0.8, 0.45}[k];
    // Centre and radius both follow g, which holds the foot of the column at H - 4 while its top
    // rises and falls.
    Glow(c, 32, H - H * 0.45 * g - 4, 10 + 8 * g, H * 0.45 * g, RampColour(Ramp::kHoly, 0.6 + 0.3 * g), 0.9, 1.3);
    Glow(c, 32, H - 6, 28 * g + 4, 6, RampColour(Ramp::kHoly, 0.8), 0.9);
    for (int i = 0; i < 5; ++i)
      fx::Star(c, 12 + Rand01(k * 31 + i) * 40, H - 10 - Rand01(k * 37 + i) * H * 0.8 * g, 3 + 2 * g,
               RampColour(Ramp::kHoly, 1.0));
  });
}

Canvas IceShards12(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    const int H = c.Height();
    // A quarter of the final height per cell, full in cell 3.
    const double g = (k + 1) / 4.0;
    const int xs[5] = {32, 18, 46, 10, 54};
    const double hs[5] = {0.95, 0.7, 0.75, 0.45, 0.5};
    // Drawn from the outermost to the middle, because the fills are opaque and the tallest shard
    // belongs in front.
    for (int i = 4; i >= 0; --i) {
      const int x = xs[i], h = static_cast<int>(hs[i] * (H - 4) * g), w = i == 0 ? 9 : 6;
      // The middle shard is upright; odd ones, on the left, lean left and even ones right, so the
      // cluster fans outwards.
      const int lean = (i % 2 ? -1 : 1) * (i ? 4 : 0);
      // A light left face, a dark right face and a bright edge where they meet make each shard
      // look solid.
      c.FillTriangle(x - w, H - 2, x + lean, H - 2 - h, x, H - 2, MakeRgb(120, 190, 240));
      c.FillTriangle(x, H - 2, x + lean, H - 2 - h, x + w, H - 2, MakeRgb(60, 120, 200));
      c.Line(x, H - 2, x + lean, H - 2 - h, MakeRgb(235, 248, 255));
    }
    Glow(c, 32, H - 6, 30, 8, RampColour(Ramp::kIce, 0.8), 0.7);
  });
}

Canvas FlameColumn12b(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // The column climbs by a quarter of its height per cell.
    const double H = c.Height(), g = (k + 1) / 4.0;
    Tongue(c, c.Width() / 2.0, H - 2, c.Width() * 0.8, (H - 6) * g, k * 1.3, Ramp::kFire);
    // A second, narrower tongue at 0.7 of the height and another phase breaks up the outline.
    Tongue(c, c.Width() / 2.0 - 6, H - 2, c.Width() * 0.4, (H - 6) * g * 0.7, k * 1.3 + 2, Ramp::kFire, 0.7);
  });
}

Canvas GroundFlash14(const MagicPicture& p) {
  Canvas c(p.width, p.height);
  // A warm oval touching the picture's edges, with a paler one half as large inside it; this is a
  // single picture, not a sheet.
  Glow(c, p.width / 2.0, p.height / 2.0, p.width / 2.0, p.height / 2.0, MakeRgb(250, 200, 120), 1.0, 1.2);
  Glow(c, p.width / 2.0, p.height / 2.0, p.width / 4.0, p.height / 4.0, MakeRgb(255, 250, 230), 1.0, 1.5);
  return c;
}

Canvas PillarBody17(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int n) {
    // Swings between 0.4 and 1 once per sheet, so the outer glow breathes while the core below
    // stays steady.
    const double pulse = 0.7 + 0.3 * std::sin(2 * kPi * k / n);
    Glow(c, 16, 24, 16, 20 * pulse, RampColour(Ramp::kStorm, 0.5), 0.8, 1.2);
    Glow(c, 16, 24, 7, 22, RampColour(Ramp::kStorm, 0.9), 0.9, 1.5);
    // Crosses from x 0 to 31; the ends bob by up to 8 pixels at different rates, so the arc keeps
    // changing its slant.
    fx::Bolt(c, 0, 20 + 8 * std::sin(k), 31, 24 + 8 * std::cos(k * 1.7), RampColour(Ramp::kStorm, 0.4), k * 13, 3, 6);
  });
}

Canvas PillarHead18(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // Radii 11, 14, 11, 8, then the cycle repeats.
    const double r = 11 + 3 * std::sin(k * kPi / 2);
    Glow(c, 16, 22, r + 4, r + 8, RampColour(Ramp::kStorm, 0.6), 0.9);
    fx::Star(c, 16, 22, r, RampColour(Ramp::kStorm, 1.0));
  });
}

void Sigil(Canvas& c, double turn, Ramp ramp, double bright) {
  // The radius comes from the width alone, so the cell should be square.
  const double cx = c.Width() / 2.0, cy = c.Height() / 2.0, r = c.Width() / 2.0 - 3;
  for (int a = 0; a < 360; a += 6) {
    const double t = a * kPi / 180;
    Glow(c, cx + std::cos(t) * r, cy + std::sin(t) * r, 1.8, 1.8, RampColour(ramp, 0.7), bright);
  }
  for (int i = 0; i < 5; ++i) {
    // Each edge spans 144 degrees and so skips a corner. Five edges make two full turns and close
    // the five-pointed star.
    const double a0 = turn + i * 4 * kPi / 5, a1 = turn + (i + 1) * 4 * kPi / 5;
    fx::GlowLine(c, cx + std::cos(a0) * r * 0.85, cy + std::sin(a0) * r * 0.85, cx + std::cos(a1) * r * 0.85,
                 cy + std::sin(a1) * r * 0.85, 1.5, RampColour(ramp, 0.9), bright);
  }
  Glow(c, cx, cy, r * 0.35, r * 0.35, RampColour(ramp, 1.0), bright * 0.8);
}
Canvas Seal17b(const MagicPicture& p) {
  // The whole sheet turns the star by 72 degrees, the angle between two points, so the last cell
  // leads into the first. With 4 cells that is 18 degrees each.
  return fx::Sheet(p.width, p.height, p.columns, p.rows,
                   [](Canvas& c, int k, int n) { Sigil(c, 2 * kPi * k / n / 5, Ramp::kHoly, 0.8); });
}
Canvas BrightSeal24(const MagicPicture& p) {
  // The negative angle makes this one turn the other way.
  return fx::Sheet(p.width, p.height, p.columns, p.rows,
                   [](Canvas& c, int k, int n) { Sigil(c, -2 * kPi * k / n / 5, Ramp::kIce, 1.0); });
}

Canvas Shards18b(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // An eighth of a turn per cell; an ellipse looks the same after half a turn, so the motion
    // repeats every 4 cells.
    const double a = k * kPi / 4;
    fx::FillRotatedEllipse(c, 16, 16, 12, 4, a, MakeRgb(170, 90, 230));
    fx::FillRotatedEllipse(c, 16, 16, 8, 2, a, MakeRgb(235, 200, 255));
    // Added over both fills, so it tints the shard as well as its surroundings.
    Glow(c, 16, 16, 14, 14, MakeRgb(120, 50, 180), 0.4);
  });
}

Canvas Streak19c(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    const double W = c.Width(), H = c.Height();
    // Ends stay fixed while the seed changes per cell, so the streak flickers in place.
    fx::Bolt(c, 2, H - 2, W - 14, 2, MakeRgb(200, 40, 60), 500 + k * 29, 6, 9);
  });
}

Canvas Sparkle(const MagicPicture& p, Ramp ramp, uint32_t seed) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [&](Canvas& c, int k, int n) {
    // Sampling at k + 0.5 makes the swell symmetric: with 4 cells s is 0.69, 0.96, 0.96, 0.69.
    const double s = 0.5 + 0.5 * std::sin(kPi * (k + 0.5) / n);
    fx::Star(c, 16, 32, 6 + 9 * s, RampColour(ramp, 0.85));
    // The small stars shrink as the main one grows, and they change place in each cell.
    for (int i = 0; i < 3; ++i)
      fx::Star(c, 6 + Rand01(seed + k * 7 + i) * 20, 8 + Rand01(seed + k * 11 + i) * 48, 2 + 3 * (1 - s),
               RampColour(ramp, 1.0));
  });
}
Canvas Sparkle21(const MagicPicture& p) { return Sparkle(p, Ramp::kHoly, 21); }
Canvas LifeSparkle21c(const MagicPicture& p) { return Sparkle(p, Ramp::kLife, 2103); }

Canvas LightDrop21b(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int n) {
    // Cell 0 is the fullest drop, cell 3 the faintest.
    const double s = 1.0 - static_cast<double>(k) / n;
    // The strand thins and dims with s, while the drop below keeps its strength and only shrinks.
    fx::GlowLine(c, 16, 6, 16, 48, 2 + 2 * s, RampColour(Ramp::kHoly, 0.5), 0.6 * s + 0.2);
    Glow(c, 16, 50, 5 + 6 * s, 7 + 6 * s, RampColour(Ramp::kHoly, 0.9), 1.0, 1.6);
    fx::Star(c, 16, 50, 4 + 8 * s, RampColour(Ramp::kHoly, 1.0));
  });
}

Canvas Spirit21d(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // Runs 0, 1, 0, -1, placing the wings at y 28, 22, 28 and 34; body and tail stay still.
    const double flap = std::sin(k * kPi / 2);
    Glow(c, 8, 28 - 6 * flap, 8, 4, RampColour(Ramp::kIce, 0.7), 0.8);
    Glow(c, 24, 28 - 6 * flap, 8, 4, RampColour(Ramp::kIce, 0.7), 0.8);
    Glow(c, 16, 32, 5, 10, RampColour(Ramp::kIce, 0.95), 1.0, 1.4);
    Glow(c, 16, 22, 4, 4, kWhite, 0.9);
    fx::GlowLine(c, 16, 42, 16, 58, 2, RampColour(Ramp::kIce, 0.5), 0.5);
  });
}

Canvas CursedWisp21e(const MagicPicture& p) {
  return fx::Sheet(p.width, p.height, p.columns, p.rows, [](Canvas& c, int k, int) {
    // A quarter turn of phase per cell closes the sway after four cells.
    Tongue(c, 16, 52, 20, 40, k * kPi / 2, Ramp::kDark);
    // The face is opaque and painted after the flame, which would otherwise shine over it; it
    // keeps still while the flame moves.
    c.FillEllipse(12, 40, 2, 2, MakeRgb(255, 60, 60));
    c.FillEllipse(20, 40, 2, 2, MakeRgb(255, 60, 60));
    c.FillEllipse(16, 47, 2, 1, MakeRgb(40, 12, 56));
  });
}

struct Named {
  const char* name;
  MagicPainter paint;
};
// One row per catalogue name; a painter missing here is looked for among the figures.
const Named kSprites[] = {
    {"01", FlamePuffs01},   {"01b", WaterCrest01b},  {"02", RollingFlames02},  {"03", Explosion03},
    {"03b", Frost03b},      {"03c", Holy03c},        {"03d", Dark03d},         {"04", Fireball04},
    {"04b", Electric04b},   {"05b", MagicRing05b},   {"05c", LifeRing05c},     {"05d", StarSpark05d},
    {"06", Head06},         {"07", DarkHead07},      {"09", Lightning09},      {"09b", LightBurst09b},
    {"12", IceShards12},    {"12b", FlameColumn12b}, {"14", GroundFlash14},    {"17", PillarBody17},
    {"17b", Seal17b},       {"18", PillarHead18},    {"18b", Shards18b},       {"19c", Streak19c},
    {"21", Sparkle21},      {"21b", LightDrop21b},   {"21c", LifeSparkle21c},  {"21d", Spirit21d},
    {"21e", CursedWisp21e}, {"24", BrightSeal24},
};

}  // namespace

MagicPainter SpritePainter(std::string_view name) {
  for (const Named& n : kSprites)
    if (name == n.name) return n.paint;
  // Null is an expected answer: AddEffectMedia then tries FigurePainter.
  return nullptr;
}

Canvas WhirlPiece(int i, bool sand) {
  namespace em = effects::media;
  // The width depends on the piece, the frame height does not, so pieces can be stacked into a
  // funnel.
  const int w = em::WhirlWidth(i), h = em::kWhirlFrameHeight;
  // One column, with the frames below each other.
  return fx::Sheet(w, h * em::kWhirlFrames, 1, em::kWhirlFrames, [&](Canvas& c, int k, int n) {
    const double cx = w / 2.0, cy = h / 2.0, rx = w / 2.0 - 3, ry = h / 2.0 - 5;
    const Rgb bright = sand ? MakeRgb(220, 180, 120) : MakeRgb(225, 232, 240);
    const Rgb dim = sand ? MakeRgb(130, 95, 55) : MakeRgb(120, 135, 150);
    for (int a = 0; a < 360; a += 3) {
      const double t = a * kPi / 180;
      // Streaks run round the funnel; the front half is lighter.
      const double band = 0.5 + 0.5 * std::sin(3 * t + 2 * kPi * k / n + i);
      // y grows downwards, so a positive sine is the lower, nearer half.
      const Rgb col = std::sin(t) > 0 ? bright : dim;
      Glow(c, cx + std::cos(t) * rx, cy + std::sin(t) * ry, 2.5, 2, col, 0.25 + 0.6 * band);
    }
    // Three bits of debris sweep from side to side, 1.3 frames apart, each back at its start after
    // n frames.
    for (int d = 0; d < 3; ++d)
      Glow(c, cx + std::cos(2 * kPi * (k + d * 1.3) / n) * rx * 0.9, cy + 2, 1.5, 1.5,
           sand ? MakeRgb(160, 120, 70) : MakeRgb(150, 170, 90), 1.0);
  });
}

}  // namespace mkmedia

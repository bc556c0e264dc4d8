/*
 * Draws the benchmark's pictures from pixel coordinates alone, with no files or random numbers, so
 * each run gets the same pixels. Sprite and Overlay start every pixel as kKey, paint shapes over
 * it and set the colour key at the end; Picture keeps clear of that value. SdlCopy turns such a
 * surface into an SDL one.
 */
#include "bench_pictures.h"

#include <algorithm>
#include <cmath>

namespace bench {

using platform::Surface;

namespace {

// Packs 8-bit channels into 5-6-5 bits by dropping the low ones: (255, 255, 200) becomes 31, 63,
// 25, or 0xFFF9. Channels must stay within 0..255, or they spill into their neighbours.
uint16_t Shade(int r, int g, int b) { return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

std::unique_ptr<Surface> Sprite(int size, int kind) {
  auto s = Surface::Create(size, size);
  const double u = size / 32.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double fx = x / u, fy = y / u;  // in 32-pixel units
      uint16_t v = kKey;
      // The first matching shape wins, so the body covers the shield where they overlap.
      if (kind == 0) {
        // Head, body, two legs, a shield on the left and a spear on the right.
        if (InEllipse(fx, fy, 16, 6, 3.5, 4))
          v = Shade(230, 190, 150);
        else if (InEllipse(fx, fy, 16, 15, 5.5, 6.5))
          v = Shade(150, 40 + (x * 3 % 40), 40);
        else if (fy > 20 && fy < 30 && ((fx > 12 && fx < 15) || (fx > 17 && fx < 20)))
          v = Shade(80, 60, 40);
        else if (InEllipse(fx, fy, 9, 15, 3, 5))
          v = Shade(180, 180, 60);
        else if (fx > 23 && fx < 24.5 && fy > 1 && fy < 29)
          v = Shade(120, 100, 80);
      } else {
        // A flame ring with gaps and a hot core.
        const double dx = fx - 16, dy = fy - 16, r = std::sqrt(dx * dx + dy * dy);
        const double a = std::atan2(dy, dx);
        // The rim waves between 9 and 15 in seven lobes; the whole factor makes it meet itself
        // where the angle jumps from pi to -pi.
        const double edge = 12 + 3 * std::sin(a * 7);
        if (r < 4)
          v = Shade(255, 255, 200);
        else if (r > 7 && r < edge && std::sin(a * 5 + r) > -0.3)
          v = Shade(255, static_cast<int>(100 + r * 8), 30);
      }
      s->SetPixel(x, y, v);
    }
  s->SetColorKey(kKey);
  return s;
}

std::unique_ptr<Surface> Overlay(int kind) {
  auto s = Surface::Create(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint16_t v = kKey;
      if (kind == 0) {
        // Distance to the nearest border: x=10, y=200 gives 10, inside the solid frame. From 20 to
        // 27 diagonal stripes alternate with key pixels.
        const int edge = std::min(std::min(x, 639 - x), std::min(y, 479 - y));
        if (edge < 20)
          v = Shade(120 + edge * 4, 90 + edge * 3, 40);
        else if (edge < 28 && ((x + y) / 6) % 2)
          v = Shade(200, 170, 90);
        else if (y >= 40 && y < 64 && x > 200 && x < 440)
          v = Shade(60, 40, 20);  // the title bar
      } else {
        // Round trees and rocks on a grid, shifted per row so they look scattered.
        const int cx = (x + (y / 60) * 37) % 80 - 40, cy = y % 60 - 30;
        // Squared distance from the centre of an 80x60 cell, which saves a root. At x=3, y=90 the
        // row shift of 37 makes it 0, the middle of a tree.
        const int r2 = cx * cx + cy * cy;
        if (r2 < 22 * 22)
          v = Shade(30, 90 + (r2 % 50), 30);
        else if (r2 > 30 * 30 && ((x * 7 + y * 3) % 23 == 0))
          v = Shade(100, 100, 100);
      }
      s->SetPixel(x, y, v);
    }
  s->SetColorKey(kKey);
  return s;
}

std::unique_ptr<Surface> Picture() {
  auto s = Surface::Create(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Pixel (1, 0) gives 31, which is kKey, and is stored as 32 instead.
      uint32_t v = static_cast<uint32_t>(x * 31 + y * 17) & 0xFFFF;
      s->SetPixel(x, y, v == kKey ? kKey + 1 : v);
    }
  return s;
}

SDL_Surface* SdlCopy(const Surface& s, bool keyed_rle) {
  // This surface only borrows the pixels of s; the duplicate gets its own, so the wrapper can be
  // freed while s stays intact.
  SDL_Surface* wrap = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(s.Bits()), s.Width(), s.Height(), 16,
                                                         s.Pitch(), SDL_PIXELFORMAT_RGB565);
  SDL_Surface* copy = SDL_DuplicateSurface(wrap);
  SDL_FreeSurface(wrap);
  SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
  if (keyed_rle) {
    // Without this the copy has no colour key, and a blit draws the kKey pixels as well.
    SDL_SetColorKey(copy, SDL_TRUE, kKey);
    SDL_SetSurfaceRLE(copy, 1);
  }
  return copy;
}

}  // namespace bench

// Battlefields: a strip of sky and horizon above a wide ground that the
// armies stand on, one landscape a terrain, tinted by the weather.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "battle/field/field_media.h"
#include "mkmedia/battle/field_art.h"

namespace mkmedia {
namespace {

namespace fm = battle::field_media;

struct Land {
  Rgb skyTop, skyLow, far, near;
  int hills;  // horizon height swing
  int tufts;  // 0 none, 1 grass, 2 stones, 3 dunes, 4 reeds and pools, 5 trees
};

const Land kLands[fm::kTerrains] = {
    {MakeRgb(90, 140, 215), MakeRgb(200, 220, 240), MakeRgb(120, 170, 90), MakeRgb(80, 130, 55), 8, 1},     // plain
    {MakeRgb(120, 160, 220), MakeRgb(240, 225, 190), MakeRgb(225, 195, 130), MakeRgb(200, 160, 95), 14, 3},  // desert
    {MakeRgb(80, 150, 225), MakeRgb(210, 235, 245), MakeRgb(140, 195, 90), MakeRgb(95, 160, 60), 5, 1},      // grassland
    {MakeRgb(110, 130, 150), MakeRgb(190, 200, 195), MakeRgb(95, 120, 85), MakeRgb(70, 95, 70), 3, 4},       // swamp
    {MakeRgb(70, 120, 160), MakeRgb(170, 210, 190), MakeRgb(60, 120, 60), MakeRgb(40, 95, 45), 20, 5},       // jungle
    {MakeRgb(100, 150, 215), MakeRgb(215, 225, 235), MakeRgb(130, 150, 90), MakeRgb(105, 120, 70), 40, 2},   // hills
};

Rgb Weathered(Rgb c, const char* letter) {
  if (!std::strcmp(letter, "b")) return Mix(c, MakeRgb(70, 75, 85), 110);     // rain, clouds
  if (!std::strcmp(letter, "c")) return Mix(c, MakeRgb(230, 130, 50), 80);    // hot wind
  if (!std::strcmp(letter, "d")) return Mix(c, MakeRgb(235, 240, 250), 130);  // cold
  if (!std::strcmp(letter, "a")) return Mix(c, MakeRgb(120, 60, 110), 90);    // dusk
  return c;
}

}  // namespace

// Sixteen colours at most, so that the pictures are written with 4 bits a
// pixel: 3 of sky, 1 ridge, 6 bands of ground (speckled with the next band
// for texture), and the features'.
Canvas Battlefield(int terrain, const char* letter) {
  const Land& L = kLands[terrain % fm::kTerrains];
  const int W = fm::kBattlefieldWidth, H = fm::kBattlefieldHeight;
  Canvas c(W, H);
  const int horizon = 168;
  constexpr int kSkyBands = 3, kGroundBands = 6;
  Rgb sky[kSkyBands], ground[kGroundBands];
  for (int k = 0; k < kSkyBands; ++k) sky[k] = Weathered(Mix(L.skyTop, L.skyLow, k * 255 / (kSkyBands - 1)), letter);
  for (int k = 0; k < kGroundBands; ++k)
    ground[k] = Weathered(Mix(L.far, L.near, k * 255 / (kGroundBands - 1)), letter);
  const Rgb ridge = Weathered(Mix(L.far, MakeRgb(120, 130, 160), 120), letter);
  const Rgb dark = Weathered(Mix(L.near, kBlack, 90), letter);
  const Rgb tree = Weathered(MakeRgb(35, 85, 40), letter);
  Rgb feature = dark;
  switch (L.tufts) {
    case 2: feature = Weathered(MakeRgb(140, 135, 125), letter); break;
    case 3: feature = Weathered(Mix(L.far, kWhite, 60), letter); break;
    case 4: feature = Weathered(MakeRgb(70, 100, 120), letter); break;
    default: break;
  }
  // The sky in bands towards the horizon (the upper part lies under the
  // status panel).
  for (int y = 0; y < horizon; ++y) {
    const int band = std::min(kSkyBands - 1, std::max(0, (y - 110) / 20));
    for (int x = 0; x < W; ++x) c.Set(x, y, sky[band]);
  }
  for (int x = 0; x < W; ++x) {
    const double t = x / 1024.0 * 6.283;
    const int top = horizon - 6 - static_cast<int>(L.hills * (0.6 + 0.4 * std::sin(t * 2.0) * std::sin(t * 0.7 + 1)));
    for (int y = top; y < horizon; ++y) c.Set(x, y, ridge);
  }
  // Ground: lighter far away, darker near; each band's edge frays into the
  // next, which reads as grass or sand at a distance.
  const int bandHeight = (H - horizon) / kGroundBands + 1;
  for (int y = horizon; y < H; ++y) {
    const int band = (y - horizon) / bandHeight;
    const int into = (y - horizon) % bandHeight;
    for (int x = 0; x < W; ++x) {
      const uint32_t n = Hash(static_cast<uint32_t>(y * 4099 + x * 13));
      int b = band;
      if (band + 1 < kGroundBands && static_cast<int>(n % bandHeight) < into / 2) b = band + 1;
      if (band > 0 && (n & 63) == 7) b = band - 1;
      c.Set(x, y, ground[b]);
    }
  }
  // Scattered features, larger towards the viewer.
  for (int k = 0; k < 260; ++k) {
    const uint32_t n = Hash(static_cast<uint32_t>(k * 7919 + terrain * 31));
    const int y = horizon + 4 + static_cast<int>(n % (H - horizon - 8));
    const int x = static_cast<int>((n >> 9) % W);
    const int s = 1 + (y - horizon) / 40;
    switch (L.tufts) {
      case 1: c.Line(x, y, x - s, y - 2 * s, dark), c.Line(x, y, x + s, y - 2 * s, dark); break;
      case 2: c.FillEllipse(x, y, 2 * s, s, feature); break;
      case 3: c.Line(x - 4 * s, y, x + 4 * s, y - s, feature); break;
      case 4:
        if (k % 3 == 0)
          c.FillEllipse(x, y, 6 * s, 2 * s, feature);
        else
          c.Line(x, y, x, y - 3 * s, dark);
        break;
      case 5:
        if (y < horizon + 40)
          c.FillEllipse(x, y - 3 * s, 3 * s + 2, 4 * s + 2, tree);
        else
          c.Line(x, y, x - 2 * s, y - 3 * s, dark);
        break;
      default: break;
    }
  }
  // Trees standing on the horizon of the green lands.
  if (L.tufts == 1 || L.tufts == 5) {
    for (int k = 0; k < 40; ++k) {
      const int x = static_cast<int>(Hash(k * 17 + 3) % W);
      c.FillEllipse(x, horizon - 8, 7, 10, tree);
    }
  }
  return c;
}

}  // namespace mkmedia

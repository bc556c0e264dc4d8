// The map itself: the pulsing sea, the land over it with the province names,
// and the province shapes the map tints.
#include <algorithm>
#include <climits>
#include <cmath>

#include "campaign/map/map_media.h"
#include "campaign/world/start_data.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/map/indexed_bmp.h"
#include "mkmedia/map/map_art.h"
#include "mkmedia/map/map_geometry.h"
#include "mkmedia/map/map_text.h"

namespace mkmedia {
namespace {

namespace mm = campaign::map_media;

constexpr int kSeaEntries = mm::kPulseLast - mm::kPulseFirst + 1;  // 115
constexpr uint8_t kUnderlayLand = 1, kUnderlayCoast = 2, kFirstFixed = 3;

constexpr Rgb kCoastLine = MakeRgb(52, 40, 28);
constexpr Rgb kLabel = MakeRgb(255, 250, 228);
constexpr Rgb kLabelEdge = MakeRgb(34, 24, 14);

// Water by depth: surf, shallows, open sea.
Rgb WaterRamp(int k) {
  const Rgb surf = MakeRgb(232, 246, 250), shallow = MakeRgb(120, 196, 226), mid = MakeRgb(58, 136, 198),
            deep = MakeRgb(24, 62, 142);
  if (k < 6) return Mix(surf, shallow, k * 256 / 6);
  if (k < 40) return Mix(shallow, mid, (k - 6) * 256 / 34);
  return Mix(mid, deep, std::min(256, (k - 40) * 256 / (kSeaEntries - 41)));
}

// The sea entry of a pixel that far from land: lines of surf that follow the
// coast near it, a mottled open sea further out.
int WaterIndex(int x, int y, int to_land) {
  const int n = SmoothNoise(x, y, 13, 21);
  if (to_land <= 2) return to_land - 1;
  if (to_land < 44) {
    int k = to_land * 2 + 2;
    const int ring = (to_land * 4 + n / 16) % 36;
    if (ring < 5 && to_land < 30) k = std::max(3, k - 14);  // a wave line
    return std::min(k, kSeaEntries - 1);
  }
  return std::min(kSeaEntries - 1, 84 + n * 30 / 255);
}

int Terrain(int p) { return campaign::kProvinceStart[p].terrain; }

// A small mark of the province's terrain at (x, y), in a shade of its colour.
void TerrainMark(Canvas& c, int terrain, int x, int y, Rgb base, uint32_t h) {
  const Rgb dark = Mix(base, kBlack, 90), light = Mix(base, kWhite, 90);
  switch (terrain) {
    case 1:  // desert: a dune
      c.Line(x - 3, y + 1, x, y - 1, dark);
      c.Line(x, y - 1, x + 4, y + 1, light);
      break;
    case 2:  // grassland: a tuft
      c.Line(x, y + 2, x - 2, y - 1, dark);
      c.Line(x, y + 2, x, y - 2, dark);
      c.Line(x, y + 2, x + 2, y - 1, dark);
      break;
    case 3:  // swamp: reeds over water
      c.Line(x - 3, y + 2, x + 3, y + 2, MakeRgb(70, 110, 120));
      c.Line(x - 1, y + 1, x - 1, y - 2, dark);
      c.Line(x + 1, y + 1, x + 2, y - 3, dark);
      break;
    case 4:  // jungle: a tree crown
      c.FillEllipse(x, y - 1, 3, 2, Mix(base, MakeRgb(20, 70, 20), 150));
      c.Set(x - 1, y - 2, light);
      c.Set(x, y + 2, dark);
      break;
    case 5:  // hills: a peak with a lit side
      c.Line(x - 4, y + 2, x, y - 3, dark);
      c.Line(x, y - 3, x + 4, y + 2, dark);
      c.Line(x - 2, y + 1, x, y - 1, light);
      break;
    default:  // plain: a field furrow now and then
      if (h % 3 == 0) c.Line(x - 2, y, x + 2, y, dark);
      break;
  }
}

// A castle on the marker point, where the owner's flag stands.
void Castle(Canvas& c, int mx, int my) {
  const int x = mx - 7, y = my - 17;
  const Rgb wall = MakeRgb(214, 206, 188), shade = MakeRgb(120, 110, 96), roof = MakeRgb(150, 44, 36);
  c.FillRect(x + 1, y + 11, 13, 8, kCoastLine);
  c.FillRect(x + 2, y + 12, 11, 6, wall);
  c.FillRect(x + 2, y + 16, 11, 2, shade);
  for (int k = 0; k < 3; ++k) c.FillRect(x + 2 + 4 * k, y + 10, 3, 2, wall);
  c.FillRect(x + 6, y + 15, 3, 3, kCoastLine);  // gate
  c.FillTriangle(x + 1, y + 10, x + 3, y + 7, x + 5, y + 10, roof);
  c.FillTriangle(x + 10, y + 10, x + 12, y + 7, x + 14, y + 10, roof);
}

void Compass(Canvas& c, int cx, int cy, int r) {
  const Rgb gold = MakeRgb(226, 196, 110), dark = MakeRgb(96, 70, 30), red = MakeRgb(170, 40, 30);
  c.Ellipse(cx, cy, r, r, dark);
  c.Ellipse(cx, cy, r - 3, r - 3, gold);
  for (int k = 0; k < 4; ++k) {
    const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    const int tx = cx + dx[k] * (r + 4), ty = cy + dy[k] * (r + 4);
    const int sx = -dy[k] * 5, sy = dx[k] * 5;
    c.FillTriangle(tx, ty, cx + sx, cy + sy, cx, cy, k == 0 ? red : gold);
    c.FillTriangle(tx, ty, cx - sx, cy - sy, cx, cy, dark);
  }
  for (int k = 0; k < 4; ++k) {
    const int dx[4] = {1, 1, -1, -1}, dy[4] = {-1, 1, 1, -1};
    const int tx = cx + dx[k] * r * 6 / 10, ty = cy + dy[k] * r * 6 / 10;
    c.FillTriangle(tx, ty, cx + 3, cy, cx - 3, cy, gold);
  }
  c.FillEllipse(cx, cy, 2, 2, dark);
  // North, as the map's own legend.
  c.Text(cx - 2, cy - r - 14, "N", kLabel);
}

Rgb ProvinceColour(int p) {
  // Hues a golden angle apart, so that numbers close together (which lie
  // close together on the map) never look alike; the terrain tints them.
  const int hue = (p * 1375 / 10) % 360;
  const int sat = 80 + (p % 3) * 22, val = 196 + (p % 4) * 10;
  Rgb c = Hsv(hue, sat, std::min(val, 236));
  switch (Terrain(p)) {
    case 1:
      c = Mix(c, MakeRgb(230, 200, 130), 90);
      break;
    case 4:
      c = Mix(c, MakeRgb(40, 110, 40), 70);
      break;
    case 3:
      c = Mix(c, MakeRgb(100, 120, 90), 60);
      break;
    default:
      break;
  }
  return c;
}

Rgb SeaColour(int entry) { return WaterRamp(entry - mm::kPulseFirst); }

Rgb SeaFloorColour(int entry) {
  const Rgb c = SeaColour(entry);
  return MakeRgb(((c >> 16) & 0xFF) * 45 / 100, ((c >> 8) & 0xFF) * 55 / 100, (c & 0xFF) * 68 / 100);
}

}  // namespace

std::vector<uint8_t> SeaPicture(bool pulse_floor) {
  const MapGeometry& g = Geometry();
  IndexedPicture pic(g.width, g.height);
  // The compass in the open sea of the north-east keeps its colours while
  // the water round it pulses.
  Canvas compass(g.width, g.height, kKeyBlue);
  Compass(compass, 520, 38, 22);
  std::vector<Rgb> fixed;
  pic.palette[kUnderlayLand] = MakeRgb(150, 132, 96);
  pic.palette[kUnderlayCoast] = kCoastLine;
  for (int e = mm::kPulseFirst; e <= mm::kPulseLast; ++e) pic.palette[e] = pulse_floor ? SeaFloorColour(e) : SeaColour(e);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const size_t i = g.At(x, y);
      if (g.owner[i] >= 0) {
        pic.pixels[i] = g.to_sea[i] <= 1 ? kUnderlayCoast : kUnderlayLand;
        continue;
      }
      const Rgb deco = compass.At(x, y);
      if (deco != kKeyBlue) {
        auto at = std::find(fixed.begin(), fixed.end(), deco);
        if (at == fixed.end()) at = fixed.insert(fixed.end(), deco);
        pic.pixels[i] = static_cast<uint8_t>(kFirstFixed + (at - fixed.begin()));
        continue;
      }
      pic.pixels[i] = static_cast<uint8_t>(mm::kPulseFirst + WaterIndex(x, y, g.to_land[i]));
    }
  for (size_t k = 0; k < fixed.size() && kFirstFixed + k < mm::kPulseFirst; ++k) pic.palette[kFirstFixed + k] = fixed[k];
  return EncodeIndexedBmp(pic);
}

std::vector<uint8_t> ShapePicture() {
  const MapGeometry& g = Geometry();
  IndexedPicture pic(mm::kShapeColumns * mm::kShapeCell, mm::kShapeRows * mm::kShapeCell, 0);
  pic.palette[0] = kKeyBlue;
  pic.palette[1] = MakeRgb(255, 226, 90);   // the player
  pic.palette[2] = MakeRgb(70, 250, 150);   // news
  pic.palette[3] = kWhite;
  pic.palette[4] = MakeRgb(255, 56, 40);    // the kingdom whose turn runs
  pic.palette[5] = MakeRgb(150, 110, 255);
  for (int p = 0; p < mm::kProvinceCount; ++p) {
    const int cell = mm::ProvinceObject(p);
    const int ox = (cell % mm::kShapeColumns) * mm::kShapeCell, oy = (cell / mm::kShapeColumns) * mm::kShapeCell;
    const MapBox& b = g.boxes[p];
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x)
        if (g.Owner(b.x + x, b.y + y) == p) pic.At(ox + x, oy + y) = 1;
  }
  return EncodeIndexedBmp(pic);
}

namespace {

struct Box {
  int l, t, r, b;
  bool Meets(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

Box CastleBox(const MapPoint& m) { return {m.x - 9, m.y - 22, m.x + 9, m.y + 4}; }

constexpr int kLabelHeight = 12;

// Where each name goes: on its own land as much as it can, clear of every
// castle and of the names placed before it.
std::vector<Box> PlaceLabels(const MapGeometry& g) {
  std::vector<Box> placed;
  for (int p = 0; p < mm::kProvinceCount; ++p) {
    const int w = HangulWidth(campaign::kProvinceStart[p].name, kLabelHeight) + 2, h = kLabelHeight + 2;
    Box best{};
    int best_score = INT_MIN;
    for (const MapBox& r : g.regions[p]) {
      if (r.width == 0) continue;
      for (int dy : {0, -7, 7, -14, 14, -21, 21})
        for (int dx : {0, -10, 10}) {
          const int cx = r.x + r.width / 2 + dx, cy = r.y + r.height / 2 + dy;
          const Box b{cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h};
          int score = -(std::abs(dx) + std::abs(dy));
          for (int y = b.t; y < b.b; y += 2)
            for (int x = b.l; x < b.r; x += 2) score += g.Owner(x, y) == p ? 4 : -6;
          for (int q = 0; q < mm::kProvinceCount; ++q) score -= b.Meets(CastleBox(g.markers[q])) ? 2000 : 0;
          for (const Box& o : placed) score -= b.Meets(o) ? 3000 : 0;
          if (b.l < 2 || b.r > g.width || b.t < 0 || b.b > g.height) score -= 5000;
          if (score > best_score) best_score = score, best = b;
        }
    }
    placed.push_back(best);
  }
  return placed;
}

}  // namespace

std::vector<uint8_t> ProvinceOverlay() {
  const MapGeometry& g = Geometry();
  const std::vector<Box> labels = PlaceLabels(g);
  Canvas c(g.width, g.height, kKeyBlue);
  auto height = [](int x, int y) { return SmoothNoise(x, y, 19, 31) + SmoothNoise(x, y, 6, 32) / 3; };
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const int p = g.Owner(x, y);
      if (p < 0) continue;
      const size_t i = g.At(x, y);
      Rgb col = ProvinceColour(p);
      // Light from the top left over a rolling ground.
      const int slope = height(x - 1, y - 1) - height(x + 1, y + 1);
      col = slope > 0 ? Mix(col, kWhite, std::min(70, slope * 3)) : Mix(col, kBlack, std::min(60, -slope * 3));
      if (g.to_sea[i] == 2) col = Mix(col, kBlack, 60);
      if (g.to_sea[i] <= 1) col = kCoastLine;
      const int right = g.Owner(x + 1, y), below = g.Owner(x, y + 1);
      if ((right >= 0 && right != p) || (below >= 0 && below != p)) col = Mix(ProvinceColour(p), kBlack, 150);
      c.Set(x, y, col);
    }
  // Terrain marks on a loose grid, away from coasts, borders and names.
  for (int gy = 6; gy < g.height; gy += 15)
    for (int gx = 6; gx < g.width; gx += 17) {
      const uint32_t h = Hash(static_cast<uint32_t>(gx * 977 + gy * 131));
      const int x = gx + static_cast<int>(h % 9) - 4, y = gy + static_cast<int>((h >> 8) % 7) - 3;
      const int p = g.Owner(x, y);
      if (p < 0 || g.to_sea[g.At(x, y)] < 6) continue;
      bool clear = true;
      for (int dy = -5; dy <= 5 && clear; ++dy)
        for (int dx = -6; dx <= 6 && clear; ++dx) clear = g.Owner(x + dx, y + dy) == p;
      const Box mark{x - 5, y - 4, x + 5, y + 4};
      bool free = clear && !mark.Meets(CastleBox(g.markers[p]));
      for (const Box& l : labels) free = free && !mark.Meets(l);
      if (!free) continue;
      TerrainMark(c, Terrain(p), x, y, ProvinceColour(p), h >> 16);
    }
  for (int p = 0; p < mm::kProvinceCount; ++p) Castle(c, g.markers[p].x, g.markers[p].y);
  for (int p = 0; p < mm::kProvinceCount; ++p)
    DrawHangul(c, labels[p].l + 1, labels[p].t + 1, campaign::kProvinceStart[p].name, kLabelHeight, kLabel, kLabelEdge);
  // A frame along the panel's side.
  c.FillRect(0, 0, 2, g.height, kCoastLine);
  return EncodeBmp(c);
}

}  // namespace mkmedia

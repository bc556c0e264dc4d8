#include "mkmedia/map/map_geometry.h"

#include <algorithm>
#include <climits>
#include <deque>

#include "campaign/map/map_media.h"
#include "campaign/world/province_layout.h"
#include "mkmedia/canvas.h"

namespace mkmedia {
namespace {

namespace mm = campaign::map_media;
using campaign::ProvinceRect;

static_assert(campaign::kProvinceRegionOffsetX == mm::kMapOffsetX);

// Land reaches this far beyond a province's regions, give or take the noise.
constexpr int kShoreBase = 4, kShoreSpread = 7, kShoreInland = 5;
constexpr int kDistanceCap = 250;
// The castle's ground round a marker point, with a pixel or two of shore.
constexpr int kCastleSide = 9, kCastleUp = 14, kCastleDown = 4;

// The regions in map-picture pixels.
ProvinceRect PictureRect(const ProvinceRect& r) {
  return {r.left - mm::kMapOffsetX, r.top, r.right - mm::kMapOffsetX, r.bottom};
}
bool Empty(const ProvinceRect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

int DistanceTo(const ProvinceRect& r, int x, int y) {
  const int dx = std::max({r.left - x, 0, x - (r.right - 1)});
  const int dy = std::max({r.top - y, 0, y - (r.bottom - 1)});
  return std::max(dx, dy) + std::min(dx, dy) / 2;
}

// The province's box: its regions and a shore around them, cut to one shape
// cell (two for the province that has two).
MapBox BoxOf(int p) {
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
  for (const ProvinceRect& s : campaign::ProvinceRegions[p]) {
    if (Empty(s)) continue;
    const ProvinceRect q = PictureRect(s);
    l = std::min(l, q.left), t = std::min(t, q.top), r = std::max(r, q.right), b = std::max(b, q.bottom);
  }
  const int margin = kShoreBase + kShoreSpread;
  const int cap_w = p == mm::kDoubleWidthProvince ? 2 * mm::kShapeCell : mm::kShapeCell;
  int w = std::min(r - l + 2 * margin, cap_w), h = std::min(b - t + 2 * margin, mm::kShapeCell);
  if (p == mm::kDoubleWidthProvince) w &= ~1;  // two halves of one width
  int x = (l + r) / 2 - w / 2, y = (t + b) / 2 - h / 2;
  x = std::clamp(x, 0, mm::kSeaWidth - w);
  y = std::clamp(y, 0, mm::kSeaHeight - h);
  return {x, y, w, h};
}

// Breadth-first steps from every pixel where `from` holds, up to the cap.
std::vector<uint8_t> Steps(const MapGeometry& g, bool from_land) {
  std::vector<uint8_t> d(g.owner.size(), 0);
  std::vector<bool> seen(g.owner.size(), false);
  std::deque<int> queue;
  for (size_t i = 0; i < g.owner.size(); ++i)
    if ((g.owner[i] >= 0) == from_land) {
      seen[i] = true;
      queue.push_back(static_cast<int>(i));
    }
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    const int x = i % g.width, y = i / g.width;
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const int nx = x + dx[k], ny = y + dy[k];
      if (nx < 0 || ny < 0 || nx >= g.width || ny >= g.height) continue;
      const size_t n = g.At(nx, ny);
      if (seen[n]) continue;
      seen[n] = true;
      d[n] = static_cast<uint8_t>(std::min<int>(d[i] + 1, kDistanceCap));
      queue.push_back(static_cast<int>(n));
    }
  }
  return d;
}

// Two-pass 3-4 chamfer distance (in thirds of a pixel) to the nearest pixel
// where `inside` is false, within the picture.
std::vector<int> Chamfer(int w, int h, const std::vector<bool>& inside) {
  constexpr int kFar = 1 << 20;
  std::vector<int> d(inside.size());
  for (size_t i = 0; i < d.size(); ++i) d[i] = inside[i] ? kFar : 0;
  auto relax = [&](int x, int y, int nx, int ny, int cost) {
    if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
    int& here = d[static_cast<size_t>(y) * w + x];
    here = std::min(here, d[static_cast<size_t>(ny) * w + nx] + cost);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      relax(x, y, x - 1, y, 3), relax(x, y, x, y - 1, 3), relax(x, y, x - 1, y - 1, 4), relax(x, y, x + 1, y - 1, 4);
    }
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      relax(x, y, x + 1, y, 3), relax(x, y, x, y + 1, 3), relax(x, y, x + 1, y + 1, 4), relax(x, y, x - 1, y + 1, 4);
    }
  return d;
}

MapGeometry Build() {
  MapGeometry g;
  g.width = mm::kSeaWidth;
  g.height = mm::kSeaHeight;
  const size_t n = static_cast<size_t>(g.width) * g.height;
  g.owner.assign(n, -1);
  for (int p = 0; p < 40; ++p) {
    g.boxes[p] = BoxOf(p);
    g.markers[p] = {campaign::ProvinceMarkers[p].x, campaign::ProvinceMarkers[p].y};
  }
  // The coast follows the outline of all regions together, wandering a few
  // pixels into and out of it, so that shared borders stay land and the
  // rectangles' corners do not show.
  std::vector<bool> in_union(n, false);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      for (int p = 0; p < 40 && !in_union[g.At(x, y)]; ++p) in_union[g.At(x, y)] = g.InRegion(p, x, y);
  std::vector<bool> out_union(n);
  for (size_t i = 0; i < n; ++i) out_union[i] = !in_union[i];
  const std::vector<int> depth = Chamfer(g.width, g.height, in_union);    // inside: to the outline
  const std::vector<int> offshore = Chamfer(g.width, g.height, out_union);  // outside: to the outline
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const size_t i = g.At(x, y);
      const int wave = SmoothNoise(x, y, 40, 6) * 2 + SmoothNoise(x, y, 17, 7) * 2 + SmoothNoise(x, y, 7, 8);
      const int reach = -kShoreInland * 3 + wave * (kShoreInland + kShoreBase + kShoreSpread) * 3 / (5 * 255);
      const int signed_distance = in_union[i] ? -depth[i] : offshore[i];
      if (signed_distance > reach) continue;
      int best = -1, best_cost = INT_MAX;
      for (int p = 0; p < 40 && best_cost > 0; ++p) {
        if (!g.boxes[p].Contains(x, y)) continue;
        int d = INT_MAX;
        for (const ProvinceRect& s : campaign::ProvinceRegions[p])
          if (!Empty(s)) d = std::min(d, DistanceTo(PictureRect(s), x, y));
        if (d == 0) {
          best = p, best_cost = 0;
          break;
        }
        // Borders between neighbours wander a little instead of running straight.
        const int cost = d * 4 + SmoothNoise(x, y, 11, 100 + p) * 12 / 255;
        if (cost < best_cost) best = p, best_cost = cost;
      }
      g.owner[i] = static_cast<int8_t>(best);
    }
  // Specks of land a pixel or two wide read as noise: give them back to the sea.
  for (int pass = 0; pass < 2; ++pass)
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const int p = g.Owner(x, y);
        if (p < 0) continue;
        int same = 0;
        for (int k = 0; k < 4; ++k) same += g.Owner(x + (k == 0) - (k == 1), y + (k == 2) - (k == 3)) == p;
        if (same <= 1) g.owner[g.At(x, y)] = -1;
      }
  // A castle stands round each marker point: its ground is the province's,
  // wherever another province's region does not claim it.
  for (int p = 0; p < 40; ++p)
    for (int y = g.markers[p].y - kCastleUp; y <= g.markers[p].y + kCastleDown; ++y)
      for (int x = g.markers[p].x - kCastleSide; x <= g.markers[p].x + kCastleSide; ++x) {
        if (!g.boxes[p].Contains(x, y) || x < 0 || y < 0 || x >= g.width || y >= g.height) continue;
        bool other = false;
        for (int q = 0; q < 40 && !other; ++q) other = q != p && g.InRegion(q, x, y);
        if (!other) g.owner[g.At(x, y)] = static_cast<int8_t>(p);
      }
  g.to_land = Steps(g, true);
  g.to_sea = Steps(g, false);
  for (int p = 0; p < 40; ++p)
    for (int k = 0; k < 2; ++k) {
      const ProvinceRect& s = campaign::ProvinceRegions[p][k];
      if (Empty(s)) continue;
      const ProvinceRect q = PictureRect(s);
      g.regions[p][k] = {q.left, q.top, q.right - q.left, q.bottom - q.top};
    }
  return g;
}

}  // namespace

bool MapGeometry::InRegion(int p, int x, int y) const {
  for (const ProvinceRect& s : campaign::ProvinceRegions[p])
    if (!Empty(s) && DistanceTo(PictureRect(s), x, y) == 0) return true;
  return false;
}

int SmoothNoise(int x, int y, int cell, uint32_t seed) {
  // Shifted so that the few pixels left of or above the picture that shading
  // looks at divide like the others.
  x += 64 * cell, y += 64 * cell;
  const int gx = x / cell, gy = y / cell;
  const int fx = (x % cell) * 256 / cell, fy = (y % cell) * 256 / cell;
  auto at = [&](int i, int j) {
    return static_cast<int>(Hash(seed * 0x9E3779B9u ^ Hash(static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u)) & 0xFF);
  };
  // Smoothstep weights, so cell edges do not show.
  auto ease = [](int t) { return t * t * (768 - 2 * t) / 65536; };
  const int wx = ease(fx), wy = ease(fy);
  const int top = at(gx, gy) * (256 - wx) + at(gx + 1, gy) * wx;
  const int bottom = at(gx, gy + 1) * (256 - wx) + at(gx + 1, gy + 1) * wx;
  return (top * (256 - wy) + bottom * wy) >> 16;
}

const MapGeometry& Geometry() {
  static const MapGeometry g = Build();
  return g;
}

}  // namespace mkmedia

#pragma once

// The map's land, computed once from the province layout: which province
// each pixel of the map picture belongs to, how far each pixel lies from the
// coast, and each province's box on the picture (the shape cell's extent).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mkmedia {

struct MapBox {
  int x = 0, y = 0, width = 0, height = 0;  // map-picture pixels
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct MapPoint {
  int x = 0, y = 0;
};

struct MapGeometry {
  int width = 0, height = 0;
  std::vector<int8_t> owner;    // province 0..39, or -1 for the sea
  std::vector<uint8_t> to_land;  // sea: steps to the nearest land (capped), land: 0
  std::vector<uint8_t> to_sea;   // land: steps to the nearest sea (capped), sea: 0
  MapBox boxes[40];
  MapPoint markers[40];  // map-picture pixels, as the layout gives them
  // The layout's regions of each province in map-picture pixels; an empty one
  // is all zero.
  MapBox regions[40][2];

  int Owner(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? -1 : owner[static_cast<std::size_t>(y) * width + x];
  }
  std::size_t At(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
  // Whether the province holds pixel (x, y) of the picture's screen region.
  bool InRegion(int province, int x, int y) const;
};

const MapGeometry& Geometry();

// Smooth value noise in 0..255 with the given cell size, repeatable by seed.
int SmoothNoise(int x, int y, int cell, uint32_t seed);

}  // namespace mkmedia

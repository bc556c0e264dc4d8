#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

// Stored screens of the play-tests: 8-bit RGB pictures compared pixel by
// pixel with what the headless backend last presented.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top-down rows of red, green, blue
};

// The surface's pixels as RGB, the way the snapshots store them.
RgbImage ImageOfSurface(const platform::Surface& surface);

// Reads a stored PNG (see platform::ReadPngImage).
bool ReadPng(const std::string& path, RgbImage* image, std::string* error);

// Writes an image as PNG; false when it cannot be written.
bool WritePng(const std::string& path, const RgbImage& image);

struct ImageDifference {
  bool same_size = true;
  long pixels = 0;        // pixels whose colour differs
  int first_x = -1, first_y = -1;
  RgbImage picture;       // the actual image greyed, the differing pixels in red
};

ImageDifference CompareImages(const RgbImage& expected, const RgbImage& actual);

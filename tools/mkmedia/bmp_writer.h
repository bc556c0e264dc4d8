#pragma once

#include <cstdint>
#include <vector>

#include "mkmedia/canvas.h"

namespace mkmedia {

struct BmpOptions {
  // 0: the smallest of 4, 8 or 24 bits that holds every colour exactly.
  int bits = 0;
  // Substitute pictures: the info header XOR-ed with the game's constant.
  bool transform_header = false;
};

// A BMP with the 14-byte file header and the 40-byte info header, rows
// bottom-up and padded to 4 bytes, biSizeImage filled in.
std::vector<uint8_t> EncodeBmp(const Canvas& canvas, BmpOptions options = {});

}  // namespace mkmedia

#pragma once

// 8-bit pictures whose colour table the game uses as such (the pulsing sea,
// the tint colours of the shapes), so index order matters and is given.

#include <cstdint>
#include <vector>

#include "mkmedia/canvas.h"

namespace mkmedia {

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // top row first
  std::vector<Rgb> palette;     // up to 256 entries, the rest written black

  IndexedPicture(int w, int h, uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill), palette(256, kBlack) {}
  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A BMP with the file header, the 40-byte info header, 256 colours and
// bottom-up rows padded to 4 bytes.
std::vector<uint8_t> EncodeIndexedBmp(const IndexedPicture& picture);

}  // namespace mkmedia

#pragma once

#include <cstdint>
#include <vector>

#include "mkmedia/canvas.h"

namespace mkmedia {

// One image of an icon: its pixels, the colour that stands for transparent
// ones, and 8 (a colour table of the canvas's colours) or 32 bits (with
// alpha). Each image also gets the 1-bit mask.
struct IconImage {
  const Canvas* canvas = nullptr;
  Rgb transparent = 0xFF00FF;
  int bits = 32;
};

// An icon file (.ico) holding the images in the order given. Throws
// std::invalid_argument for an image larger than 256 pixels, of another
// depth, or with more than 256 colours at 8 bits.
std::vector<uint8_t> EncodeIco(const std::vector<IconImage>& images);

}  // namespace mkmedia

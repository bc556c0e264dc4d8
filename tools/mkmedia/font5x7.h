#pragma once

#include <cstdint>

namespace mkmedia {

// Rows of a 5 x 7 glyph, bit 4 the leftmost column; null for a character the
// font lacks (lower case is drawn as upper case).
const uint8_t* Glyph5x7(char c);

}  // namespace mkmedia

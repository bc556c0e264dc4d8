#pragma once

// Internal to the text layer: what a Font holds.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/text.h"

namespace platform {

struct Glyph {
  int advance = 0, left = 0, top = 0, width = 0, rows = 0;
  std::vector<uint8_t> bits;  // one byte a pixel, 0 or 1
};

struct Font::Impl {
  FT_Face face = nullptr;  // shared, owned by the library cache
  std::string file;
  Codepage cp = Codepage::kCp949;
  bool bold = false;
  int pixel_size = 12;
  FontMetrics metrics;
  // Rendered masks, shared by every font of the same face, size and weight.
  std::shared_ptr<std::unordered_map<char32_t, Glyph>> glyphs;

  const Glyph& GetGlyph(char32_t c);
};

}  // namespace platform

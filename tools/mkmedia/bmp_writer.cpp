/*
 * Turns a Canvas into the bytes of an uncompressed BMP. One pass over the pixels collects the
 * palette, its size settles the bit depth, and the depth fixes the row stride, the pixel offset
 * and the size of the buffer. Headers, palette and rows are then written into that zeroed buffer
 * at fixed places, least significant byte first.
 */
#include "mkmedia/bmp_writer.h"

#include <unordered_map>

#include "readers/media_format.h"

namespace mkmedia {
namespace {

namespace mf = readers::media_format;

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = v & 0xFF;
  out[at + 1] = (v >> 8) & 0xFF;
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Canvas& c, BmpOptions options) {
  const int w = c.Width(), h = c.Height();
  // Palette in order of first appearance, top-left first, so output never varies.
  std::vector<Rgb> palette;
  std::unordered_map<Rgb, int> index;
  for (int y = 0; y < h && palette.size() <= 256; ++y) {
    // This 0 may be a real colour, so the run check below skips the first pixel of a row.
    Rgb prev = 0;
    for (int x = 0; x < w && palette.size() <= 256; ++x) {
      const Rgb p = c.At(x, y);
      if (x > 0 && p == prev) continue;
      prev = p;
      if (index.emplace(p, static_cast<int>(palette.size())).second) palette.push_back(p);
    }
  }

  int bits = options.bits;
  if (bits == 0) bits = palette.size() <= 16 ? 4 : palette.size() <= 256 ? 8 : 24;
  // A requested depth that is too small is raised to 24. The scan stops once it has seen 257
  // colours, which leaves the index incomplete, but 24-bit rows never consult it.
  if (bits != 24 && palette.size() > (bits == 4 ? 16u : 256u)) bits = 24;
  const int colors = bits == 24 ? 0 : (bits == 4 ? 16 : 256);
  // Rounds the row up to whole 32-bit words: 81 pixels at 4 bits are 324 bits, hence 11 words or
  // 44 bytes.
  const uint32_t stride = (static_cast<uint32_t>(bits) * w + 31) / 32 * 4;
  const uint32_t image = stride * h;
  const uint32_t off = mf::kFileHeaderSize + mf::kInfoHeaderSize + colors * 4;

  std::vector<uint8_t> out(off + image, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, static_cast<uint32_t>(out.size()));
  Put32(out, 10, off);
  const size_t ih = mf::kFileHeaderSize;
  Put32(out, ih, mf::kInfoHeaderSize);
  Put32(out, ih + 4, static_cast<uint32_t>(w));
  Put32(out, ih + 8, static_cast<uint32_t>(h));
  Put16(out, ih + 12, 1);
  Put16(out, ih + 14, static_cast<uint32_t>(bits));
  Put32(out, ih + 20, image);
  Put32(out, ih + 24, 2835);
  Put32(out, ih + 28, 2835);
  Put32(out, ih + 32, static_cast<uint32_t>(colors));
  for (size_t i = 0; i < palette.size() && static_cast<int>(i) < colors; ++i) {
    const size_t at = ih + mf::kInfoHeaderSize + i * 4;
    out[at] = palette[i] & 0xFF;
    out[at + 1] = (palette[i] >> 8) & 0xFF;
    out[at + 2] = (palette[i] >> 16) & 0xFF;
  }
  Rgb last = 0;
  int last_index = -1;
  // Remembers the last colour, so runs of equal pixels cost one map lookup.
  auto lookup = [&](Rgb p) {
    if (last_index < 0 || p != last) {
      last = p;
      last_index = index[p];
    }
    return last_index;
  };
  for (int y = 0; y < h; ++y) {
    uint8_t* row = out.data() + off + static_cast<size_t>(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      const Rgb p = c.At(x, y);
      if (bits == 24) {
        row[3 * x] = p & 0xFF;
        row[3 * x + 1] = (p >> 8) & 0xFF;
        row[3 * x + 2] = (p >> 16) & 0xFF;
      } else if (bits == 8) {
        row[x] = static_cast<uint8_t>(lookup(p));
      } else {
        // Even columns take the high nibble. The OR relies on the buffer starting at zero.
        row[x >> 1] |= static_cast<uint8_t>(lookup(p) << ((x & 1) ? 0 : 4));
      }
    }
  }
  // Has to follow the last header write; the file header, palette and pixels stay plain.
  if (options.transform_header)
    for (size_t i = ih; i < ih + mf::kInfoHeaderSize; ++i) out[i] ^= mf::kPictureHeaderXor;
  return out;
}

}  // namespace mkmedia

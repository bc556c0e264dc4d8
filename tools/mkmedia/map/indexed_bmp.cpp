/*
 * Writes an 8-bit BMP into one zeroed buffer sized up front: headers, colour table, then rows from
 * the bottom up. Put stores the lowest byte first, and fields it is not called for stay zero.
 * Pixel indices and palette order pass through unchanged.
 */
#include "mkmedia/map/indexed_bmp.h"

#include "engine/media/media_format.h"

namespace mkmedia {
namespace {

namespace mf = engine::media_format;

void Put(std::vector<uint8_t>& out, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = (v >> (8 * i)) & 0xFF;
}

}  // namespace

std::vector<uint8_t> EncodeIndexedBmp(const IndexedPicture& p) {
  // The width rounded up to a multiple of 4: 5 pixels take 8 bytes, the last three zero.
  const uint32_t stride = (static_cast<uint32_t>(p.width) + 3) / 4 * 4;
  const uint32_t image = stride * p.height;
  const uint32_t off = mf::kFileHeaderSize + mf::kInfoHeaderSize + 256 * 4;
  std::vector<uint8_t> out(off + image, 0);
  out[0] = 'B';
  out[1] = 'M';
  Put(out, 2, static_cast<uint32_t>(out.size()), 4);
  Put(out, 10, off, 4);
  const size_t ih = mf::kFileHeaderSize;
  Put(out, ih, mf::kInfoHeaderSize, 4);
  Put(out, ih + 4, static_cast<uint32_t>(p.width), 4);
  Put(out, ih + 8, static_cast<uint32_t>(p.height), 4);
  Put(out, ih + 12, 1, 2);
  Put(out, ih + 14, 8, 2);
  Put(out, ih + 20, image, 4);
  Put(out, ih + 24, 2835, 4);
  Put(out, ih + 28, 2835, 4);
  Put(out, ih + 32, 256, 4);
  // Entries past 256 are dropped; a shorter palette leaves the rest black.
  for (size_t i = 0; i < 256 && i < p.palette.size(); ++i) {
    const size_t at = ih + mf::kInfoHeaderSize + i * 4;
    out[at] = p.palette[i] & 0xFF;
    out[at + 1] = (p.palette[i] >> 8) & 0xFF;
    out[at + 2] = (p.palette[i] >> 16) & 0xFF;
  }
  for (int y = 0; y < p.height; ++y) {
    uint8_t* row = out.data() + off + static_cast<size_t>(p.height - 1 - y) * stride;
    for (int x = 0; x < p.width; ++x) row[x] = p.pixels[static_cast<size_t>(y) * p.width + x];
  }
  return out;
}

}  // namespace mkmedia

/*
 * Picks one image out of an icon file and converts it to a colour-keyed surface. The directory is
 * read into a list of candidates whose bytes lie within the file, and the best of them is decoded;
 * when that fails it is dropped and the next best is tried. Decoding checks the image's own header
 * and the full extent of its rows before it touches a pixel, then merges the colours and the
 * transparency into single pixel values.
 */
#include "readers/icon_file.h"

#include <cstdlib>
#include <vector>

#include "readers/byte_reader.h"

namespace readers {
namespace {

constexpr size_t kDirSize = 6;
constexpr size_t kEntrySize = 16;

struct Entry {
  uint32_t offset = 0, bytes = 0;
  int width = 0, height = 0, bits = 0;
};

// Rows are padded to whole 4-byte units: 32 one-bit pixels take 4 bytes, 33 take 8, and 3 pixels
// of 24 bits take 12.
uint32_t RowBytes(int bits, int width) { return (static_cast<uint32_t>(bits) * width + 31) / 32 * 4; }

// One image: a 40-byte info header whose height counts the colour rows and
// the mask rows, the colour table, the colour rows and the 1-bit mask, both
// bottom-up.
std::unique_ptr<platform::Surface> DecodeImage(std::span<const uint8_t> img) {
  ByteReader in(img);
  if (!in.Has(40)) return nullptr;
  uint32_t header_size = 0, compression = 0, colors = 0;
  int32_t width = 0, height2 = 0;
  uint16_t planes = 0, bits = 0;
  // The skip passes over bytes 20 to 31 of the header, so that the colour count is read at offset
  // 32.
  if (!in.ReadU32(&header_size) || header_size != 40 || !in.ReadI32(&width) || !in.ReadI32(&height2) ||
      !in.ReadU16(&planes) || !in.ReadU16(&bits) || !in.ReadU32(&compression) || !in.Skip(12) ||
      !in.ReadU32(&colors))
    return nullptr;
  if (width <= 0 || width > 256 || height2 <= 0 || height2 > 512 || height2 % 2 != 0 || compression != 0) return nullptr;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;
  const int height = height2 / 2;
  if (bits <= 8) {
    // A count of 0 or one too large for the depth means a full table: at 4 bits 16 entries, so the
    // pixels start at 40 + 64 = 104. A smaller count is kept and moves the pixels forward.
    if (colors == 0 || colors > (1u << bits)) colors = 1u << bits;
  } else {
    colors = 0;
  }
  const size_t table = 40;
  const size_t pixels = table + static_cast<size_t>(colors) * 4;
  const size_t color_row = RowBytes(bits, width), mask_row = RowBytes(1, width);
  const size_t mask = pixels + color_row * height;
  // This one test covers the table, the colour rows and the mask, which follow each other, so the
  // loops below read without further checks.
  if (mask + mask_row * height > img.size()) return nullptr;

  auto surface = platform::Surface::Create(width, height);
  if (!surface) return nullptr;
  surface->SetColorKey(kIconColorKey);
  // A 32-bit image with any alpha uses it instead of the mask.
  bool has_alpha = false;
  if (bits == 32)
    for (int y = 0; y < height && !has_alpha; ++y)
      for (int x = 0; x < width; ++x)
        if (img[pixels + y * color_row + 4 * x + 3] != 0) {
          has_alpha = true;
          break;
        }
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = img.data() + pixels + (height - 1 - y) * color_row;
    const uint8_t* mrow = img.data() + mask + (height - 1 - y) * mask_row;
    for (int x = 0; x < width; ++x) {
      int r = 0, g = 0, b = 0;
      // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1. A set bit means
      // transparent.
      bool clear = (mrow[x >> 3] >> (7 - (x & 7))) & 1;
      auto index = [&](uint32_t i) {
        // An index beyond a shortened table leaves the pixel black instead of reading pixel data
        // as a colour.
        if (i >= colors) return;
        const uint8_t* e = img.data() + table + 4 * i;
        b = e[0], g = e[1], r = e[2];
      };
      switch (bits) {
        case 1: index((row[x >> 3] >> (7 - (x & 7))) & 1); break;
        case 4: index((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15); break;
        case 8: index(row[x]); break;
        case 24: b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2]; break;
        default:
          b = row[4 * x], g = row[4 * x + 1], r = row[4 * x + 2];
          // The surface has one colour key and no partial transparency, so alpha is split at the
          // middle: 127 is clear, 128 is opaque.
          if (has_alpha) clear = row[4 * x + 3] < 128;
          break;
      }
      uint32_t v = platform::PixelFromColor(surface->Format(), platform::Rgb(r, g, b));
      if (v == kIconColorKey) v ^= 1;  // an opaque pixel must not read as clear
      surface->SetPixel(x, y, clear ? kIconColorKey : v);
    }
  }
  return surface;
}

}  // namespace

std::unique_ptr<platform::Surface> ReadIconBytes(std::span<const uint8_t> file, int index) {
  // The file is one icon; only its first number names anything.
  ByteReader in(file);
  uint16_t reserved = 0, type = 0, count = 0;
  if (index != 0 || !in.ReadU16(&reserved) || !in.ReadU16(&type) || !in.ReadU16(&count)) return nullptr;
  if (reserved != 0 || type != 1) return nullptr;
  // With the whole directory known to be present, the reads in the loop below need no checks of
  // their own.
  if (count == 0 || !in.Has(static_cast<size_t>(count) * kEntrySize)) return nullptr;

  std::vector<Entry> entries;
  for (int i = 0; i < count; ++i) {
    uint8_t width = 0, height = 0;
    uint16_t bits = 0;
    Entry entry;
    in.Seek(kDirSize + i * kEntrySize);
    in.ReadU8(&width);
    in.ReadU8(&height);
    in.Skip(4);
    in.ReadU16(&bits);
    in.ReadU32(&entry.bytes);
    in.ReadU32(&entry.offset);
    // The size is stored in one byte, where 0 stands for 256.
    entry.width = width ? width : 256;
    entry.height = height ? height : 256;
    entry.bits = bits;
    // Comparing with the space left after offset avoids the sum offset + bytes, which could wrap
    // around in 32 bits.
    if (entry.offset > file.size() || entry.bytes > file.size() - entry.offset) continue;
    if (entry.bytes >= 8 && file[entry.offset] == 0x89 && file[entry.offset + 1] == 'P') continue;  // PNG
    // A directory entry may leave its depth at 0; the image header holds it at byte 14, and the
    // ranking needs it.
    if (entry.bytes >= 40 && entry.bits == 0) {
      ByteReader image(file, entry.offset + 14);
      image.ReadU16(&bits);
      entry.bits = bits;
    }
    entries.push_back(entry);
  }
  // Nearest to the large icon size first, then the most colours.
  auto better = [](const Entry& a, const Entry& b) {
    // 16 x 16 and 48 x 48 are both 32 away, so the depth decides between them. On a full tie the
    // earlier entry stays.
    const int da = std::abs(a.width - 32) + std::abs(a.height - 32);
    const int db = std::abs(b.width - 32) + std::abs(b.height - 32);
    return da != db ? da < db : a.bits > b.bits;
  };
  while (!entries.empty()) {
    size_t best = 0;
    for (size_t i = 1; i < entries.size(); ++i)
      if (better(entries[i], entries[best])) best = i;
    if (auto s = DecodeImage(file.subspan(entries[best].offset, entries[best].bytes))) return s;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return nullptr;
}

}  // namespace readers

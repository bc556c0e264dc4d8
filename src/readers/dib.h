#pragma once

// Device-independent bitmaps read from BMP files, and their conversion into
// surfaces. A packed DIB is the 40-byte info header, the colour table and the
// pixel rows (bottom-up unless the height is negative), in one block.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/surface.h"

namespace readers {

// The 40-byte info header (or a 12-byte core header widened to it).
struct DibHeader {
  uint32_t size = 0;  // 40, or 12 for a core header
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 0;
  uint16_t bit_count = 0;
  uint32_t compression = 0;
  uint32_t size_image = 0;
  int32_t x_pels_per_meter = 0;
  int32_t y_pels_per_meter = 0;
  uint32_t colors_used = 0;
  uint32_t colors_important = 0;

  static DibHeader FromBytes(const uint8_t* p);  // 40 bytes
  void ToBytes(uint8_t* p) const;                // 40 bytes
};

struct PackedDib {
  std::vector<uint8_t> bytes;  // header, colour table, pixels

  DibHeader Header() const { return DibHeader::FromBytes(bytes.data()); }
  // Colour table entries (blue, green, red, 0).
  const uint8_t* ColorTable() const { return bytes.data() + 40; }
  const uint8_t* Pixels() const;
  size_t PixelBytes() const;
};

// Whether the reader undoes the substitute pictures' header transform. The
// launcher reads with it off, so a transformed header is refused there.
enum class HeaderTransform { kOff, kOn };

// Compression values of run-length pictures.
inline constexpr uint32_t kRle8 = 1;
inline constexpr uint32_t kRle4 = 2;

// Reads a BMP from its bytes. Headers are checked against the bytes at hand:
// more than 256 colours, a width or height that is not positive (a negative
// height is a top-down picture), a bit count other than 1, 4, 8, 16, 24 or
// 32, compression other than run-length 8 or 4 bits, a pixel size smaller
// than the rows need, and offsets or sizes beyond the file are refused. A run-length picture comes back as plain rows; one
// whose runs end early (not read whole) is refused.
std::optional<PackedDib> ReadDibBytes(std::span<const uint8_t> file, HeaderTransform transform);

// Expands run-length rows (bottom-up) into plain rows of the header's size.
// False when the runs end before their end-of-picture mark.
bool DecodeRle(const DibHeader& h, std::span<const uint8_t> runs, std::vector<uint8_t>* rows);

// The header and colour table of a BMP, checked as above, and where its
// pixel rows start (pixel_pos, never beyond the file).
std::optional<PackedDib> ReadDibHeader(std::span<const uint8_t> file, HeaderTransform transform, size_t* pixel_pos);

// Reads the 14-byte file header at pos: the "BM" word, then 12 more bytes.
// False when fewer than 14 bytes remain.
bool ReadBitmapFileHeader(std::span<const uint8_t> file, size_t pos, uint8_t out[14]);

// XORs each byte with the picture header constant.
void TransformPictureHeader(uint8_t* bytes, size_t count);

// Colour count and colour table size in bytes of a header: for a core header
// by the bit count (3 bytes an entry), for an info header colors_used when
// nonzero, else by the bit count (4 bytes an entry). 1, 4 and 8 bits give 2,
// 16 and 256 colours, other bit counts none.
int DibNumColors(const DibHeader& h);
int PaletteSize(const DibHeader& h);

// Bytes of pixel rows that width, height and depth need (rows padded to 4).
uint64_t DibRowBytes(const DibHeader& h);
uint64_t DibNeededBytes(const DibHeader& h);

// Copy of the header with size_image and colors_used filled in when 0 (left
// as they are for a core header).
DibHeader DibInfo(const DibHeader& h);

// The DIB's colours as a palette: its colour table, or for a 24-bit DIB
// without one the 256-entry 3-3-2 palette. Nothing otherwise.
std::optional<std::vector<platform::ColorRef>> CreateDibPalette(const PackedDib& dib);

// A bitmap in the display's format (RGB565); the palette matters only on
// palette displays, which this program never has. Null on failure.
std::unique_ptr<platform::Surface> DibToBitmap(const PackedDib& dib,
                                               const std::vector<platform::ColorRef>* palette = nullptr);

// A bitmap that keeps the DIB's colours exactly (32 bits a pixel). Null on
// failure.
std::unique_ptr<platform::Surface> DibToDibSection(const PackedDib& dib);

}  // namespace readers

/*
 * Turns bitmap files into one packed block (40-byte header, 4-byte colour entries, pixel rows) and
 * that block into surfaces or a palette. ReadDibBytes has ReadDibHeader check the header and bring
 * it and the colour table to this form, then appends the pixels, expanding run-length pictures
 * through DecodeRle. DibToSurface takes only the resulting plain rows. Offsets into the block are
 * worked out from its header, so header, table and pixels must be changed together. Input that
 * fails a check gives an empty result, not part of a picture.
 */
#include "readers/dib.h"

#include <algorithm>
#include <cstring>

#include "readers/byte_reader.h"
#include "readers/media_format.h"

namespace readers {
namespace {

namespace mf = media_format;

void Put16(uint8_t* p, uint16_t v) {
  p[0] = v & 0xFF;
  p[1] = v >> 8;
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (v >> (8 * i)) & 0xFF;
}

// Largest pixel block a picture may claim; far above any picture of the game.
constexpr uint64_t kMaxPixelBytes = 64u << 20;
// Largest picture either program shows: a screen is 640x480 and the widest
// pictures (battlefields, sprite strips) stay well within 4096 pixels a side.
// A header may claim more in a few bytes (a run-length picture of 120 bytes
// can announce 16384x8192), and every later step would make room for it.
constexpr int64_t kMaxSide = 4096;
// 4194304 pixels: 4096x1024 and 2048x2048 just fit, 4096x1025 does not. At 32 bits that is 16 MB
// of rows.
constexpr int64_t kMaxPixels = int64_t{4096} * 1024;

bool ValidBitCount(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Widened to 64 bits before negating, because the negative of INT32_MIN does not fit in an
// int32_t.
uint64_t AbsHeight(const DibHeader& h) {
  return h.height < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(h.height)) : static_cast<uint64_t>(h.height);
}

// Writes pixels of one target format; the two formats pictures are loaded
// into get direct channel packing, anything else the general conversion.
struct PixelWriter {
  // A reference, so the writer must not outlive the format it was made from.
  const platform::PixelFormat& format;
  bool is565, is8888;

  explicit PixelWriter(const platform::PixelFormat& f)
      : format(f), is565(f == platform::PixelFormat::Rgb565()), is8888(f == platform::PixelFormat::Rgb888(32)) {}

  uint32_t operator()(int r, int g, int b) const {
    // Drops the low bits of each channel: (255, 128, 0) becomes 31, 32, 0 and packs to 0xFC00.
    if (is565) return static_cast<uint32_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    if (is8888) return static_cast<uint32_t>((r << 16) | (g << 8) | b);
    return platform::PixelFromColor(format, platform::Rgb(r, g, b));
  }
};

// Converts the rows one by one through a line of target pixels; the surface comes out top row
// first whichever way the picture is stored. Null for a compressed block, for one shorter than its
// header claims, or when no surface can be made.
std::unique_ptr<platform::Surface> DibToSurface(const PackedDib& dib, platform::PixelFormat format) {
  if (dib.bytes.size() < 40) return nullptr;
  const DibHeader h = dib.Header();
  if (h.width <= 0 || h.height == 0 || !ValidBitCount(h.bit_count) || h.compression != 0) return nullptr;
  const int colors = DibNumColors(h);
  if (colors > 256) return nullptr;
  const uint64_t stride = DibRowBytes(h);
  const uint64_t height = AbsHeight(h);
  // The row loop reads without further checks and relies on this test for staying inside the
  // block.
  if (dib.bytes.size() < 40 + static_cast<size_t>(colors) * 4 + stride * height) return nullptr;
  auto surface = platform::Surface::Create(h.width, static_cast<int>(height), format);
  if (!surface) return nullptr;
  const PixelWriter pixel(format);

  // Colour table as pixels of the target format; indices past it are black.
  uint32_t table[256] = {};
  const uint8_t* ct = dib.ColorTable();
  for (int i = 0; i < colors; ++i) table[i] = pixel(ct[4 * i + 2], ct[4 * i + 1], ct[4 * i]);
  const uint32_t black = pixel(0, 0, 0);
  for (int i = colors; i < 256; ++i) table[i] = black;

  const uint8_t* pixels = dib.bytes.data() + 40 + static_cast<size_t>(colors) * 4;
  const bool bottom_up = h.height > 0;
  std::vector<uint32_t> line(static_cast<size_t>(h.width));
  for (uint64_t y = 0; y < height; ++y) {
    // A positive height means the last row is stored first: with height 3, output row 0 comes from
    // stored row 2.
    const uint8_t* row = pixels + (bottom_up ? height - 1 - y : y) * stride;
    for (int x = 0; x < h.width; ++x) {
      uint32_t v;
      switch (h.bit_count) {
        case 1:
          // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted down by 5.
          v = table[(row[x >> 3] >> (7 - (x & 7))) & 1];
          break;
        case 4:
          // Even x is the high half of the byte, odd x the low half.
          v = table[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
          break;
        case 8:
          v = table[row[x]];
          break;
        case 16: {
          const uint16_t p = Le16(row + 2 * x);
          const int r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
          // Repeats the top bits of each 5-bit channel in the low ones, so that 31 becomes 255
          // rather than 248, and 16 becomes 132.
          v = pixel((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
          break;
        }
        case 24:
          v = pixel(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
          break;
        default:
          v = pixel(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
          break;
      }
      line[static_cast<size_t>(x)] = v;
    }
    const int out_y = static_cast<int>(y);
    if (format.bits == 16) {
      uint16_t* out = surface->Row16(out_y);
      for (int x = 0; x < h.width; ++x) out[x] = static_cast<uint16_t>(line[static_cast<size_t>(x)]);
    } else if (format.bits == 32) {
      // A 32-bit row has the same layout as line, so it can be copied in one piece.
      std::memcpy(surface->Row(out_y), line.data(), line.size() * 4);
    } else {
      for (int x = 0; x < h.width; ++x) surface->SetPixel(x, out_y, line[static_cast<size_t>(x)]);
    }
  }
  return surface;
}

}  // namespace

// p must point at 40 readable bytes. Fields are assembled byte by byte, which makes the result
// independent of the machine's byte order and alignment.
DibHeader DibHeader::FromBytes(const uint8_t* p) {
  DibHeader h;
  h.size = Le32(p);
  h.width = static_cast<int32_t>(Le32(p + 4));
  h.height = static_cast<int32_t>(Le32(p + 8));
  h.planes = Le16(p + 12);
  h.bit_count = Le16(p + 14);
  h.compression = Le32(p + 16);
  h.size_image = Le32(p + 20);
  h.x_pels_per_meter = static_cast<int32_t>(Le32(p + 24));
  h.y_pels_per_meter = static_cast<int32_t>(Le32(p + 28));
  h.colors_used = Le32(p + 32);
  h.colors_important = Le32(p + 36);
  return h;
}

void DibHeader::ToBytes(uint8_t* p) const {
  Put32(p, size);
  Put32(p + 4, static_cast<uint32_t>(width));
  Put32(p + 8, static_cast<uint32_t>(height));
  Put16(p + 12, planes);
  Put16(p + 14, bit_count);
  Put32(p + 16, compression);
  Put32(p + 20, size_image);
  Put32(p + 24, static_cast<uint32_t>(x_pels_per_meter));
  Put32(p + 28, static_cast<uint32_t>(y_pels_per_meter));
  Put32(p + 32, colors_used);
  Put32(p + 36, colors_important);
}

const uint8_t* PackedDib::Pixels() const { return bytes.data() + 40 + DibNumColors(Header()) * 4; }

// The block must already hold its header and whole colour table; the subtraction is unsigned and
// would wrap on a shorter one.
size_t PackedDib::PixelBytes() const { return bytes.size() - 40 - DibNumColors(Header()) * 4; }

bool ReadBitmapFileHeader(std::span<const uint8_t> file, size_t pos, uint8_t out[14]) {
  ByteReader in(file);
  return in.Seek(pos) && in.ReadBytes(out, mf::kFileHeaderSize);
}

// XOR is its own inverse, so applying this twice to the same bytes restores them.
void TransformPictureHeader(uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) bytes[i] ^= mf::kPictureHeaderXor;
}

// An explicit count wins over the one implied by the bit depth. A 12-byte core header has no such
// field, so there only the depth counts.
int DibNumColors(const DibHeader& h) {
  if (h.size != 12 && h.colors_used != 0) {
    // Kept within int; the readers refuse anything above 256.
    return h.colors_used > 65536 ? 65537 : static_cast<int>(h.colors_used);
  }
  switch (h.bit_count) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

int PaletteSize(const DibHeader& h) { return DibNumColors(h) * (h.size == 12 ? 3 : 4); }

uint64_t DibRowBytes(const DibHeader& h) {
  uint64_t w = h.width > 0 ? static_cast<uint64_t>(h.width) : 0;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which gives 16 bytes instead of
  // 15.
  return (h.bit_count * w + 31) / 32 * 4;
}

uint64_t DibNeededBytes(const DibHeader& h) { return DibRowBytes(h) * AbsHeight(h); }

// Fills in the two fields a file may leave 0, so later code can use size_image and colors_used
// directly.
DibHeader DibInfo(const DibHeader& h) {
  DibHeader out = h;
  if (h.size == 12) return out;
  if (out.size_image == 0) out.size_image = static_cast<uint32_t>(std::min<uint64_t>(DibNeededBytes(h), 0xFFFFFFFFu));
  if (out.colors_used == 0) out.colors_used = static_cast<uint32_t>(DibNumColors(h));
  return out;
}

// Returns a block with header and colour table only, and tells the caller where the pixels start.
// The caller appends them, having checked that the file really holds size_image bytes there.
std::optional<PackedDib> ReadDibHeader(std::span<const uint8_t> file, HeaderTransform transform,
                                       size_t* pixel_pos_out) {
  ByteReader in(file);
  // File header, when the file starts with "BM".
  uint8_t fh[14];
  size_t header_pos = 0;
  uint32_t off_bits = 0;
  // The file header is optional. Without it the picture header is at 0, and off_bits stays 0, so
  // the pixels are taken to follow the colour table.
  if (ReadBitmapFileHeader(file, 0, fh) && Le16(fh) == mf::kBitmapMagic) {
    header_pos = mf::kFileHeaderSize;
    off_bits = Le32(fh + 10);
  }

  // Even a core header needs the bytes of an info header behind it.
  uint8_t raw[40];
  if (!in.Seek(header_pos) || !in.ReadBytes(raw, mf::kInfoHeaderSize)) return std::nullopt;
  // A size of 40 or 12 shows the header is already readable; transforming it then would spoil it.
  if (transform == HeaderTransform::kOn && Le32(raw) != 40 && Le32(raw) != 12) {
    TransformPictureHeader(raw, 4);
    // The first 4 bytes are restored alone because they tell how long the header is: 4 + 36 = 40
    // or 4 + 8 = 12. After a core header the remaining raw bytes belong to the colour table and
    // stay as they are.
    TransformPictureHeader(raw + 4, Le32(raw) == 40 ? 36 : 8);
  }

  DibHeader h;
  int entry_size = 4;
  const uint32_t header_size = Le32(raw);
  if (header_size == 12) {
    // A core header is widened to the 40-byte form, so the packed block has one layout. Its colour
    // count follows from the depth, and its entries are 3 bytes each.
    h.size = 40;
    h.width = Le16(raw + 4);
    h.height = Le16(raw + 6);
    h.planes = Le16(raw + 8);
    h.bit_count = Le16(raw + 10);
    h.colors_used = static_cast<uint32_t>(DibNumColors(h));
    entry_size = 3;
  } else if (header_size == 40) {
    h = DibHeader::FromBytes(raw);
  } else {
    return std::nullopt;
  }
  if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN || !ValidBitCount(h.bit_count)) return std::nullopt;
  const int64_t height = static_cast<int64_t>(AbsHeight(h));
  if (h.width > kMaxSide || height > kMaxSide || h.width * height > kMaxPixels) return std::nullopt;
  // Run-length pictures: 8-bit (1) and 4-bit (2), bottom-up, with the size of
  // their runs given.
  const bool rle = h.compression == kRle8 || h.compression == kRle4;
  if (h.compression != 0 && !rle) return std::nullopt;
  // The zero test has to precede DibInfo, which would replace a missing run size with the size of
  // the plain rows.
  if (rle && (h.bit_count != (h.compression == kRle8 ? 8 : 4) || h.height < 0 || h.size_image == 0))
    return std::nullopt;
  h = DibInfo(h);

  const int colors = DibNumColors(h);
  if (colors > 256) return std::nullopt;
  std::span<const uint8_t> entries;
  // Goes back to the true end of the header, since 40 bytes were read even for one of 12.
  if (!in.Seek(header_pos + header_size) || !in.ReadSpan(static_cast<size_t>(colors) * entry_size, &entries))
    return std::nullopt;

  size_t pixel_pos = in.Position();
  // A stated offset overrides the end of the table, so a gap between the two is allowed.
  if (off_bits != 0) {
    if (off_bits > file.size()) return std::nullopt;
    pixel_pos = off_bits;
  }
  const uint64_t needed = DibNeededBytes(h);
  // Plain pictures may claim more bytes than their rows need but not fewer; for run-length ones
  // the two sizes are unrelated.
  if (needed > kMaxPixelBytes || h.size_image > kMaxPixelBytes || (!rle && h.size_image < needed))
    return std::nullopt;

  PackedDib dib;
  dib.bytes.assign(40 + static_cast<size_t>(colors) * 4, 0);
  h.ToBytes(dib.bytes.data());
  uint8_t* table = dib.bytes.data() + 40;
  for (int i = 0; i < colors; ++i) {
    const uint8_t* e = entries.data() + static_cast<size_t>(i) * entry_size;
    table[4 * i] = e[0];
    table[4 * i + 1] = e[1];
    table[4 * i + 2] = e[2];
    table[4 * i + 3] = entry_size == 4 ? e[3] : 0;
  }
  *pixel_pos_out = pixel_pos;
  return dib;
}

std::optional<PackedDib> ReadDibBytes(std::span<const uint8_t> file, HeaderTransform transform) {
  size_t pixel_pos = 0;
  std::optional<PackedDib> dib = ReadDibHeader(file, transform, &pixel_pos);
  if (!dib) return std::nullopt;
  DibHeader h = dib->Header();
  ByteReader in(file);
  std::span<const uint8_t> pixels;
  if (!in.Seek(pixel_pos) || !in.ReadSpan(h.size_image, &pixels)) return std::nullopt;
  if (h.compression == 0) {
    dib->bytes.insert(dib->bytes.end(), pixels.begin(), pixels.end());
    return dib;
  }
  // Run-length pictures are kept as the plain rows they stand for.
  std::vector<uint8_t> rows;
  if (!DecodeRle(h, pixels, &rows)) return std::nullopt;
  // The header is rewritten to match the expanded rows; with compression left set, DibToSurface
  // would refuse the block.
  h.compression = 0;
  h.size_image = static_cast<uint32_t>(rows.size());
  h.ToBytes(dib->bytes.data());
  dib->bytes.insert(dib->bytes.end(), rows.begin(), rows.end());
  return dib;
}

// Expands runs into padded rows in stored order, bottom row first. Rows start zeroed, so pixels
// the runs skip keep index 0. True only when the end-of-picture mark is reached; the caller must
// have limited the picture's size, as the rows are allocated from it.
bool DecodeRle(const DibHeader& h, std::span<const uint8_t> runs, std::vector<uint8_t>* rows) {
  const bool four = h.compression == kRle4;
  const uint64_t stride = DibRowBytes(h);
  const int64_t width = h.width, height = AbsHeight(h);
  rows->assign(static_cast<size_t>(stride * height), 0);
  auto put = [&](int64_t x, int64_t y, uint8_t index) {
    // Runs reaching past the picture are cut, never written outside it.
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    uint8_t& b = (*rows)[static_cast<size_t>(y * stride + (four ? x / 2 : x))];
    if (!four) b = index;
    else if (x % 2 == 0) b = static_cast<uint8_t>((b & 0x0F) | (index << 4));
    else b = static_cast<uint8_t>((b & 0xF0) | (index & 0x0F));
  };
  ByteReader in(runs);
  int64_t x = 0, y = 0;
  uint8_t count, value;
  while (in.ReadU8(&count) && in.ReadU8(&value)) {
    if (count > 0) {
      // In 4-bit pictures the two halves of value alternate: count 5 with 0x12 gives 1, 2, 1, 2,
      // 1.
      for (int k = 0; k < count; ++k, ++x) put(x, y, four ? ((k % 2 == 0) ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of picture
        return true;
      case 2: {  // move right and up
        uint8_t dx, dy;
        if (!in.ReadU8(&dx) || !in.ReadU8(&dy)) return false;
        // Both distances are unsigned, so the position never moves back. Adding to y moves up
        // because the rows are stored from the bottom.
        x += dx;
        y += dy;
        break;
      }
      default: {  // value pixels as they stand, padded to a 16-bit boundary
        // Five 4-bit pixels take 3 bytes and one of padding; three take 2 bytes and none.
        const size_t bytes = four ? (value + 1u) / 2 : value;
        std::span<const uint8_t> literal;
        if (!in.ReadSpan(bytes, &literal)) return false;
        for (int k = 0; k < value; ++k, ++x) {
          const uint8_t byte = literal[four ? k / 2 : k];
          put(x, y, four ? ((k % 2 == 0) ? byte >> 4 : byte & 0x0F) : byte);
        }
        if (!in.Skip(bytes & 1)) return false;
        break;
      }
    }
    // y equal to height is accepted, since the last row may have its own end-of-line mark before
    // the end of the picture.
    if (y > height) break;
  }
  // Runs that stop without their end mark were not read whole.
  return false;
}

// Gives the picture's own colours or, for a 24-bit picture without a table, a fixed set of 256.
// Other pictures without a table give nothing.
std::optional<std::vector<platform::ColorRef>> CreateDibPalette(const PackedDib& dib) {
  if (dib.bytes.size() < 40) return std::nullopt;
  const DibHeader h = dib.Header();
  if (h.size != 40) return std::nullopt;
  const int colors = DibNumColors(h);
  std::vector<platform::ColorRef> pal;
  if (colors > 0 && colors <= 256) {
    const uint8_t* ct = dib.ColorTable();
    for (int i = 0; i < colors; ++i) pal.push_back(platform::Rgb(ct[4 * i + 2], ct[4 * i + 1], ct[4 * i]));
    return pal;
  }
  if (colors == 0 && h.bit_count == 24) {
    // Red takes the low three bits of the index, green the next three, blue the top two: 10 gives
    // (64, 32, 0) and 255 gives (224, 224, 192).
    for (int i = 0; i < 256; ++i) pal.push_back(platform::Rgb((i % 8) * 32, ((i / 8) % 8) * 32, (i / 64) * 64));
    return pal;
  }
  return std::nullopt;
}

std::unique_ptr<platform::Surface> DibToBitmap(const PackedDib& dib, const std::vector<platform::ColorRef>*) {
  return DibToSurface(dib, platform::PixelFormat::Rgb565());
}

std::unique_ptr<platform::Surface> DibToDibSection(const PackedDib& dib) {
  return DibToSurface(dib, platform::PixelFormat::Rgb888(32));
}

}  // namespace readers

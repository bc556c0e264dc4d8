/*
 * Writes a surface to disk as PNG or 24-bit BMP and reads PNG pixels back as packed red, green,
 * blue rows. Saving builds the whole file in memory through the byte helpers, so the output path
 * is opened only once encoding has succeeded. Reading walks the chunks in file order, joins the
 * compressed data, unpacks it in one go and then undoes the row filters from top to bottom, since
 * a row may depend on the one above. Failed reads pass through Fail, which stores the reason for
 * the caller.
 */
#include "platform/image_file.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {
namespace {

// Narrowing to uint8_t keeps the low eight bits of each shift, so 0x01020304 becomes the bytes 1,
// 2, 3, 4.
void Put32BE(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(x >> 24); v.push_back(x >> 16); v.push_back(x >> 8); v.push_back(x);
}

void PutLE(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back((x >> (8 * i)) & 0xFF);
}

// The length field counts the data alone, while the CRC covers the four type letters and the data;
// that is why the two are joined in body first.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32BE(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32BE(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

uint32_t Get32BE(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Picks whichever neighbour lies nearest to a + b - c. Ties prefer a, then b, and PNG requires
// that order. With a=10, b=20, c=15 the estimate is 15, the distances are 5, 5 and 0, and c is
// returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

bool Fail(std::string* error, const std::string& why) {
  *error = why;
  return false;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace

bool SaveSurfaceImage(const Surface& s, const std::string& path) {
  const int w = s.Width(), h = s.Height();
  // Only the all-lower and all-upper endings count, so a name ending in ".Png" is written as BMP.
  const bool png = path.size() >= 4 && (path.compare(path.size() - 4, 4, ".png") == 0 ||
                                        path.compare(path.size() - 4, 4, ".PNG") == 0);
  // A format without rgb holds palette indices; the mask keeps the index within 0 to 255.
  auto rgb = [&](int x, int y) {
    return s.Format().rgb ? ColorFromPixel(s.Format(), s.GetPixel(x, y))
                          : s.Palette()[s.GetPixel(x, y) & 0xFF];
  };
  std::vector<uint8_t> out;
  if (png) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h) * (w * 3 + 1));
    for (int y = 0; y < h; ++y) {
      // Each PNG row starts with its filter number; 0 stores the pixels as they are.
      raw.push_back(0);
      for (int x = 0; x < w; ++x) {
        ColorRef c = rgb(x, y);
        raw.push_back(RedOf(c)); raw.push_back(GreenOf(c)); raw.push_back(BlueOf(c));
      }
    }
    // compressBound gives the worst case, so the buffer cannot be too small. compress2 then
    // replaces zlen with the real size, and the resize below cuts the rest off.
    uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(zlen);
    if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
    z.resize(zlen);
    const uint8_t sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(sig, sig + 8);
    std::vector<uint8_t> ihdr;
    Put32BE(ihdr, w); Put32BE(ihdr, h);
    // Eight bits per channel, colour type 2 (RGB), then the default compression and filter methods
    // and no interlacing: the layout ReadPngImage accepts.
    ihdr.push_back(8); ihdr.push_back(2); ihdr.push_back(0); ihdr.push_back(0); ihdr.push_back(0);
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return WriteFile(path, out);
  }
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes, and (15 + 3) &
  // ~3 gives 16.
  const int row = (w * 3 + 3) & ~3;
  const uint32_t image = static_cast<uint32_t>(row) * h;
  out.push_back('B'); out.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
  // pixels.
  PutLE(out, 54 + image, 4); PutLE(out, 0, 4); PutLE(out, 54, 4);
  PutLE(out, 40, 4); PutLE(out, w, 4); PutLE(out, h, 4); PutLE(out, 1, 2); PutLE(out, 24, 2);
  PutLE(out, 0, 4); PutLE(out, image, 4); PutLE(out, 2835, 4); PutLE(out, 2835, 4); PutLE(out, 0, 4); PutLE(out, 0, 4);
  // A positive height in the header means bottom-up rows, so the last row goes first.
  for (int y = h - 1; y >= 0; --y) {
    size_t start = out.size();
    for (int x = 0; x < w; ++x) {
      ColorRef c = rgb(x, y);
      out.push_back(BlueOf(c)); out.push_back(GreenOf(c)); out.push_back(RedOf(c));
    }
    while (out.size() - start < static_cast<size_t>(row)) out.push_back(0);
  }
  return WriteFile(path, out);
}

bool ReadPngImage(const std::string& path, int* width_out, int* height_out, std::vector<uint8_t>* rgb,
                  std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return Fail(error, "cannot open it");
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return Fail(error, "not a PNG");
  uint32_t width = 0, height = 0;
  int channels = 0;
  std::vector<uint8_t> z;
  bool ended = false;
  for (size_t at = 8; !ended;) {
    // A chunk takes at least 12 bytes: length, type and CRC. The checks keep at from passing the
    // file size, so the subtraction cannot wrap, and a file without IEND ends here.
    if (file.size() - at < 12) return Fail(error, "a chunk runs past the end");
    const uint32_t length = Get32BE(&file[at]);
    if (length > file.size() - at - 12) return Fail(error, "a chunk runs past the end");
    const uint8_t* type = &file[at + 4];
    const uint8_t* data = type + 4;
    if (crc32(0, type, length + 4) != Get32BE(data + length)) return Fail(error, "a chunk's CRC is wrong");
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13) return Fail(error, "a bad header");
      width = Get32BE(data);
      height = Get32BE(data + 4);
      const int depth = data[8], colour = data[9], interlace = data[12];
      if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0)
        return Fail(error, "not 8-bit RGB or RGBA without interlacing");
      // The limit also bounds memory: at most (4096 * 4 + 1) * 4096 = 67,112,960 bytes of unpacked
      // rows.
      if (width == 0 || height == 0 || width > 4096 || height > 4096) return Fail(error, "a bad size");
      channels = colour == 2 ? 3 : 4;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // One zlib stream may be split over several IDAT chunks at any byte, so it is joined before
      // unpacking.
      z.insert(z.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    at += 12 + length;
  }
  if (!channels) return Fail(error, "no header");
  const size_t stride = static_cast<size_t>(width) * channels;
  std::vector<uint8_t> raw((stride + 1) * height);
  uLongf raw_size = static_cast<uLongf>(raw.size());
  // Too much data makes uncompress fail; too little shows as a smaller raw_size.
  if (uncompress(raw.data(), &raw_size, z.data(), static_cast<uLong>(z.size())) != Z_OK || raw_size != raw.size())
    return Fail(error, "its pixels do not unpack to its size");
  // The row above the first counts as zeros.
  std::vector<uint8_t> prev(stride, 0), row(stride);
  rgb->clear();
  rgb->reserve(static_cast<size_t>(width) * height * 3);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    for (size_t i = 0; i < stride; ++i) {
      // The same channel of the pixel to the left, above, and above left; outside the image they
      // are 0.
      const int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
      const int b = prev[i];
      const int c = i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
      int p;
      switch (filter) {
        case 0: p = 0; break;
        case 1: p = a; break;
        case 2: p = b; break;
        case 3: p = (a + b) / 2; break;
        case 4: p = Paeth(a, b, c); break;
        default: return Fail(error, "an unknown row filter");
      }
      // Filter sums wrap modulo 256: 200 + 100 is stored as 44.
      row[i] = static_cast<uint8_t>(in[i] + p);
    }
    // Three bytes are taken per pixel whatever channels is, which drops the alpha of RGBA.
    for (uint32_t x = 0; x < width; ++x) rgb->insert(rgb->end(), &row[x * channels], &row[x * channels] + 3);
    prev.swap(row);
  }
  *width_out = static_cast<int>(width);
  *height_out = static_cast<int>(height);
  return true;
}

}  // namespace platform

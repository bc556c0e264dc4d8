#include "platform/image_file.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace platform {
namespace {

void Put32BE(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(x >> 24); v.push_back(x >> 16); v.push_back(x >> 8); v.push_back(x);
}

void PutLE(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back((x >> (8 * i)) & 0xFF);
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32BE(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32BE(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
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
  const bool png = path.size() >= 4 && (path.compare(path.size() - 4, 4, ".png") == 0 ||
                                        path.compare(path.size() - 4, 4, ".PNG") == 0);
  auto rgb = [&](int x, int y) {
    return s.Format().rgb ? ColorFromPixel(s.Format(), s.GetPixel(x, y))
                          : s.Palette()[s.GetPixel(x, y) & 0xFF];
  };
  std::vector<uint8_t> out;
  if (png) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h) * (w * 3 + 1));
    for (int y = 0; y < h; ++y) {
      raw.push_back(0);
      for (int x = 0; x < w; ++x) {
        ColorRef c = rgb(x, y);
        raw.push_back(RedOf(c)); raw.push_back(GreenOf(c)); raw.push_back(BlueOf(c));
      }
    }
    uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(zlen);
    if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return false;
    z.resize(zlen);
    const uint8_t sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.assign(sig, sig + 8);
    std::vector<uint8_t> ihdr;
    Put32BE(ihdr, w); Put32BE(ihdr, h);
    ihdr.push_back(8); ihdr.push_back(2); ihdr.push_back(0); ihdr.push_back(0); ihdr.push_back(0);
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return WriteFile(path, out);
  }
  const int row = (w * 3 + 3) & ~3;
  const uint32_t image = static_cast<uint32_t>(row) * h;
  out.push_back('B'); out.push_back('M');
  PutLE(out, 54 + image, 4); PutLE(out, 0, 4); PutLE(out, 54, 4);
  PutLE(out, 40, 4); PutLE(out, w, 4); PutLE(out, h, 4); PutLE(out, 1, 2); PutLE(out, 24, 2);
  PutLE(out, 0, 4); PutLE(out, image, 4); PutLE(out, 2835, 4); PutLE(out, 2835, 4); PutLE(out, 0, 4); PutLE(out, 0, 4);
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

}  // namespace platform

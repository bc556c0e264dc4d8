/*
 * Builds an icon file in memory in two passes. EncodeIco first turns each image into a finished
 * block with EncodeImage, so that the block sizes are known, then writes the directory and appends
 * the blocks behind it in the same order. Put16 and Put32 store the lowest byte first and
 * overwrite bytes that must already exist, so buffers are sized and zeroed before their fields are
 * filled in.
 */
#include "launcher/ico_writer.h"

#include <map>
#include <stdexcept>

namespace mkmedia {
namespace {

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = v & 0xFF;
  out[at + 1] = (v >> 8) & 0xFF;
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF;
}

// Rows are padded to whole 32-bit words: a mask row of 16 pixels takes (16 + 31) / 32 * 4 = 4
// bytes, one of 33 pixels takes 8.
uint32_t RowBytes(int bits, int width) { return (static_cast<uint32_t>(bits) * width + 31) / 32 * 4; }

// The image as stored: info header (height doubled for the mask), colour
// table, colour rows and mask rows, both bottom-up.
std::vector<uint8_t> EncodeImage(const IconImage& image) {
  const Canvas& c = *image.canvas;
  const int w = c.Width(), h = c.Height();
  if (w < 1 || h < 1 || w > 256 || h > 256) throw std::invalid_argument("icon image size");
  if (image.bits != 8 && image.bits != 32) throw std::invalid_argument("icon image depth");
  std::vector<Rgb> palette;
  std::map<Rgb, int> index;
  if (image.bits == 8) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // A transparent pixel is entered as black, because a set mask bit leaves the screen
        // unchanged only where the colour is zero. Black pixels of the picture share that entry.
        const Rgb p = c.At(x, y) == image.transparent ? 0 : c.At(x, y);
        // emplace inserts a colour at its first sight only, so each index is that colour's place
        // in the palette.
        if (index.emplace(p, static_cast<int>(palette.size())).second) palette.push_back(p);
      }
    if (palette.size() > 256) throw std::invalid_argument("icon image colours");
  }
  const int colors = image.bits == 8 ? 256 : 0;
  const uint32_t stride = RowBytes(image.bits, w), mask_stride = RowBytes(1, w);
  const size_t pixels = 40 + static_cast<size_t>(colors) * 4;
  const size_t mask = pixels + static_cast<size_t>(stride) * h;
  std::vector<uint8_t> out(mask + static_cast<size_t>(mask_stride) * h, 0);
  Put32(out, 0, 40);
  Put32(out, 4, static_cast<uint32_t>(w));
  Put32(out, 8, static_cast<uint32_t>(2 * h));
  Put16(out, 12, 1);
  Put16(out, 14, static_cast<uint32_t>(image.bits));
  // Colour and mask rows together, without header and table: 32 x 32 at 32 bits gives 4096 + 128 =
  // 4224.
  Put32(out, 20, static_cast<uint32_t>(out.size() - 40 - colors * 4));
  for (size_t i = 0; i < palette.size(); ++i) {
    out[40 + 4 * i] = palette[i] & 0xFF;
    out[40 + 4 * i + 1] = (palette[i] >> 8) & 0xFF;
    out[40 + 4 * i + 2] = (palette[i] >> 16) & 0xFF;
  }
  for (int y = 0; y < h; ++y) {
    uint8_t* row = out.data() + pixels + static_cast<size_t>(h - 1 - y) * stride;
    uint8_t* mrow = out.data() + mask + static_cast<size_t>(h - 1 - y) * mask_stride;
    for (int x = 0; x < w; ++x) {
      const Rgb p = c.At(x, y);
      const bool clear = p == image.transparent;
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
      if (clear) mrow[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      if (image.bits == 8) {
        row[x] = static_cast<uint8_t>(index[clear ? 0 : p]);
      } else {
        row[4 * x] = clear ? 0 : p & 0xFF;
        row[4 * x + 1] = clear ? 0 : (p >> 8) & 0xFF;
        row[4 * x + 2] = clear ? 0 : (p >> 16) & 0xFF;
        row[4 * x + 3] = clear ? 0 : 0xFF;
      }
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeIco(const std::vector<IconImage>& images) {
  std::vector<std::vector<uint8_t>> data;
  for (const IconImage& i : images) data.push_back(EncodeImage(i));
  std::vector<uint8_t> out(6 + 16 * images.size(), 0);
  Put16(out, 2, 1);
  Put16(out, 4, static_cast<uint32_t>(images.size()));
  for (size_t i = 0; i < images.size(); ++i) {
    const size_t e = 6 + 16 * i;
    const int w = images[i].canvas->Width(), h = images[i].canvas->Height();
    // A side of 256 does not fit in the byte; the format stores it as 0.
    out[e] = static_cast<uint8_t>(w == 256 ? 0 : w);
    out[e + 1] = static_cast<uint8_t>(h == 256 ? 0 : h);
    Put16(out, e + 4, 1);
    Put16(out, e + 6, static_cast<uint32_t>(images[i].bits));
    Put32(out, e + 8, static_cast<uint32_t>(data[i].size()));
    // The block starts at the current end of the file, so this must come before the insert. With
    // two images the first lies at 6 + 2 * 16 = 38.
    Put32(out, e + 12, static_cast<uint32_t>(out.size()));
    out.insert(out.end(), data[i].begin(), data[i].end());
  }
  return out;
}

}  // namespace mkmedia

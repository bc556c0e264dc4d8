/*
 * Keeps pixels in one buffer of padded rows and converts between colours and pixel values through
 * a format's channel masks. Writes through Lock and SetPixel call Changed, which drops the cached
 * key runs and moves the generation on; RunsForKeyedBlit builds those runs again when they are
 * wanted. The last functions hold a process-wide choice of pixel loops, which the processor can
 * narrow.
 */
#include "platform/surface.h"

#include <cstring>

#include "platform/pixel_lanes.h"

namespace platform {

namespace {

int LowBit(uint32_t mask) { return mask ? __builtin_ctz(mask) : 0; }
int BitCount(uint32_t mask) { return __builtin_popcount(mask); }

// Drops the low bits and shifts the rest into place: 255 with mask 0xF800 gives 255 >> 3 = 31,
// then 31 << 11 = 0xF800. A mask must be one unbroken run of at most 8 bits.
uint32_t ScaleChannel(int value8, uint32_t mask) {
  if (!mask) return 0;
  int bits = BitCount(mask);
  return (static_cast<uint32_t>(value8) >> (8 - bits)) << LowBit(mask);
}

int WidenChannel(uint32_t pixel, uint32_t mask) {
  if (!mask) return 0;
  int bits = BitCount(mask);
  uint32_t v = (pixel & mask) >> LowBit(mask);
  // Replicate the top bits so that the full value maps to 255.
  uint32_t wide = v << (8 - bits);
  // Five bits holding 16 start as 128, and 128 >> 5 = 4 fills the gap to give 132. Narrow channels
  // take several rounds.
  for (int have = bits; have < 8; have += bits) wide |= wide >> bits;
  return static_cast<int>(wide & 0xFF);
}

// At 4 bytes a pixel this bounds the pitch to 65536 and the buffer to 1 GiB, and lets the columns
// and lengths in KeyRuns fit 16 bits.
constexpr int kMaxSide = 16384;

}  // namespace

uint32_t PixelFromColor(const PixelFormat& f, ColorRef c) {
  if (!f.rgb) return 0;
  return ScaleChannel(RedOf(c), f.red) | ScaleChannel(GreenOf(c), f.green) | ScaleChannel(BlueOf(c), f.blue);
}

// Not an exact inverse of PixelFromColor: green 128 is stored in RGB565 as 32 and comes back as
// 130.
ColorRef ColorFromPixel(const PixelFormat& f, uint32_t p) {
  if (!f.rgb) return 0;
  return Rgb(WidenChannel(p, f.red), WidenChannel(p, f.green), WidenChannel(p, f.blue));
}

std::unique_ptr<Surface> Surface::Create(int width, int height, PixelFormat format) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (format.bits != 8 && format.bits != 16 && format.bits != 24 && format.bits != 32) return nullptr;
  return std::unique_ptr<Surface>(new Surface(width, height, format));
}

// pixels_ is sized from pitch_, so pitch_ must stay declared before it in the class.
Surface::Surface(int width, int height, PixelFormat format)
    : width_(width),
      height_(height),
      // Rows padded to 4 bytes like the original's surfaces.
      pitch_(((width * format.BytesPerPixel()) + 3) & ~3),
      format_(format),
      pixels_(static_cast<size_t>(pitch_) * height, 0) {
  if (!format.rgb) palette_.assign(256, 0);
}

// Row is the non-const form here and calls Changed again, so the generation moves by more than one
// per lock; compare it only for equality.
uint8_t* Surface::Lock(const Rect& r) {
  if (r.Empty() || r.left < 0 || r.top < 0 || r.right > width_ || r.bottom > height_) return nullptr;
  Changed();
  ++locks_;
  return Row(r.top) + static_cast<size_t>(r.left) * format_.BytesPerPixel();
}

void Surface::Unlock() {
  if (locks_ > 0) --locks_;
}

// memcpy reads the wider pixels without asking for an aligned address. The const Row leaves the
// key runs in place.
uint32_t Surface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = Row(y) + static_cast<size_t>(x) * format_.BytesPerPixel();
  switch (format_.bits) {
    case 8: return p[0];
    case 16: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    case 24: return p[0] | (p[1] << 8) | (p[2] << 16);
    default: { uint32_t v; std::memcpy(&v, p, 4); return v; }
  }
}

void Surface::SetPixel(int x, int y, uint32_t value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Changed();
  uint8_t* p = Row(y) + static_cast<size_t>(x) * format_.BytesPerPixel();
  switch (format_.bits) {
    case 8: p[0] = static_cast<uint8_t>(value); break;
    case 16: { uint16_t v = static_cast<uint16_t>(value); std::memcpy(p, &v, 2); break; }
    case 24: p[0] = value & 0xFF; p[1] = (value >> 8) & 0xFF; p[2] = (value >> 16) & 0xFF; break;
    default: std::memcpy(p, &value, 4); break;
  }
}

const KeyRuns* Surface::RunsForKeyedBlit() const {
  if (!color_key_ || format_.bits != 16 || locks_ > 0) return nullptr;
  if (runs_) return runs_.get();
  // The first keyed blit goes pixel by pixel: a picture shown once is not
  // worth encoding.
  if (++keyed_blits_ < 2) return nullptr;
  auto runs = std::make_unique<KeyRuns>();
  const uint16_t key = static_cast<uint16_t>(*color_key_);
  runs->key = key;
  runs->row_start.reserve(static_cast<size_t>(height_) + 1);
  // With key K, a row K A A K B gives the spans {1,2} and {4,1}. Row y owns the spans from
  // row_start[y] up to row_start[y + 1], so a wholly transparent row has two equal indices, and
  // the extra entry after the loop closes the last row.
  for (int y = 0; y < height_; ++y) {
    runs->row_start.push_back(static_cast<uint32_t>(runs->spans.size()));
    const uint16_t* p = Row16(y);
    int x = 0;
    while (x < width_) {
      while (x < width_ && p[x] == key) ++x;
      const int start = x;
      while (x < width_ && p[x] != key) ++x;
      if (x > start) runs->spans.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(x - start)});
    }
  }
  runs->row_start.push_back(static_cast<uint32_t>(runs->spans.size()));
  runs_ = std::move(runs);
  return runs_.get();
}

namespace {
PixelLoops g_pixel_loops = PixelLoops::kWidest;

bool HasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}
}  // namespace

void SetPixelLoops(PixelLoops loops) { g_pixel_loops = loops; }
PixelLoops CurrentPixelLoops() { return g_pixel_loops; }
// Asking for the widest loops is not enough: the processor must have AVX2 too.
bool WidePixelLoops() { return g_pixel_loops == PixelLoops::kWidest && HasAvx2(); }

}  // namespace platform

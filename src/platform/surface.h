#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace platform {

// Layout of one pixel. The game draws in RGB565; the other layouts exist so
// that channel arithmetic can be checked against wider formats.
struct PixelFormat {
  int bits = 16;
  bool rgb = true;  // false for palette indices
  uint32_t red = 0xF800, green = 0x07E0, blue = 0x001F;

  int BytesPerPixel() const { return (bits + 7) / 8; }
  uint32_t RgbMask() const { return red | green | blue; }
  bool operator==(const PixelFormat&) const = default;

  static PixelFormat Rgb565() { return {}; }
  static PixelFormat Rgb888(int bits) { return {bits, true, 0xFF0000, 0x00FF00, 0x0000FF}; }
  static PixelFormat Indexed8() { return {8, false, 0, 0, 0}; }
};

// A 0x00BBGGRR colour as the game's drawing code names colours.
using ColorRef = uint32_t;
constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return c & 0xFF; }
constexpr int GreenOf(ColorRef c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(ColorRef c) { return (c >> 16) & 0xFF; }

// Pixel value of a colour in a format: each channel keeps its top bits.
uint32_t PixelFromColor(const PixelFormat& format, ColorRef color);
// The colour a pixel value stands for, channels widened by bit replication.
ColorRef ColorFromPixel(const PixelFormat& format, uint32_t pixel);

// The opaque spans of a keyed 16-bit surface, row by row, so that keyed
// blits copy runs and skip the see-through parts without reading them.
struct KeyRuns {
  struct Span {
    uint16_t x, n;  // first column and length
  };
  uint32_t key = 0;
  std::vector<uint32_t> row_start;  // Height() + 1 indices into spans
  std::vector<Span> spans;
};

// A pixel buffer in plain memory. New surfaces are cleared to 0 (black).
//
// The non-const accessors of the pixels count as writes: they drop the run
// encoding of a keyed surface, which is built again after two more keyed
// blits. Pixels written through a pointer kept across a keyed blit must be
// announced with Changed().
class Surface {
 public:
  // Null when the size is not positive or too large to allocate.
  static std::unique_ptr<Surface> Create(int width, int height, PixelFormat format = PixelFormat::Rgb565());

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return pitch_; }
  const PixelFormat& Format() const { return format_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  uint8_t* Bits() {
    Changed();
    return pixels_.data();
  }
  const uint8_t* Bits() const { return pixels_.data(); }
  uint8_t* Row(int y) {
    Changed();
    return pixels_.data() + static_cast<size_t>(y) * pitch_;
  }
  const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * pitch_; }
  uint16_t* Row16(int y) { return reinterpret_cast<uint16_t*>(Row(y)); }
  const uint16_t* Row16(int y) const { return reinterpret_cast<const uint16_t*>(Row(y)); }

  // Pointer to the top-left pixel of r, or null when r is empty or reaches
  // outside the surface. Every lock must be matched by Unlock.
  uint8_t* Lock(const Rect& r);
  void Unlock();
  bool Locked() const { return locks_ > 0; }

  uint32_t GetPixel(int x, int y) const;  // 0 outside
  void SetPixel(int x, int y, uint32_t value);  // ignored outside

  // Source colour key: pixels of exactly this value are skipped by keyed blits.
  void SetColorKey(uint32_t value) {
    if (color_key_ != value) Changed();
    color_key_ = value;
  }
  void ClearColorKey() {
    Changed();
    color_key_.reset();
  }
  std::optional<uint32_t> ColorKey() const { return color_key_; }

  // The pixels were written: any run encoding is stale.
  void Changed() {
    if (runs_) runs_.reset();
    keyed_blits_ = 0;
    ++generation_;
  }
  // Counts writes (as Changed sees them), so a copy elsewhere knows it is stale.
  uint64_t Generation() const { return generation_; }
  // The run encoding for a keyed blit of this surface, or null while it is
  // not worth one: a surface blitted once, not keyed, not 16-bit or locked.
  const KeyRuns* RunsForKeyedBlit() const;

  // Palette for 8-bit surfaces (256 colours); unused by the RGB formats.
  std::vector<ColorRef>& Palette() { return palette_; }
  const std::vector<ColorRef>& Palette() const { return palette_; }

 private:
  Surface(int width, int height, PixelFormat format);

  int width_, height_, pitch_;
  PixelFormat format_;
  std::vector<uint8_t> pixels_;
  std::optional<uint32_t> color_key_;
  std::vector<ColorRef> palette_;
  int locks_ = 0;
  mutable std::unique_ptr<KeyRuns> runs_;
  mutable int keyed_blits_ = 0;
  uint64_t generation_ = 0;
};

enum BlitFlags : unsigned {
  kBlitNone = 0,
  kBlitColorKey = 1,      // skip source pixels equal to the source's colour key
  kBlitMirrorLR = 2,      // mirror the source rectangle left to right
};

// Copies src_rect of src to dst at (x, y). Both rectangles are clipped to
// their surfaces; the formats must be equal. Returns false when nothing could
// be copied because the arguments are invalid.
bool Blit(Surface& dst, int x, int y, const Surface& src, const Rect& src_rect, unsigned flags = kBlitNone);

// Copies src_rect scaled to dst_rect (nearest pixel), clipped to dst.
bool StretchBlit(Surface& dst, const Rect& dst_rect, const Surface& src, const Rect& src_rect,
                 unsigned flags = kBlitNone);

// Fills r, clipped to the surface, with a pixel value.
void Fill(Surface& dst, const Rect& r, uint32_t value);

}  // namespace platform

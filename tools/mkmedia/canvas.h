#pragma once

// A small RGB drawing surface for the placeholder pictures.

#include <cstdint>
#include <string_view>
#include <vector>

namespace mkmedia {

// 0xRRGGBB.
using Rgb = uint32_t;
constexpr Rgb MakeRgb(int r, int g, int b) {
  return static_cast<Rgb>(((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF));
}
inline constexpr Rgb kKeyBlue = 0x0000FF;  // dialog pictures' transparent colour
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;

// Mixes a toward b by t/256.
Rgb Mix(Rgb a, Rgb b, int t);
// A colour of the hue wheel (0..359) at a saturation and value 0..255.
Rgb Hsv(int hue, int sat, int val);
// A stable pseudo-random number from a seed, for varied but repeatable art.
uint32_t Hash(uint32_t seed);

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = kBlack);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, Rgb c);  // ignored outside

  void FillRect(int x, int y, int w, int h, Rgb c);
  void Frame(int x, int y, int w, int h, Rgb c, int thickness = 1);
  // Raised (light top-left, dark bottom-right) or sunken bevel edges.
  void Bevel(int x, int y, int w, int h, Rgb light, Rgb dark, int thickness = 1);
  void VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom, int bands = 0);
  void FillEllipse(int cx, int cy, int rx, int ry, Rgb c);
  void Ellipse(int cx, int cy, int rx, int ry, Rgb c);
  void Line(int x0, int y0, int x1, int y1, Rgb c);
  void FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2, Rgb c);

  // Text in the 5 x 7 font, scale pixels a dot, 6 x scale per character.
  void Text(int x, int y, std::string_view text, Rgb c, int scale = 1);
  // Text with a one-dot dark shadow, centred on cx.
  void TextCentered(int cx, int y, std::string_view text, Rgb c, int scale = 1, Rgb shadow = kBlack);
  static int TextWidth(std::string_view text, int scale = 1);

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

}  // namespace mkmedia

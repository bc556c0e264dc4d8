#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace platform {

// Text layout flags, as the game's drawing calls combine them.
enum TextFlags : unsigned {
  kTextLeft = 0x0,
  kTextCenter = 0x1,
  kTextRight = 0x2,
  kTextVCenter = 0x4,   // only with kTextSingleLine
  kTextBottom = 0x8,    // only with kTextSingleLine
  kTextWordBreak = 0x10,
  kTextSingleLine = 0x20,
  kTextNoClip = 0x100,
  kTextCalcRect = 0x400,
};

struct FontMetrics {
  int ascent = 0, descent = 0;
  int Height() const { return ascent + descent; }
};

// A face at one size. Heights follow the game's convention: a negative height
// is the character (em) height in pixels, a positive one the whole cell.
// Glyphs are rendered without antialiasing, so colour-keyed pictures get no
// fringe pixels.
class Font {
 public:
  // face is a name in the program's code page ("굴림", "바탕", a Japanese
  // face for the launcher); it is mapped to an installed face that has the
  // script's glyphs. Null when no usable face is installed.
  static std::unique_ptr<Font> Create(std::string_view face, int height, bool bold = false,
                                      Codepage cp = CurrentCodepage());
  ~Font();

  const FontMetrics& Metrics() const;
  Codepage TextCodepage() const;
  // File of the face in use, for diagnostics.
  const std::string& FacePath() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

enum class BackgroundMode { kTransparent, kOpaque };

// Drawing over a surface: fills, pixels, lines and text in colours given as
// ColorRefs and converted to the surface's format.
class DrawContext {
 public:
  explicit DrawContext(Surface& surface);

  Surface& Target() { return surface_; }

  void SetFont(Font* font) { font_ = font; }
  Font* GetFont() const { return font_; }
  ColorRef SetTextColor(ColorRef c);
  ColorRef TextColor() const { return text_color_; }
  void SetBackgroundMode(BackgroundMode m) { bk_mode_ = m; }
  void SetBackgroundColor(ColorRef c) { bk_color_ = c; }
  void SetPenColor(ColorRef c) { pen_color_ = c; }

  void FillRect(const Rect& r, ColorRef c);
  void FrameRect(const Rect& r, ColorRef c);
  void SetPixel(int x, int y, ColorRef c);
  ColorRef GetPixel(int x, int y) const;
  // Lines leave out their end point.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);

  // Draws text (length < 0: up to the terminating zero) in rect. Returns the
  // height of the text; with kTextVCenter or kTextBottom the offset from the
  // rect's top to the bottom of the drawn text. kTextCalcRect draws nothing
  // and sets rect's right and bottom to the text's extent.
  int DrawText(std::string_view text, Rect* rect, unsigned flags);
  // Draws one line with its top-left at (x, y), unclipped but for the surface.
  void TextOut(int x, int y, std::string_view text);
  Size TextExtent(std::string_view text) const;

 private:
  void DrawLine(const std::u32string& line, int x, int y, const Rect* clip);
  int LineWidth(const std::u32string& line) const;

  Surface& surface_;
  Font* font_ = nullptr;
  ColorRef text_color_ = 0;
  ColorRef bk_color_ = Rgb(255, 255, 255);
  ColorRef pen_color_ = 0;
  BackgroundMode bk_mode_ = BackgroundMode::kOpaque;
  Point pos_;
};

}  // namespace platform

/*
 * Draws text by rendering it white on black into an off-screen mask, then copying the lit mask
 * pixels to the canvas one by one in the wanted colours. Measuring and drawing share one font
 * cache keyed by height. Without a font, or with empty text, both return 0 and the canvas stays
 * untouched.
 */
#include "mkmedia/map/map_text.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/surface.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mkmedia {
namespace {

// The cache keeps ownership, so callers must not delete the pointer. A height that failed stays
// null and is tried again on the next call, but the message is printed once for all heights.
platform::Font* FontOf(int height) {
  static std::map<int, std::unique_ptr<platform::Font>> fonts;
  static bool warned = false;
  auto& f = fonts[height];
  if (!f) f = platform::Font::Create(Cp949("굴림"), -height, false, platform::Codepage::kCp949);
  if (!f && !warned) {
    warned = true;
    std::fprintf(stderr, "mkmedia: no Hangul face installed; map names are left out\n");
  }
  return f.get();
}

}  // namespace

std::string Cp949(std::string_view utf8) { return platform::FromUtf8(utf8, platform::Codepage::kCp949); }

int HangulWidth(std::string_view text, int height) {
  platform::Font* font = FontOf(height);
  if (!font || text.empty()) return 0;
  auto probe = platform::Surface::Create(1, 1, platform::PixelFormat::Rgb888(32));
  platform::DrawContext dc(*probe);
  dc.SetFont(font);
  return dc.TextExtent(text).cx;
}

int DrawHangul(Canvas& c, int x, int y, std::string_view text, int height, Rgb colour, Rgb outline) {
  platform::Font* font = FontOf(height);
  if (!font || text.empty()) return 0;
  const int w = HangulWidth(text, height), h = font->Metrics().Height();
  // Glyphs come out unsmoothed: every lit pixel of the mask is text.
  auto mask = platform::Surface::Create(w + 2, h + 2, platform::PixelFormat::Rgb888(32));
  platform::DrawContext dc(*mask);
  dc.FillRect(mask->Bounds(), platform::Rgb(0, 0, 0));
  dc.SetFont(font);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  // The mask has a spare pixel on each side, so mask pixel (1, 1) lands on canvas (x, y); hence
  // the x - 1 + i below.
  dc.TextOut(1, 1, text);
  auto lit = [&](int i, int j) {
    return i >= 0 && j >= 0 && i < mask->Width() && j < mask->Height() && mask->GetPixel(i, j) != 0;
  };
  if (outline != colour)
    for (int j = -1; j <= mask->Height(); ++j)
      for (int i = -1; i <= mask->Width(); ++i) {
        // An unlit pixel gets the outline if one of its eight neighbours is lit. The loops run one
        // pixel past the mask, so strokes touching its edge are outlined too.
        if (lit(i, j)) continue;
        bool near = false;
        for (int dj = -1; dj <= 1 && !near; ++dj)
          for (int di = -1; di <= 1 && !near; ++di) near = lit(i + di, j + dj);
        if (near) c.Set(x - 1 + i, y - 1 + j, outline);
      }
  for (int j = 0; j < mask->Height(); ++j)
    for (int i = 0; i < mask->Width(); ++i)
      if (lit(i, j)) c.Set(x - 1 + i, y - 1 + j, colour);
  return w;
}

int DrawHangulCentred(Canvas& c, int cx, int y, std::string_view text, int height, Rgb colour, Rgb outline) {
  return DrawHangul(c, cx - HangulWidth(text, height) / 2, y, text, height, colour, outline);
}

}  // namespace mkmedia

#pragma once

// Hangul text on the generator's canvases, through the platform's fonts.

#include <string>
#include <string_view>

#include "mkmedia/canvas.h"

namespace mkmedia {

// Draws CP949 text in the game's "굴림" face at a pixel height, its top-left
// at (x, y), with a one-pixel outline when outline differs from colour.
// Returns the width drawn; 0 (and nothing drawn) when no Hangul face is
// installed, which is reported once on standard error.
int DrawHangul(Canvas& c, int x, int y, std::string_view cp949, int height, Rgb colour, Rgb outline);
// The same centred on cx.
int DrawHangulCentred(Canvas& c, int cx, int y, std::string_view cp949, int height, Rgb colour, Rgb outline);
// The width the text takes, without the outline.
int HangulWidth(std::string_view cp949, int height);

// UTF-8 to the game's code page, for the generator's own labels.
std::string Cp949(std::string_view utf8);

}  // namespace mkmedia

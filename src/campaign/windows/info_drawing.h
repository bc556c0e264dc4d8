#pragma once

// Drawing shared by the information windows: the etched lines and boxes and
// the faces they use.

#include <initializer_list>
#include <memory>

#include "platform/geometry.h"
#include "platform/text.h"

namespace campaign::info_drawing {

inline constexpr platform::ColorRef kCaptionInk = platform::Rgb(224, 201, 133);
inline constexpr platform::ColorRef kLightInk = platform::Rgb(208, 255, 186);
inline constexpr platform::ColorRef kSectionInk = platform::Rgb(231, 206, 132);
inline constexpr platform::ColorRef kNameInk = platform::Rgb(213, 255, 251);
inline constexpr platform::ColorRef kWhite = platform::Rgb(255, 255, 255);

std::unique_ptr<platform::Font> Gulim(int height);

// A line in the dark pen with the light one beside it (below a horizontal
// line, right of a vertical one).
void Etch(platform::DrawContext& dc, int x0, int y0, int x1, int y1);
// An etched rectangle whose top edge leaves the gaps [gaps[2k], gaps[2k+1]).
void EtchedBox(platform::DrawContext& dc, const platform::Rect& r, std::initializer_list<int> gaps = {});
// Text ending at x.
void TextRight(platform::DrawContext& dc, int x, int y, const char* text);

}  // namespace campaign::info_drawing

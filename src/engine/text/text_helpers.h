#pragma once

#include "platform/text.h"

namespace engine {

// Korean text with a one-pixel black shadow or outline, in the font and
// colour selected into the context: length bytes, or up to the terminating
// zero when length is negative or reaches past it.
void DrawShadowText(platform::DrawContext& dc, const char* text, int length, platform::Rect rect, unsigned format);
int DrawOutlineText(platform::DrawContext& dc, const char* text, int length, platform::Rect rect, unsigned format);
void TextOutShadow(platform::DrawContext& dc, int x, int y, const char* text, int length);

// Splits the text at "\n" and draws line under line, each line as high as its
// measured extent plus gap; empty lines take no room. The length is not
// used: the text runs to its terminating zero, at most 511 bytes of it.
int DrawShadowTextLines(platform::DrawContext& dc, const char* text, int length, platform::Rect rect,
                        unsigned format, int gap);
int DrawOutlineTextLines(platform::DrawContext& dc, const char* text, int length, platform::Rect rect,
                         unsigned format, int gap);

}  // namespace engine

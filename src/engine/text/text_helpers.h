#pragma once

#include "platform/text.h"

namespace engine {

// Korean text with a one-pixel black shadow or outline, in the font and
// colour selected into the context. length < 0: up to the terminating zero.
void DrawShadowText(platform::DrawContext& dc, const char* text, int length, platform::Rect rect, unsigned format);
int DrawOutlineText(platform::DrawContext& dc, const char* text, int length, platform::Rect rect, unsigned format);
void TextOutShadow(platform::DrawContext& dc, int x, int y, const char* text, int length);

// Splits the text (at most 511 bytes) at "\n" and draws line under line, each
// line as high as its measured extent plus gap; empty lines take no room.
int DrawShadowTextLines(platform::DrawContext& dc, const char* text, int length, platform::Rect rect,
                        unsigned format, int gap);
int DrawOutlineTextLines(platform::DrawContext& dc, const char* text, int length, platform::Rect rect,
                         unsigned format, int gap);

}  // namespace engine

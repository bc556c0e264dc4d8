/*
 * Draws text with a black edge by putting the string down in black at shifted positions first and
 * in the context's own colour last, so that the coloured glyphs lie on top. The single-string
 * functions turn pointer and length into a view through Span, swap the text colour for the black
 * passes and restore it before the final one. The line variants go through DrawLines, which cuts
 * the text at newlines and hands each piece to the matching single-string function.
 */
#include "engine/text/text_helpers.h"

#include <cstring>
#include <string>
#include <string_view>

namespace engine {
namespace {

constexpr platform::ColorRef kBlack = 0;

// Null gives an empty view, so the drawing functions need no check of their own. The view points
// into the caller's text and copies nothing.
std::string_view Span(const char* text, int length) {
  if (!text) return {};
  if (length < 0) return std::string_view(text);
  // A length past the terminating zero stops at it.
  const void* z = std::memchr(text, 0, static_cast<size_t>(length));
  return std::string_view(text, z ? static_cast<const char*>(z) - text : static_cast<size_t>(length));
}

int Draw(platform::DrawContext& dc, std::string_view s, platform::Rect r, unsigned format) {
  return dc.DrawText(s, &r, format);
}

template <typename DrawOne>
int DrawLines(platform::DrawContext& dc, const char* text, platform::Rect rect, unsigned format, int gap,
              DrawOne draw_one) {
  if (!text) return 1;
  char buf[512];
  std::strncpy(buf, text, sizeof(buf) - 1);
  buf[sizeof(buf) - 1] = 0;
  int y = rect.top;
  std::string_view all(buf);
  size_t start = 0;
  // A text ending in a newline brings start to exactly all.size(), where substr still returns an
  // empty line instead of throwing.
  while (start <= all.size()) {
    size_t nl = all.find('\n', start);
    std::string_view line = all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!line.empty()) {
      const int h = dc.TextExtent(line).cy;
      draw_one(line, platform::Rect{rect.left, y, rect.right, y + h}, format);
      y += h + gap;
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return 1;
}

}  // namespace

void DrawShadowText(platform::DrawContext& dc, const char* text, int length, platform::Rect rect, unsigned format) {
  const std::string_view s = Span(text, length);
  const platform::ColorRef old = dc.SetTextColor(kBlack);
  Draw(dc, s, rect.Offset(1, 1), format);
  dc.SetTextColor(old);
  Draw(dc, s, rect, format);
}

int DrawOutlineText(platform::DrawContext& dc, const char* text, int length, platform::Rect rect, unsigned format) {
  const std::string_view s = Span(text, length);
  const platform::ColorRef old = dc.SetTextColor(kBlack);
  Draw(dc, s, rect.Offset(1, 0), format);
  Draw(dc, s, rect.Offset(0, -1), format);
  Draw(dc, s, rect.Offset(-1, 0), format);
  Draw(dc, s, rect.Offset(0, 1), format);
  dc.SetTextColor(old);
  return Draw(dc, s, rect, format);
}

void TextOutShadow(platform::DrawContext& dc, int x, int y, const char* text, int length) {
  const std::string_view s = Span(text, length);
  const platform::ColorRef old = dc.SetTextColor(kBlack);
  dc.TextOut(x + 1, y + 1, s);
  dc.SetTextColor(old);
  dc.TextOut(x, y, s);
}

int DrawShadowTextLines(platform::DrawContext& dc, const char* text, int, platform::Rect rect, unsigned format,
                        int gap) {
  // A line is a slice of the buffer with no zero at its end, so its size must go along as the
  // length.
  return DrawLines(dc, text, rect, format, gap, [&](std::string_view line, platform::Rect r, unsigned f) {
    DrawShadowText(dc, line.data(), static_cast<int>(line.size()), r, f);
  });
}

int DrawOutlineTextLines(platform::DrawContext& dc, const char* text, int, platform::Rect rect, unsigned format,
                         int gap) {
  return DrawLines(dc, text, rect, format, gap, [&](std::string_view line, platform::Rect r, unsigned f) {
    DrawOutlineText(dc, line.data(), static_cast<int>(line.size()), r, f);
  });
}

}  // namespace engine

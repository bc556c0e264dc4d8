/*
 * Draws the two-tone lines, boxes and right-aligned text that information windows share.
 */
#include "campaign/windows/info_drawing.h"

#include "engine/text/text_helpers.h"

namespace campaign::info_drawing {

std::unique_ptr<platform::Font> Gulim(int height) {
  return platform::Font::Create("굴림", height, false, platform::Codepage::kCp949);
}

void Etch(platform::DrawContext& dc, int x0, int y0, int x1, int y1) {
  dc.SetPenColor(platform::Rgb(41, 41, 24));
  dc.MoveTo(x0, y0);
  dc.LineTo(x1, y1);
  dc.SetPenColor(platform::Rgb(140, 140, 123));
  // The flag serves as a 0 or 1 pixel offset: a horizontal line at y 20 gets its light line at y
  // 21.
  const bool vertical = x0 == x1;
  dc.MoveTo(x0 + vertical, y0 + !vertical);
  dc.LineTo(x1 + vertical, y1 + !vertical);
}

void EtchedBox(platform::DrawContext& dc, const platform::Rect& r, std::initializer_list<int> gaps) {
  // x is where the next piece of the top edge starts. From left 16 to right 385 with gaps {30,
  // 60}, the pieces are 16 to 30 and 60 to 385. A gap start without an end is ignored.
  int x = r.left;
  auto it = gaps.begin();
  while (it != gaps.end()) {
    const int gap_start = *it++;
    if (it == gaps.end()) break;
    const int gap_end = *it++;
    Etch(dc, x, r.top, gap_start, r.top);
    x = gap_end;
  }
  Etch(dc, x, r.top, r.right, r.top);
  Etch(dc, r.left, r.top, r.left, r.bottom);
  Etch(dc, r.right - 1, r.top, r.right - 1, r.bottom);
  Etch(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);
}

void TextRight(platform::DrawContext& dc, int x, int y, const char* text) {
  engine::TextOutShadow(dc, x - dc.TextExtent(text).cx, y, text, -1);
}

}  // namespace campaign::info_drawing

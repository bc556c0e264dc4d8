/*
 * Draws a grouping frame as two offset strokes, dark and light, with the caption set into the top
 * edge. Create stores the text, colour and font; Draw measures the caption first, because its
 * extent decides both where the top edge runs and how wide the gap in it is. Without a measurable
 * caption the frame is a closed rectangle starting at y.
 */
#include "engine/ui/caption_frame.h"

#include "engine/text/text_helpers.h"
#include "engine/ui/text_field.h"

namespace engine {
namespace {

constexpr platform::ColorRef kEtchDark = platform::Rgb(41, 41, 24);
constexpr platform::ColorRef kEtchLight = platform::Rgb(140, 140, 123);

}  // namespace

int CaptionFrame::Create(int id, int x, int y, int w, int h, const char* caption, platform::ColorRef colour,
                         platform::Font* font) {
  Control::Create(id, x, y, w, h);
  CopyTextField(caption_, sizeof(caption_), caption);
  colour_ = colour;
  font_ = font;
  return 1;
}

int CaptionFrame::Draw(platform::Surface* surface, platform::Rect* out) {
  if (out) *out = {};
  if (!surface) return 0;
  platform::DrawContext dc(*surface);
  const int x = x_, y = y_, w = w_, h = h_;
  int cx = 0, cy = 0;
  if (caption_[0] != 0) {
    dc.SetFont(font_);
    const platform::Size ext = dc.TextExtent(caption_);
    cx = ext.cx;
    cy = ext.cy;
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextColor(colour_);
    DrawShadowText(dc, caption_, -1, platform::Rect{x + 10, y, x + 10 + cx, y + cy}, 0);
  }
  // An empty caption yields a rectangle of no size at x + 10, y; a null surface leaves out zeroed.
  if (out) *out = platform::Rect{x + 10, y, x + 10 + cx, y + cy};

  // Lines leave out their end points; the light line runs one pixel lower
  // and to the right of the dark one, which makes the edge look etched.
  if (cx != 0 && cy != 0) {
    // The top edge runs through the middle of the caption: y 100 and a text height of 16 put it at
    // 108.
    const int ty = y + cy / 2;
    dc.SetPenColor(kEtchDark);
    dc.MoveTo(x, ty);
    dc.LineTo(x + 5, ty);
    // The gap spans x + 5 to x + cx + 10, so with x 20 and cx 60 the edge stops before 25 and
    // resumes at 90, right where the text ends.
    dc.MoveTo(x + cx + 10, ty);
    dc.LineTo(x + w - 1, ty);
    dc.LineTo(x + w - 1, y + h - 1);
    dc.LineTo(x, y + h - 1);
    dc.LineTo(x, ty);
    dc.SetPenColor(kEtchLight);
    dc.MoveTo(x + 1, ty + 1);
    dc.LineTo(x + 5, ty + 1);
    dc.MoveTo(x + cx + 10, ty + 1);
    dc.LineTo(x + w - 1, ty + 1);
    // The light right and bottom strokes lie at x + w and y + h, just outside the control's
    // rectangle.
    dc.MoveTo(x + w, ty + 1);
    dc.LineTo(x + w, y + h);
    dc.LineTo(x, y + h);
    dc.MoveTo(x + 1, y + h + 1);
    dc.LineTo(x + 1, ty + 1);
  } else {
    dc.SetPenColor(kEtchDark);
    dc.MoveTo(x, y);
    dc.LineTo(x + w - 1, y);
    dc.LineTo(x + w - 1, y + h - 1);
    dc.LineTo(x, y + h - 1);
    dc.LineTo(x, y);
    dc.SetPenColor(kEtchLight);
    dc.MoveTo(x + 1, y + 1);
    dc.LineTo(x + w - 1, y + 1);
    dc.MoveTo(x + w, y + 1);
    dc.LineTo(x + w, y + h);
    dc.LineTo(x, y + h);
    dc.MoveTo(x + 1, y + h + 1);
    dc.LineTo(x + 1, y + 1);
  }
  return 1;
}

}  // namespace engine

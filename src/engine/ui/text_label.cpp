/*
 * Draws a shadowed text in a font that each label makes and owns. Create stores place, text and
 * colour and makes the font; Draw only chooses the format flags, and the shared DrawLabel paints
 * with them and reports the rectangle.
 */
#include "engine/ui/text_label.h"

#include "engine/text/text_helpers.h"
#include "engine/ui/text_field.h"

namespace engine {

int TextLabel::Create(int id, int x, int y, int w, int h, const char* text, platform::ColorRef colour,
                      int font_height, platform::Font* font) {
  (void)font;
  Control::Create(id, x, y, w, h);
  SetText(text);
  colour_ = colour;
  font_ = MakeDialogFont(font_height == 0 ? 16 : font_height);
  return 1;
}

void TextLabel::SetText(const char* text) { CopyTextField(text_, sizeof(text_), text); }

void TextLabel::Destroy() { font_.reset(); }

int TextLabel::Draw(platform::Surface* surface, platform::Rect* out) {
  return DrawLabel(surface, out, platform::kTextVCenter);
}

// A missing surface is not an error: out gets a default rectangle and the result is 0. Otherwise
// out gets the whole control, not just the part the text covers.
int TextLabel::DrawLabel(platform::Surface* surface, platform::Rect* out, unsigned format) {
  if (!surface) {
    if (out) *out = {};
    return 0;
  }
  platform::DrawContext dc(*surface);
  dc.SetFont(font_.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(colour_);
  // Without the single-line flag the vertical centring has no effect: the
  // text stands at the top, as the windows were laid out for.
  DrawShadowText(dc, text_, -1, platform::Rect{x_, y_, x_ + w_ - 1, y_ + h_ - 1}, format);
  if (out) *out = GetRect();
  return 1;
}

int RightAlignedLabel::Create(int id, int x, int y, int w, int h, const char* text, platform::ColorRef colour,
                              int font_height, platform::Font* font, int right_aligned) {
  // The base Create knows nothing of this flag, so it is stored here; Draw reads it each time to
  // pick the format.
  right_aligned_ = right_aligned;
  return TextLabel::Create(id, x, y, w, h, text, colour, font_height, font);
}

int RightAlignedLabel::Draw(platform::Surface* surface, platform::Rect* out) {
  return DrawLabel(surface, out,
                   right_aligned_ ? platform::kTextRight | platform::kTextVCenter : platform::kTextVCenter);
}

}  // namespace engine

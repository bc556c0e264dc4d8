#pragma once

#include <memory>

#include "engine/ui/control.h"
#include "platform/text.h"

namespace engine {

// A line of text with a black shadow in its own font (type 0, id usually -1).
class TextLabel : public Control {
 public:
  static constexpr size_t kTextSize = 52;

  using Control::Create;
  // font_height 0 means 16; the font argument is not used: the label always
  // makes its own.
  int Create(int id, int x, int y, int w, int h, const char* text, platform::ColorRef colour, int font_height,
             platform::Font* font);
  void SetText(const char* text);
  const char* Text() const { return text_; }
  const platform::Font* LabelFont() const { return font_.get(); }

  void Destroy() override;
  int Draw(platform::Surface* surface, platform::Rect* out) override;

 protected:
  int DrawLabel(platform::Surface* surface, platform::Rect* out, unsigned format);

  char text_[kTextSize] = {};
  platform::ColorRef colour_ = 0;
  std::unique_ptr<platform::Font> font_;
};

// A label whose text can stand at its right edge (the trade windows).
class RightAlignedLabel : public TextLabel {
 public:
  using TextLabel::Create;
  int Create(int id, int x, int y, int w, int h, const char* text, platform::ColorRef colour, int font_height,
             platform::Font* font, int right_aligned);
  int Draw(platform::Surface* surface, platform::Rect* out) override;

 private:
  int right_aligned_ = 0;
};

}  // namespace engine

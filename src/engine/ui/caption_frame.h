#pragma once

#include "engine/ui/control.h"
#include "platform/text.h"

namespace engine {

// An etched rectangle grouping other controls, its top edge broken by an
// optional caption (type 1). The font belongs to the window that passed it.
class CaptionFrame : public Control {
 public:
  static constexpr size_t kCaptionSize = 52;

  CaptionFrame() { type_ = kControlCaptionFrame; }

  using Control::Create;

  int Create(int id, int x, int y, int w, int h, const char* caption, platform::ColorRef colour,
             platform::Font* font);
  const char* Caption() const { return caption_; }

  void Destroy() override {}
  // out receives the caption's text rectangle.
  int Draw(platform::Surface* surface, platform::Rect* out) override;

 private:
  char caption_[kCaptionSize] = {};
  platform::ColorRef colour_ = 0;
  platform::Font* font_ = nullptr;
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/ui/message_box_window.h"
#include "platform/text.h"

namespace engine {

// A question of one line with a Yes and a No button; RunModal answers 1 for
// Yes and 0 for No or any other way out.
class YesNoBox : public MessageBoxWindow {
 public:
  static constexpr size_t kTextSize = 100;
  static constexpr int kYesId = 102;
  static constexpr int kNoId = 103;

  // Flag bits: 1 centres the box on the screen (in place of x and y), 2 takes
  // back the window's (+64, -32) offset; 3 puts it exactly in the middle.
  enum Flags { kCentre = 1, kExact = 2 };

  ~YesNoBox() override;

  using MessageBoxWindow::Create;
  int Create(int flags, int x, int y, Scene* parent);
  // At most 99 bytes are kept, cut between characters. The text is drawn at
  // every Redraw, so it is set before Create.
  void SetText(const char* text);
  const char* Text() const { return text_; }

  void Destroy() override;
  int PaintContents(platform::Surface* surface) override;
  int OnCommand(int id, int code) override;

 private:
  std::unique_ptr<platform::Font> text_font_;
  char text_[kTextSize] = {};
};

}  // namespace engine

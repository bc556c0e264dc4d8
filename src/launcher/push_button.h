#pragma once

#include <string>

#include "launcher/child_window.h"
#include "platform/text.h"

namespace launcher {

// A text push button with a raised 3-D face. Pressed with the left button,
// it follows the pointer in and out while the button is held and, released
// over itself, sends its command to the launcher.
class PushButton : public ChildWindow {
 public:
  PushButton(WindowHost& host, const platform::Rect& rect, std::string caption, int command_id,
             const platform::Font* font);

  // None: the launcher's system font.
  void SetFont(const platform::Font* font) { font_ = font; }
  const platform::Font* GetFont() const { return font_; }
  const std::string& Caption() const { return caption_; }
  bool Pressed() const { return pressed_; }

  void EnableWindow(bool enabled) override;
  void Paint(platform::Surface& target, platform::Point origin) override;
  void OnMouseMove(platform::Point p) override;
  void OnLButtonDown(platform::Point p) override;
  void OnLButtonUp(platform::Point p) override;

 private:
  std::string caption_;
  int id_;
  const platform::Font* font_;
  bool tracking_ = false;
  bool pressed_ = false;
};

}  // namespace launcher

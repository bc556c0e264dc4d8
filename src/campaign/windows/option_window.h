#pragma once

#include <memory>

#include "engine/ui/window_base.h"
#include "platform/text.h"

namespace campaign {

// Music, effects and movies on or off. The opener sets Flags (bits of
// engine::SoundSwitches) and Volume before Create and applies them after
// the window closes, whichever way it closed.
class OptionWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 327;
  static constexpr int kHeight = 171;

  int Create(int x, int y, int w, int h, Scene* parent) override;
  int OnCommand(int id, int code) override;
  void Destroy() override;

  int Flags = 0;
  int Volume = 0;

 private:
  std::unique_ptr<platform::Font> font_;
};

}  // namespace campaign

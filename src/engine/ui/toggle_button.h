#pragma once

#include "engine/ui/control.h"

namespace engine {

// An on/off button (type 3) that flips itself at a press while enabled.
class ToggleButton : public Control {
 public:
  ToggleButton() { type_ = kControlToggle; }

  using Control::Create;
  int Create(int id, int x, int y, int enabled);
  // Returns the previous state.
  int SetState(int state);
  int GetState() const { return state_; }

  void Destroy() override {}
  int Draw(platform::Surface* surface, platform::Rect* out) override;
  int OnLButtonDown(int x, int y, int* redraw) override;

 protected:
  int state_ = 0;
  int enabled_ = 1;
};

// An option of a group (type 2). The game creates every one disabled, so it
// never flips itself: its window sets the group with SetRadioGroup.
class RadioButton : public ToggleButton {
 public:
  RadioButton() { type_ = kControlRadio; }
  int Draw(platform::Surface* surface, platform::Rect* out) override;
};

// A check box (type 7) that flips at every press.
class CheckBox : public Control {
 public:
  CheckBox() { type_ = kControlCheck; }

  using Control::Create;
  int Create(int id, int x, int y, int state);
  // Returns the previous state.
  int SetChecked(int state);
  int IsChecked() const { return state_; }

  void Destroy() override {}
  int Draw(platform::Surface* surface, platform::Rect* out) override;
  int OnLButtonDown(int x, int y, int* redraw) override;

 private:
  int state_ = 0;
};

}  // namespace engine

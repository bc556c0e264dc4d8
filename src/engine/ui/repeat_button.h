#pragma once

#include <cstdint>

#include "engine/ui/control.h"

namespace engine {

// What repeat and spin buttons share: held from the press to the release,
// firing from the window's frames while the pointer stays inside.
class HoldButton : public Control {
 public:
  int IsHeld() const { return held_; }

  void Destroy() override {}
  int Draw(platform::Surface* surface, platform::Rect* out) override;
  int OnLButtonDown(int x, int y, int* redraw) override;
  int OnMouseMove(int x, int y, int* redraw) override;
  int OnLButtonUp(int x, int y, int* redraw) override;

 protected:
  // Cells for the released and the pressed look.
  virtual platform::Rect Cell(bool pressed) const = 0;
  // Whether period ms have passed since the last fire; a fire restarts the
  // clock.
  int FireAfter(uint32_t period);

  int direction_ = 0;
  int held_ = 0;
  int inside_ = 0;
  uint32_t last_fire_ = 0;
};

// Fires at the press, then after 800 ms, then every 200 ms (type 8).
class RepeatButton : public HoldButton {
 public:
  explicit RepeatButton(int direction) {
    type_ = kControlRepeat;
    direction_ = direction;
  }
  using Control::Create;
  int Create(int id, int x, int y) { return Control::Create(id, x, y, 28, 15); }

  int OnLButtonDown(int x, int y, int* redraw) override;
  int Tick(int* redraw) override;

 protected:
  platform::Rect Cell(bool pressed) const override;

 private:
  int first_delay_ = 0;
};

// Fires at the press, then every 200 ms (type 6).
class SpinButton : public HoldButton {
 public:
  SpinButton() { type_ = kControlSpin; }
  using Control::Create;
  int Create(int id, int x, int y, int direction = 0) {
    direction_ = direction;
    return Control::Create(id, x, y, 16, 15);
  }

  int Tick(int* redraw) override;

 protected:
  platform::Rect Cell(bool pressed) const override;
};

}  // namespace engine

/*
 * Implements the two-state controls, which keep their state as an int and draw one of two skin
 * cells for it. A press flips the state here, while SetState and SetChecked change it from outside
 * without drawing, so the caller redraws.
 */
#include "engine/ui/toggle_button.h"

#include "engine/ui/dialog_skin.h"
#include "engine/ui/skin_cells.h"

namespace engine {

int ToggleButton::Create(int id, int x, int y, int enabled) {
  enabled_ = enabled;
  return Control::Create(id, x, y, 16, 16);
}

int ToggleButton::SetState(int state) {
  const int old = state_;
  state_ = state;
  return old;
}

int ToggleButton::Draw(platform::Surface* surface, platform::Rect* out) {
  if (out) *out = GetRect();
  if (!surface) return 0;
  return DrawSkinCell(*surface, state_ ? skin_cells::kToggleOn : skin_cells::kToggleOff, GetRect());
}

int ToggleButton::OnLButtonDown(int x, int y, int* redraw) {
  *redraw = 0;
  // The radio button inherits this test, so one created with enabled 0 ignores presses and changes
  // only through SetState.
  if (HitTest(x, y) && enabled_) {
    state_ = !state_;
    *redraw = 1;
  }
  // 0 means the press is not held: the window sends no release here and still reports the command
  // at once.
  return 0;
}

int RadioButton::Draw(platform::Surface* surface, platform::Rect* out) {
  if (out) *out = GetRect();
  if (!surface) return 0;
  return DrawSkinCell(*surface, state_ ? skin_cells::kRadioOn : skin_cells::kRadioOff, GetRect());
}

int CheckBox::Create(int id, int x, int y, int state) {
  state_ = state;
  return Control::Create(id, x, y, 12, 12);
}

int CheckBox::SetChecked(int state) {
  const int old = state_;
  state_ = state;
  return old;
}

int CheckBox::Draw(platform::Surface* surface, platform::Rect* out) {
  if (out) *out = GetRect();
  if (!surface) return 0;
  return DrawSkinCell(*surface, state_ ? skin_cells::kCheckOn : skin_cells::kCheckOff, GetRect());
}

int CheckBox::OnLButtonDown(int x, int y, int* redraw) {
  *redraw = 0;
  if (HitTest(x, y)) {
    state_ = !state_;
    *redraw = 1;
  }
  return 0;
}

}  // namespace engine

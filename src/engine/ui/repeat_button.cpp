/*
 * Runs buttons that fire repeatedly while held. A press starts the hold and the clock, moves track
 * whether the pointer is inside, and Tick fires through FireAfter only while both hold. The two
 * derived buttons differ in their timing and cells.
 */
#include "engine/ui/repeat_button.h"

#include "engine/ui/dialog_skin.h"
#include "engine/ui/skin_cells.h"
#include "platform/system.h"

namespace engine {
namespace {

constexpr uint32_t kFirstDelayMs = 800;
constexpr uint32_t kRepeatMs = 200;

}  // namespace

int HoldButton::Draw(platform::Surface* surface, platform::Rect* out) {
  if (out) *out = GetRect();
  if (!surface) return 0;
  return DrawSkinCell(*surface, Cell(held_ && inside_), GetRect());
}

int HoldButton::OnLButtonDown(int x, int y, int* redraw) {
  *redraw = 0;
  if (!HitTest(x, y)) return 0;
  held_ = 1;
  inside_ = 1;
  // Starting the clock here makes the first Tick wait a full period after the press.
  last_fire_ = platform::Ticks();
  *redraw = 1;
  return 1;
}

int HoldButton::OnMouseMove(int x, int y, int* redraw) {
  *redraw = 0;
  if (!held_) return 0;
  const int inside = HitTest(x, y) ? 1 : 0;
  if (inside && !inside_) {
    inside_ = 1;
    // Coming back in waits one whole period before the next fire.
    last_fire_ = platform::Ticks();
    *redraw = 1;
  } else if (!inside && inside_) {
    inside_ = 0;
    *redraw = 1;
  }
  return *redraw;
}

int HoldButton::OnLButtonUp(int x, int y, int* redraw) {
  (void)x;
  (void)y;
  held_ = 0;
  *redraw = 0;
  // A release after the pointer has left needs no redraw, because the move out already asked for
  // one.
  if (inside_) {
    inside_ = 0;
    *redraw = 1;
  }
  return *redraw;
}

int HoldButton::FireAfter(uint32_t period) {
  const uint32_t now = platform::Ticks();
  // Unsigned subtraction survives the counter's wrap: a last fire at 0xFFFFFF9C and a now of 100
  // give 200.
  if (now - last_fire_ < period) return 0;
  // Counting from now rather than from the due time means that missed periods are not made up
  // after a slow frame.
  last_fire_ = now;
  return 1;
}

int RepeatButton::OnLButtonDown(int x, int y, int* redraw) {
  const int held = HoldButton::OnLButtonDown(x, y, redraw);
  if (held) first_delay_ = 1;
  return held;
}

int RepeatButton::Tick(int* redraw) {
  *redraw = 0;
  if (!held_ || !inside_) return 0;
  // The flag lasts until the first fire, so leaving and coming back before it starts the 800 ms
  // again.
  if (first_delay_) {
    if (!FireAfter(kFirstDelayMs)) return 0;
    first_delay_ = 0;
    return 1;
  }
  return FireAfter(kRepeatMs);
}

platform::Rect RepeatButton::Cell(bool pressed) const {
  if (direction_ != 0) return pressed ? skin_cells::kRepeatRightPressed : skin_cells::kRepeatRight;
  return pressed ? skin_cells::kRepeatLeftPressed : skin_cells::kRepeatLeft;
}

int SpinButton::Tick(int* redraw) {
  *redraw = 0;
  if (!held_ || !inside_) return 0;
  return FireAfter(kRepeatMs);
}

platform::Rect SpinButton::Cell(bool pressed) const {
  // Here direction 0 is down and any other value is up.
  if (direction_ == 0) return pressed ? skin_cells::kSpinDownPressed : skin_cells::kSpinDown;
  return pressed ? skin_cells::kSpinUpPressed : skin_cells::kSpinUp;
}

}  // namespace engine

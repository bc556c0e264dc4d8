/*
 * Tracks a push button through press, move and release, with pressed_ choosing the cell that Draw
 * shows.
 */
#include "engine/ui/image_button.h"

#include "engine/ui/dialog_skin.h"

namespace engine {

int ImageButton::Draw(platform::Surface* surface, platform::Rect* out) {
  if (out) *out = GetRect();
  if (!surface) return 0;
  return DrawSkinCell(*surface, pressed_ ? pressed_cell_ : normal_cell_, GetRect());
}

int ImageButton::OnLButtonDown(int x, int y, int* redraw) {
  if (HitTest(x, y)) pressed_ = 1;
  *redraw = 1;
  return 1;
}

int ImageButton::OnMouseMove(int x, int y, int* redraw) {
  const int inside = HitTest(x, y) ? 1 : 0;
  *redraw = 0;
  // Asks for a redraw just when the pointer crosses the button's edge, since moves within one side
  // leave the picture unchanged.
  if (inside != pressed_) {
    pressed_ = inside;
    *redraw = 1;
  }
  return 1;
}

int ImageButton::OnLButtonUp(int x, int y, int* redraw) {
  pressed_ = 0;
  *redraw = 1;
  return HitTest(x, y) ? 1 : 0;
}

}  // namespace engine

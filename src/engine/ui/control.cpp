/*
 * Supplies the defaults of a control that ignores the pointer and the clock, so that a derived
 * class overrides just the calls it answers.
 */
#include "engine/ui/control.h"

namespace engine {

// The height is negated, 16 becoming -16, to ask for a character height rather than a line height.
std::unique_ptr<platform::Font> MakeDialogFont(int height) {
  return platform::Font::Create("굴림", -height, false, platform::Codepage::kCp949);
}

int Control::Create(int id, int x, int y, int w, int h, int reserved) {
  (void)reserved;
  id_ = id;
  x_ = x;
  y_ = y;
  w_ = w;
  h_ = h;
  return 1;
}

int Control::OnLButtonDown(int x, int y, int* redraw) {
  (void)x;
  (void)y;
  if (redraw) *redraw = 0;
  return 0;
}

int Control::OnMouseMove(int x, int y, int* redraw) {
  (void)x;
  (void)y;
  if (redraw) *redraw = 0;
  return 0;
}

int Control::OnLButtonUp(int x, int y, int* redraw) {
  (void)x;
  (void)y;
  if (redraw) *redraw = 0;
  return 0;
}

int Control::Tick(int* redraw) {
  if (redraw) *redraw = 0;
  return 0;
}

}  // namespace engine

#pragma once

#include <memory>

#include "platform/geometry.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace engine {

// What a window does with a control depends on its type code.
enum ControlType {
  kControlLabel = 0,  // labels and lists
  kControlCaptionFrame = 1,
  kControlRadio = 2,
  kControlToggle = 3,
  kControlImageButton = 4,
  kControlSpin = 6,
  kControlCheck = 7,
  kControlRepeat = 8,
};

// The second argument of a window's OnCommand.
enum CommandCode {
  kCommandActivated = 100,  // a press, a release or a repeat of a repeat button
  kCommandSpin = 102,       // each repeat of a held spin button
};

// A child of a dialog window: a rectangle in window coordinates, a type and
// an id. It draws itself onto the window's content surface and answers the
// window's press, move, release and tick calls, saying through redraw
// whether the window must draw it again.
class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  virtual int Create(int id, int x, int y, int w, int h, int reserved = 0);
  virtual void Destroy() = 0;
  // out, when given, receives the rectangle drawn.
  virtual int Draw(platform::Surface* surface, platform::Rect* out) = 0;
  // 1 when the control wants to be held until the release.
  virtual int OnLButtonDown(int x, int y, int* redraw);
  virtual int OnMouseMove(int x, int y, int* redraw);
  // 1 when released inside.
  virtual int OnLButtonUp(int x, int y, int* redraw);
  // 1 when the held control fires.
  virtual int Tick(int* redraw);

  platform::Rect GetRect() const { return platform::MakeRect(x_, y_, w_, h_); }
  // Right and bottom edges lie outside.
  bool HitTest(int x, int y) const { return GetRect().Contains(x, y); }
  int GetType() const { return type_; }
  int GetId() const { return id_; }

 protected:
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  int type_ = kControlLabel;
  int id_ = -1;
};

// The dialogs' face "굴림" at a character height in pixels; null when no
// Korean face is installed (text then is not drawn).
std::unique_ptr<platform::Font> MakeDialogFont(int height);

}  // namespace engine

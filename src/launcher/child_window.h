#pragma once

#include <string>

#include "platform/geometry.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace launcher {

class ChildWindow;

// What a child window of the launcher asks of the window it lives in.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Draws the window again and shows it at once.
  virtual void RepaintNow() = 0;
  virtual void PostCommand(int id) = 0;
  // Handles the command before returning; the sender may be destroyed by
  // it, though its memory stays until the launcher's loop comes round.
  virtual void SendCommand(int id) = 0;
  virtual void SetCapture(ChildWindow* child) = 0;
  virtual void ReleaseCapture() = 0;
  virtual bool IsActive() const = 0;
  // Plays a sound of the launcher folder and returns when it has played.
  virtual void PlaySoundToEnd(const std::string& name) = 0;
  // For a loop of its own while the mouse button is held: the next message
  // (painting while there is none); false when the program is ending.
  virtual bool WaitMessage(platform::Message* msg) = 0;
  virtual void DispatchMessage(const platform::Message& msg) = 0;
};

// A child window drawn by the launcher inside its one window. Positions
// are client coordinates of the launcher window.
class ChildWindow {
 public:
  ChildWindow(WindowHost& host, const platform::Rect& rect) : host_(host), rect_(rect) {}
  virtual ~ChildWindow() = default;
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;

  const platform::Rect& Bounds() const { return rect_; }
  // A disabled window gets no mouse input; it goes to the launcher instead.
  bool WindowEnabled() const { return window_enabled_; }
  virtual void EnableWindow(bool enabled) { window_enabled_ = enabled; }

  // The window is being destroyed: it leaves whatever lists it is in.
  virtual void Detach() {}

  virtual void Paint(platform::Surface& target, platform::Point origin) = 0;
  virtual void OnMouseMove(platform::Point) {}
  virtual void OnLButtonDown(platform::Point) {}
  virtual void OnLButtonUp(platform::Point) {}

 protected:
  WindowHost& host_;
  platform::Rect rect_;
  bool window_enabled_ = true;
};

}  // namespace launcher

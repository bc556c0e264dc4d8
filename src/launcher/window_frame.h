#pragma once

#include "platform/geometry.h"
#include "platform/surface.h"

namespace launcher {

// The frame metrics the launcher's sizes were made for.
inline constexpr int kEdgeX = 2;      // a 3-D edge, across
inline constexpr int kEdgeY = 2;      // a 3-D edge, down
inline constexpr int kCaptionY = 18;  // the title bar

// The launcher window around a picture. With a title bar the window is the
// picture plus four edges and two pixels across (plus the title bar down):
// just the frame of a captioned window with a sunken client edge, so the
// client area is exactly the picture; the desktop draws that frame. Without
// one it is a popup of the picture plus one edge and two pixels, whose
// 1-pixel border and 2-pixel sunken edge the launcher draws itself, leaving
// a client area 2 pixels smaller than the picture.
struct WindowFrame {
  platform::Size outer;           // the whole window, frame included
  platform::Size window;          // what the platform's window holds
  platform::Point client_origin;  // the client area within it
  platform::Size client;
  bool title_bar = true;
};

WindowFrame FitFrame(int picture_width, int picture_height, bool caption);

// The border and edge of a window without a title bar.
void DrawOwnFrame(platform::Surface& target, const WindowFrame& frame);

}  // namespace launcher

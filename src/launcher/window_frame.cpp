/*
 * Works out the sizes of the launcher window from its picture and paints the frame of the popup
 * form. FitFrame's title_bar decides who draws: DrawOwnFrame does nothing for a captioned window.
 */
#include "launcher/window_frame.h"

#include <algorithm>

#include "platform/text.h"

namespace launcher {
namespace {

constexpr int kBorder = 1;  // a thin border
// Per side: captioned windows have a 3-pixel dialog frame, popups a thin
// border; both have the 2-pixel client edge inside.
constexpr int kCaptionedSide = 3 + kEdgeX;
constexpr int kPopupSide = kBorder + kEdgeX;

}  // namespace

WindowFrame FitFrame(int picture_width, int picture_height, bool caption) {
  WindowFrame f;
  f.title_bar = caption;
  if (caption) {
    // A 640 x 480 picture gives an outer size of 650 x 508; taking off 5 pixels a side and the
    // 18-pixel title bar leaves a 640 x 480 client area.
    f.outer = {picture_width + 4 * kEdgeX + 2, picture_height + kCaptionY + 4 * kEdgeY + 2};
    f.client = {f.outer.cx - 2 * kCaptionedSide, f.outer.cy - 2 * kCaptionedSide - kCaptionY};
    f.window = f.client;
    f.client_origin = {0, 0};
  } else {
    // The same picture gives 644 x 484 here and, less 3 pixels a side, a client area of 638 x 478.
    f.outer = {picture_width + kEdgeX + 2, picture_height + kEdgeY + 2};
    f.client = {std::max(0, f.outer.cx - 2 * kPopupSide), std::max(0, f.outer.cy - 2 * kPopupSide)};
    f.window = f.outer;
    f.client_origin = {kPopupSide, kPopupSide};
  }
  return f;
}

void DrawOwnFrame(platform::Surface& target, const WindowFrame& frame) {
  if (frame.title_bar) return;
  platform::DrawContext dc(target);
  const int w = frame.window.cx, h = frame.window.cy;
  auto box = [&](int inset, platform::ColorRef top_left, platform::ColorRef bottom_right) {
    const int l = inset, t = inset, r = w - inset, b = h - inset;
    // A box under 2 pixels either way is skipped, as its opposite lines would overlap.
    if (r - l < 2 || b - t < 2) return;
    dc.FillRect({l, t, r, t + 1}, top_left);
    dc.FillRect({l, t, l + 1, b}, top_left);
    dc.FillRect({l, b - 1, r, b}, bottom_right);
    dc.FillRect({r - 1, t, r, b}, bottom_right);
  };
  box(0, platform::Rgb(0, 0, 0), platform::Rgb(0, 0, 0));
  box(1, platform::Rgb(128, 128, 128), platform::Rgb(255, 255, 255));
  box(2, platform::Rgb(0, 0, 0), platform::Rgb(192, 192, 192));
}

}  // namespace launcher

/*
 * Draws a text button and turns a press and release of the left mouse button into one command. A
 * press sets tracking_ and takes the capture; while tracking, moves only switch pressed_ as the
 * pointer crosses the button's edge, and the release decides whether the command goes out. Paint
 * reads pressed_ and window_enabled_, so the handlers change those first and then ask the host to
 * repaint.
 */
#include "launcher/push_button.h"

namespace launcher {
namespace {

using platform::Rgb;

constexpr platform::ColorRef kFace = Rgb(192, 192, 192);
constexpr platform::ColorRef kHighlight = Rgb(255, 255, 255);
constexpr platform::ColorRef kLight = Rgb(223, 223, 223);
constexpr platform::ColorRef kShadow = Rgb(128, 128, 128);
constexpr platform::ColorRef kDarkShadow = Rgb(0, 0, 0);
constexpr platform::ColorRef kText = Rgb(0, 0, 0);

// Two lines along the top and left in one pair of colours and along the
// bottom and right in another.
void Edge(platform::DrawContext& dc, const platform::Rect& r, platform::ColorRef top_left_outer,
          platform::ColorRef bottom_right_outer, platform::ColorRef top_left_inner,
          platform::ColorRef bottom_right_inner) {
  auto frame = [&](const platform::Rect& f, platform::ColorRef tl, platform::ColorRef br) {
    dc.FillRect({f.left, f.top, f.right, f.top + 1}, tl);
    dc.FillRect({f.left, f.top, f.left + 1, f.bottom}, tl);
    // Drawn after the top and left lines, so the shared corner pixels at top right and bottom left
    // take the bottom-right colour.
    dc.FillRect({f.left, f.bottom - 1, f.right, f.bottom}, br);
    dc.FillRect({f.right - 1, f.top, f.right, f.bottom}, br);
  };
  frame(r, top_left_outer, bottom_right_outer);
  frame({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, top_left_inner, bottom_right_inner);
}

}  // namespace

PushButton::PushButton(WindowHost& host, const platform::Rect& rect, std::string caption, int command_id,
                       const platform::Font* font)
    : ChildWindow(host, rect), caption_(std::move(caption)), id_(command_id), font_(font) {}

void PushButton::EnableWindow(bool enabled) {
  if (enabled == window_enabled_) return;
  window_enabled_ = enabled;
  // Disabling in mid-press ends the tracking, so the later release returns early in OnLButtonUp
  // and sends no command.
  if (!enabled && tracking_) {
    tracking_ = pressed_ = false;
    host_.ReleaseCapture();
  }
  host_.RepaintNow();
}

void PushButton::Paint(platform::Surface& target, platform::Point origin) {
  const platform::Rect r = rect_.Offset(origin.x, origin.y);
  // The edges take two pixels on each side, so anything under 4 pixels has no room for them.
  if (r.Width() < 4 || r.Height() < 4) return;
  platform::DrawContext dc(target);
  dc.FillRect(r, kFace);
  if (pressed_) {
    Edge(dc, r, kDarkShadow, kHighlight, kShadow, kLight);
  } else {
    Edge(dc, r, kHighlight, kDarkShadow, kLight, kShadow);
  }
  dc.SetFont(const_cast<platform::Font*>(font_));
  if (!font_) return;
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  const unsigned flags = platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine;
  platform::Rect text{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  // The caption moves with the face, which makes the button look pushed in.
  if (pressed_) text = text.Offset(1, 1);
  if (!window_enabled_) {
    // Etched: a light copy one pixel down and right under the grey text.
    platform::Rect under = text.Offset(1, 1);
    dc.SetTextColor(kHighlight);
    dc.DrawText(caption_, &under, flags);
    dc.SetTextColor(kShadow);
  } else {
    dc.SetTextColor(kText);
  }
  dc.DrawText(caption_, &text, flags);
}

void PushButton::OnLButtonDown(platform::Point) {
  if (!window_enabled_) return;
  tracking_ = pressed_ = true;
  host_.SetCapture(this);
  host_.RepaintNow();
}

void PushButton::OnMouseMove(platform::Point p) {
  if (!tracking_) return;
  const bool inside = rect_.Contains(p.x, p.y);
  if (inside == pressed_) return;
  pressed_ = inside;
  host_.RepaintNow();
}

void PushButton::OnLButtonUp(platform::Point p) {
  if (!tracking_) return;
  tracking_ = false;
  host_.ReleaseCapture();
  // The release point itself decides, not pressed_, so a release outside sends nothing even if no
  // move was reported on the way out.
  const bool click = rect_.Contains(p.x, p.y);
  pressed_ = false;
  host_.RepaintNow();
  if (click) host_.SendCommand(id_);  // nothing of this button is used after it
}

}  // namespace launcher

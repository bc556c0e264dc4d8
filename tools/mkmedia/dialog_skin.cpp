// The dialog skin: the control cells picture, the window frame picture and
// the message box frame, all keyed on pure blue.
#include <algorithm>

#include "mkmedia/bmp_writer.h"
#include "mkmedia/manifest.h"

namespace mkmedia {
namespace {

constexpr Rgb kPanel = MakeRgb(46, 52, 78);
constexpr Rgb kPanelDark = MakeRgb(28, 32, 50);
constexpr Rgb kGold = MakeRgb(224, 201, 133);
constexpr Rgb kEtchDark = MakeRgb(41, 41, 24);
constexpr Rgb kEtchLight = MakeRgb(140, 140, 123);
constexpr Rgb kButton = MakeRgb(92, 70, 40);
constexpr Rgb kButtonPressed = MakeRgb(150, 110, 50);

// A push button cell (left, top)-(right, bottom).
void Button(Canvas& c, int l, int t, int r, int b, const char* label, bool pressed) {
  const int w = r - l, h = b - t;
  c.FillRect(l, t, w, h, pressed ? kButtonPressed : kButton);
  c.Frame(l, t, w, h, kEtchDark);
  c.Bevel(l + 1, t + 1, w - 2, h - 2, pressed ? kEtchDark : kGold, pressed ? kGold : kEtchDark);
  const int off = pressed ? 1 : 0;
  c.TextCentered(l + w / 2 + off, t + (h - 7) / 2 + off, label, pressed ? kWhite : kGold);
  // Cut the corners so that the key colour rounds them.
  for (int k : {l, r - 1})
    for (int j : {t, b - 1}) c.Set(k, j, kKeyBlue);
}

void Arrow(Canvas& c, int l, int t, int r, int b, int dir, bool pressed) {
  const int w = r - l, h = b - t;
  c.FillRect(l, t, w, h, pressed ? kButtonPressed : kButton);
  c.Bevel(l, t, w, h, pressed ? kEtchDark : kGold, pressed ? kGold : kEtchDark);
  const int cx = l + w / 2 + (pressed ? 1 : 0), cy = t + h / 2 + (pressed ? 1 : 0);
  const int a = std::min(w, h) / 3;
  switch (dir) {
    case 0:
      c.FillTriangle(cx - a, cy, cx + a, cy - a, cx + a, cy + a, kWhite);
      break;  // left
    case 1:
      c.FillTriangle(cx + a, cy, cx - a, cy - a, cx - a, cy + a, kWhite);
      break;  // right
    case 2:
      c.FillTriangle(cx, cy - a, cx - a, cy + a, cx + a, cy + a, kWhite);
      break;  // up
    default:
      c.FillTriangle(cx, cy + a, cx - a, cy - a, cx + a, cy - a, kWhite);
      break;  // down
  }
}

std::vector<uint8_t> ControlCells(bool substitute) {
  Canvas c(256, 256, kKeyBlue);
  // Close button.
  for (int pressed = 0; pressed < 2; ++pressed) {
    const int l = 96 + 16 * pressed;
    c.FillRect(l, 0, 16, 16, pressed ? MakeRgb(200, 60, 50) : MakeRgb(150, 30, 30));
    c.Bevel(l, 0, 16, 16, kGold, kEtchDark);
    const int o = pressed;
    c.Line(l + 4 + o, 4 + o, l + 11 + o, 11 + o, kWhite);
    c.Line(l + 11 + o, 4 + o, l + 4 + o, 11 + o, kWhite);
    c.Line(l + 5 + o, 4 + o, l + 12 + o, 11 + o, kWhite);
    c.Line(l + 12 + o, 4 + o, l + 5 + o, 11 + o, kWhite);
  }
  // Radio buttons: off (96, 16), on (112, 16).
  for (int on = 0; on < 2; ++on) {
    const int l = 96 + 16 * on;
    c.FillEllipse(l + 8, 24, 6, 6, kPanelDark);
    c.Ellipse(l + 8, 24, 6, 6, kGold);
    if (on) c.FillEllipse(l + 8, 24, 3, 3, kWhite);
  }
  // Repeat buttons: (98, 32) right, (130, 32) left; pressed one row lower.
  Arrow(c, 98, 32, 126, 47, 1, false);
  Arrow(c, 98, 48, 126, 63, 1, true);
  Arrow(c, 130, 32, 158, 47, 0, false);
  Arrow(c, 130, 48, 158, 63, 0, true);
  // Check box: on (160, 32), off (160, 44).
  for (int off = 0; off < 2; ++off) {
    const int t = 32 + 12 * off;
    c.FillRect(160, t, 12, 12, kPanelDark);
    c.Frame(160, t, 12, 12, kGold);
    if (!off) {
      c.Line(162, t + 6, 165, t + 9, kWhite);
      c.Line(165, t + 9, 170, t + 2, kWhite);
      c.Line(162, t + 5, 165, t + 8, kWhite);
      c.Line(165, t + 8, 170, t + 1, kWhite);
    }
  }
  // Load and save buttons.
  Button(c, 192, 32, 250, 56, "LOAD", false);
  Button(c, 192, 56, 250, 80, "LOAD", true);
  Button(c, 192, 80, 250, 104, "SAVE", false);
  Button(c, 192, 104, 250, 128, "SAVE", true);
  // List box highlight tile.
  c.VerticalGradient(120, 64, 60, 15, MakeRgb(170, 130, 60), MakeRgb(110, 80, 30));
  // Spin buttons: (160, 88) down, (176, 88) up; pressed one row lower.
  Arrow(c, 160, 88, 176, 103, 3, false);
  Arrow(c, 160, 104, 176, 119, 3, true);
  Arrow(c, 176, 88, 192, 103, 2, false);
  Arrow(c, 176, 104, 192, 119, 2, true);
  // Yes / No / OK / Cancel; the No and Cancel pressed cells sit 8 pixels lower.
  Button(c, 0, 120, 58, 144, "YES", false);
  Button(c, 64, 120, 122, 144, "YES", true);
  Button(c, 128, 120, 186, 144, "NO", false);
  Button(c, 192, 128, 250, 152, "NO", true);
  Button(c, 0, 144, 58, 168, "OK", false);
  Button(c, 64, 144, 122, 168, "OK", true);
  Button(c, 128, 144, 186, 168, "CANCEL", false);
  Button(c, 192, 152, 250, 176, "CANCEL", true);
  // Toggle: on (0, 168), off (16, 168), 15 pixels wide.
  c.FillRect(0, 168, 16, 16, MakeRgb(60, 150, 60));
  c.Bevel(0, 168, 16, 16, kGold, kEtchDark);
  c.FillEllipse(8, 176, 3, 3, kWhite);
  c.FillRect(16, 168, 15, 16, MakeRgb(90, 40, 40));
  c.Bevel(16, 168, 15, 16, kEtchDark, kGold);
  // Face frame piece (160, 192)-(206, 238): a 46-pixel frame, its middle keyed.
  c.Frame(160, 192, 46, 46, kEtchDark);
  c.Frame(161, 193, 44, 44, kGold, 2);
  return EncodeBmp(c, {0, substitute});
}

// One large window frame; windows take its top-left part and its right and
// bottom 8-pixel edges.
std::vector<uint8_t> WindowFrame(bool substitute) {
  const int w = 640, h = 480;
  Canvas c(w, h, kPanel);
  c.VerticalGradient(0, 0, w, h, MakeRgb(52, 60, 92), MakeRgb(30, 34, 56), 8);
  for (int y = 24; y < h; y += 24) c.FillRect(4, y, w - 12, 1, Mix(kPanel, kEtchLight, 40));
  // Top and left edges.
  c.FillRect(0, 0, w, 1, kEtchDark);
  c.FillRect(0, 0, 1, h, kEtchDark);
  c.FillRect(1, 1, w - 2, 2, kGold);
  c.FillRect(1, 1, 2, h - 2, kGold);
  c.FillRect(3, 3, w - 6, 1, kEtchLight);
  c.FillRect(3, 3, 1, h - 6, kEtchLight);
  // Right and bottom 8-pixel edges.
  c.FillRect(w - 8, 0, 8, h, kPanelDark);
  c.FillRect(0, h - 8, w, 8, kPanelDark);
  c.FillRect(w - 8, 1, 1, h - 8, kEtchLight);
  c.FillRect(1, h - 8, w - 8, 1, kEtchLight);
  c.FillRect(w - 4, 1, 2, h - 2, kGold);
  c.FillRect(1, h - 4, w - 2, 2, kGold);
  c.FillRect(w - 1, 0, 1, h, kEtchDark);
  c.FillRect(0, h - 1, w, 1, kEtchDark);
  // Rounded corners through the key colour.
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3 - k; ++j) {
      c.Set(k, j, kKeyBlue);
      c.Set(w - 1 - k, j, kKeyBlue);
      c.Set(k, h - 1 - j, kKeyBlue);
      c.Set(w - 1 - k, h - 1 - j, kKeyBlue);
    }
  return EncodeBmp(c, {0, substitute});
}

// The yes/no box's own frame, 271 x 82.
std::vector<uint8_t> MessageFrame(bool substitute) {
  const int w = 271, h = 82;
  Canvas c(w, h, kKeyBlue);
  c.FillRect(2, 2, w - 4, h - 4, kPanel);
  c.VerticalGradient(4, 4, w - 8, h - 8, MakeRgb(60, 66, 100), MakeRgb(32, 36, 58), 6);
  c.Frame(0, 2, w, h - 4, kEtchDark);
  c.Frame(2, 0, w - 4, h, kEtchDark);
  c.Frame(2, 2, w - 4, h - 4, kGold, 2);
  c.Frame(5, 5, w - 10, h - 10, kEtchLight);
  return EncodeBmp(c, {0, substitute});
}

}  // namespace

void AddDialogSkin(std::vector<MediaEntry>* out) {
  out->push_back({"Data1\\Bitmap1\\Map\\Dialog\\d1.BMP", Reader::kPicture, false,
                  "LoadDialogSkin: cells of the dialog controls", ControlCells});
  out->push_back({"Data1\\Bitmap1\\Map\\Dialog\\dialog.BMP", Reader::kPicture, false,
                  "WindowBase::CreateSurfaces: the window frame skin", WindowFrame});
  out->push_back({"Data1\\Bitmap1\\Map\\Dialog\\d4.BMP", Reader::kPicture, false,
                  "MessageBoxWindow::CreateSurfaces: the yes/no box frame", MessageFrame});
}

}  // namespace mkmedia

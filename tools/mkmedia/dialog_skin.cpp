// The dialog skin: the control cells picture, the window frame picture and
// the message box frame, all keyed on pure blue.
#include <algorithm>

#include "campaign/windows/window_media.h"
#include "engine/ui/skin_cells.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/manifest.h"

namespace mkmedia {
namespace {

namespace cell = engine::skin_cells;
using platform::Rect;

// None of these tones may equal kKeyBlue, because the pictures here are keyed on it and such
// pixels would turn transparent.
constexpr Rgb kPanel = MakeRgb(46, 52, 78);
constexpr Rgb kPanelDark = MakeRgb(28, 32, 50);
constexpr Rgb kGold = MakeRgb(224, 201, 133);
constexpr Rgb kEtchDark = MakeRgb(41, 41, 24);
constexpr Rgb kEtchLight = MakeRgb(140, 140, 123);
constexpr Rgb kButton = MakeRgb(92, 70, 40);
constexpr Rgb kButtonPressed = MakeRgb(150, 110, 50);

// The cell's right and bottom are exclusive, hence r - 1 and b - 1 for the corner pixels. Those
// are cut last, since the fill and the frame both cover them.
void Button(Canvas& c, const Rect& cell, const char* label, bool pressed) {
  const int l = cell.left, t = cell.top, r = cell.right, b = cell.bottom;
  const int w = r - l, h = b - t;
  c.FillRect(l, t, w, h, pressed ? kButtonPressed : kButton);
  c.Frame(l, t, w, h, kEtchDark);
  // Swapping the light and dark edges turns the raised button into a sunken one. Together with the
  // label's shift of one pixel this makes the press visible.
  c.Bevel(l + 1, t + 1, w - 2, h - 2, pressed ? kEtchDark : kGold, pressed ? kGold : kEtchDark);
  const int off = pressed ? 1 : 0;
  // 7 is the height of the font at scale 1, so the label is centred vertically: a cell 21 high
  // leaves 7 rows above it.
  c.TextCentered(l + w / 2 + off, t + (h - 7) / 2 + off, label, pressed ? kWhite : kGold);
  // Cut the corners so that the key colour rounds them.
  for (int k : {l, r - 1})
    for (int j : {t, b - 1}) c.Set(k, j, kKeyBlue);
}

// dir is 0 left, 1 right, 2 up and anything else down. Unlike Button it draws no outer frame and
// keeps its corners square.
void Arrow(Canvas& c, const Rect& cell, int dir, bool pressed) {
  const int l = cell.left, t = cell.top, w = cell.Width(), h = cell.Height();
  c.FillRect(l, t, w, h, pressed ? kButtonPressed : kButton);
  c.Bevel(l, t, w, h, pressed ? kEtchDark : kGold, pressed ? kGold : kEtchDark);
  const int cx = l + w / 2 + (pressed ? 1 : 0), cy = t + h / 2 + (pressed ? 1 : 0);
  // A third of the shorter side keeps the arrow off the bevel even in a narrow cell. In a 16 x 16
  // cell a is 5, so the arrow spans 3 to 13 around the centre at 8.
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

// Paints each control state into its rectangle from skin_cells, so moving a cell there moves the
// art with it. Whatever no cell covers keeps the key fill.
std::vector<uint8_t> ControlCells(bool substitute) {
  Canvas c(256, 256, kKeyBlue);
  // Close button.
  for (int pressed = 0; pressed < 2; ++pressed) {
    const Rect& r = pressed ? cell::kClosePressed : cell::kClose;
    const int l = r.left, t = r.top;
    c.FillRect(l, t, r.Width(), r.Height(), pressed ? MakeRgb(200, 60, 50) : MakeRgb(150, 30, 30));
    c.Bevel(l, t, r.Width(), r.Height(), kGold, kEtchDark);
    // A pressed cross moves one pixel right and down, as the labels and arrows do.
    const int o = pressed;
    c.Line(l + 4 + o, t + 4 + o, l + 11 + o, t + 11 + o, kWhite);
    c.Line(l + 11 + o, t + 4 + o, l + 4 + o, t + 11 + o, kWhite);
    // Both diagonals are drawn again one column to the right, which makes the strokes two pixels
    // wide.
    c.Line(l + 5 + o, t + 4 + o, l + 12 + o, t + 11 + o, kWhite);
    c.Line(l + 12 + o, t + 4 + o, l + 5 + o, t + 11 + o, kWhite);
  }
  // Radio buttons.
  for (int on = 0; on < 2; ++on) {
    const Rect& r = on ? cell::kRadioOn : cell::kRadioOff;
    const int cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
    // Only the disc is painted, so the cell's corners stay key blue and the button looks round.
    c.FillEllipse(cx, cy, 6, 6, kPanelDark);
    c.Ellipse(cx, cy, 6, 6, kGold);
    if (on) c.FillEllipse(cx, cy, 3, 3, kWhite);
  }
  Arrow(c, cell::kRepeatRight, 1, false);
  Arrow(c, cell::kRepeatRightPressed, 1, true);
  Arrow(c, cell::kRepeatLeft, 0, false);
  Arrow(c, cell::kRepeatLeftPressed, 0, true);
  // Counts the other way round from the radio loop: 0 is the ticked box here.
  for (int off = 0; off < 2; ++off) {
    const Rect& r = off ? cell::kCheckOff : cell::kCheckOn;
    const int l = r.left, t = r.top;
    c.FillRect(l, t, r.Width(), r.Height(), kPanelDark);
    c.Frame(l, t, r.Width(), r.Height(), kGold);
    if (!off) {
      c.Line(l + 2, t + 6, l + 5, t + 9, kWhite);
      c.Line(l + 5, t + 9, l + 10, t + 2, kWhite);
      // The same tick one row higher, to thicken it.
      c.Line(l + 2, t + 5, l + 5, t + 8, kWhite);
      c.Line(l + 5, t + 8, l + 10, t + 1, kWhite);
    }
  }
  Button(c, cell::kLoad, "LOAD", false);
  Button(c, cell::kLoadPressed, "LOAD", true);
  Button(c, cell::kSave, "SAVE", false);
  Button(c, cell::kSavePressed, "SAVE", true);
  const Rect& hl = cell::kHighlight;
  c.VerticalGradient(hl.left, hl.top, hl.Width(), hl.Height(), MakeRgb(170, 130, 60), MakeRgb(110, 80, 30));
  Arrow(c, cell::kSpinDown, 3, false);
  Arrow(c, cell::kSpinDownPressed, 3, true);
  Arrow(c, cell::kSpinUp, 2, false);
  Arrow(c, cell::kSpinUpPressed, 2, true);
  Button(c, cell::kYes, "YES", false);
  Button(c, cell::kYesPressed, "YES", true);
  Button(c, cell::kNo, "NO", false);
  Button(c, cell::kNoPressed, "NO", true);
  Button(c, cell::kOk, "OK", false);
  Button(c, cell::kOkPressed, "OK", true);
  Button(c, cell::kCancel, "CANCEL", false);
  Button(c, cell::kCancelPressed, "CANCEL", true);
  // The two states differ in three ways: the on cell is green, raised and dotted, the off cell
  // red, sunken and without a dot.
  const Rect& on = cell::kToggleOn;
  const Rect& off = cell::kToggleOff;
  c.FillRect(on.left, on.top, on.Width(), on.Height(), MakeRgb(60, 150, 60));
  c.Bevel(on.left, on.top, on.Width(), on.Height(), kGold, kEtchDark);
  c.FillEllipse(on.left + on.Width() / 2, on.top + on.Height() / 2, 3, 3, kWhite);
  c.FillRect(off.left, off.top, off.Width(), off.Height(), MakeRgb(90, 40, 40));
  c.Bevel(off.left, off.top, off.Width(), off.Height(), kEtchDark, kGold);
  // The save window's frame around its ten faces, its middle keyed.
  const Rect& faces = campaign::window_media::kSaveFaceFrameCell;
  // Two nested outlines, each one pixel thick. Nothing fills the inside, so the key colour stays
  // there and the faces can show through.
  c.Frame(faces.left, faces.top, faces.Width(), faces.Height(), kEtchDark);
  c.Frame(faces.left + 1, faces.top + 1, faces.Width() - 2, faces.Height() - 2, kGold);
  // Face frame piece (160, 192)-(206, 238): a 46-pixel frame, its middle keyed.
  c.Frame(160, 192, 46, 46, kEtchDark);
  // One dark and two gold pixels on each side leave a middle of 40 x 40 in the key colour.
  c.Frame(161, 193, 44, 44, kGold, 2);
  return EncodeBmp(c, {0, substitute});
}

// One large window frame; windows take its top-left part and its right and
// bottom 8-pixel edges.
std::vector<uint8_t> WindowFrame(bool substitute) {
  const int w = 640, h = 480;
  Canvas c(w, h, kPanel);
  c.VerticalGradient(0, 0, w, h, MakeRgb(52, 60, 92), MakeRgb(30, 34, 56), 8);
  // Faint rules at rows 24, 48 and so on to 456. They end at column 632, where the right edge
  // begins.
  for (int y = 24; y < h; y += 24) c.FillRect(4, y, w - 12, 1, Mix(kPanel, kEtchLight, 40));
  // Top and left edges.
  c.FillRect(0, 0, w, 1, kEtchDark);
  c.FillRect(0, 0, 1, h, kEtchDark);
  // The top and left rims are 4 pixels deep, from outside in: one dark, two gold, one light.
  c.FillRect(1, 1, w - 2, 2, kGold);
  c.FillRect(1, 1, 2, h - 2, kGold);
  c.FillRect(3, 3, w - 6, 1, kEtchLight);
  c.FillRect(3, 3, 1, h - 6, kEtchLight);
  // Right and bottom 8-pixel edges.
  c.FillRect(w - 8, 0, 8, h, kPanelDark);
  // Both strips are filled before any line is drawn on them. They cross in the bottom right
  // corner, so a line drawn between the two fills would be wiped there.
  c.FillRect(0, h - 8, w, 8, kPanelDark);
  c.FillRect(w - 8, 1, 1, h - 8, kEtchLight);
  c.FillRect(1, h - 8, w - 8, 1, kEtchLight);
  // Gold takes columns w - 4 and w - 3, and the dark outline below takes w - 1. The bottom edge
  // repeats the same spacing in rows.
  c.FillRect(w - 4, 1, 2, h - 2, kGold);
  c.FillRect(1, h - 4, w - 2, 2, kGold);
  c.FillRect(w - 1, 0, 1, h, kEtchDark);
  c.FillRect(0, h - 1, w, 1, kEtchDark);
  // Rounded corners through the key colour.
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3 - k; ++j) {
      // Clears 3, 2 and 1 pixels in successive columns, mirrored into all four corners. This has
      // to come after the edges, which would paint the corners over again.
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
  // This frame is 2 pixels short at top and bottom, and the next is 2 short at left and right.
  // Neither touches the 2 x 2 squares in the corners, so these keep the key colour and the box
  // looks rounded.
  c.Frame(0, 2, w, h - 4, kEtchDark);
  c.Frame(2, 0, w - 4, h, kEtchDark);
  c.Frame(2, 2, w - 4, h - 4, kGold, 2);
  c.Frame(5, 5, w - 10, h - 10, kEtchLight);
  return EncodeBmp(c, {0, substitute});
}

}  // namespace

// The three drawing functions already take the bool that the entry passes, so they are stored
// directly and called later. They hand it on to EncodeBmp, and the drawing itself does not depend
// on it.
void AddDialogSkin(std::vector<MediaEntry>* out) {
  out->push_back({"Data1\\Bitmap1\\Map\\Dialog\\d1.BMP", Reader::kPicture, false,
                  "LoadDialogSkin: cells of the dialog controls", ControlCells});
  out->push_back({"Data1\\Bitmap1\\Map\\Dialog\\dialog.BMP", Reader::kPicture, false,
                  "WindowBase::CreateSurfaces: the window frame skin", WindowFrame});
  out->push_back({"Data1\\Bitmap1\\Map\\Dialog\\d4.BMP", Reader::kPicture, false,
                  "MessageBoxWindow::CreateSurfaces: the yes/no box frame", MessageFrame});
}

}  // namespace mkmedia

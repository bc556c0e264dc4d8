// Event and command pictures in their frame, and the full-screen battle event
// pictures. The framed set is written as substitutes, so that the game's
// substitute reading (transformed headers included) is used on every run.
#include <cstdio>

#include "mkmedia/bmp_writer.h"
#include "mkmedia/command_pictures.h"
#include "mkmedia/manifest.h"

namespace mkmedia {
namespace {

// The inner picture's size is shared: EventFrame cuts its window from it and Inner draws a canvas
// of the same size, so the two stay matched when it changes.
constexpr int kInnerWidth = 240, kInnerHeight = 150;
constexpr int kEventPictures = 23, kCommandPictures = 8, kBattleEventPictures = 47;
constexpr Rgb kGold = MakeRgb(224, 201, 133);

// The frame is 260 x 183: the 240 x 150 window sits at (10, 23), which leaves 10 pixels at the
// left, right and bottom and a 23-pixel band on top for the ornaments.
std::vector<uint8_t> EventFrame(bool substitute) {
  const int w = kInnerWidth + 20, h = kInnerHeight + 33;
  Canvas c(w, h, kKeyBlue);
  // Two overlapping plates, one narrower and one shorter by 2 pixels a side, leave a 2 x 2 notch
  // of the key colour in each corner.
  c.FillRect(2, 0, w - 4, h, MakeRgb(90, 30, 30));
  c.FillRect(0, 2, w, h - 4, MakeRgb(90, 30, 30));
  c.Frame(2, 2, w - 4, h - 4, kGold, 2);
  c.FillRect(10, 23, kInnerWidth, kInnerHeight, MakeRgb(16, 16, 24));
  c.Frame(9, 22, kInnerWidth + 2, kInnerHeight + 2, MakeRgb(41, 41, 24));
  for (int x = 16; x < w - 16; x += 12) c.FillTriangle(x, 8, x + 4, 12, x, 16, kGold);
  return EncodeBmp(c, {0, substitute});
}

// The remainder picks the shape, so numbers five apart share one and differ by colour alone.
// Shapes are centred on (cx, cy) and scale with r.
void Symbol(Canvas& c, int kind, int cx, int cy, int r, Rgb col) {
  switch (kind % 5) {
    case 0:
      c.FillEllipse(cx, cy, r, r, col);
      break;  // sun
    case 1:   // moon
      c.FillEllipse(cx, cy, r, r, col);
      // A dark disc laid over the bright one makes the crescent: with r = 22 it sits 11 pixels
      // right and 7 up, so the lit part is left at the lower left.
      c.FillEllipse(cx + r / 2, cy - r / 3, r, r, Mix(col, kBlack, 200));
      break;
    case 2:
      c.FillTriangle(cx, cy - r, cx - r, cy + r, cx + r, cy + r, col);
      break;  // flame
    case 3:   // tower
      c.FillRect(cx - r / 2, cy - r, r, 2 * r, col);
      for (int k = -1; k <= 1; ++k) c.FillRect(cx + k * r / 3 - 2, cy - r - 4, 4, 4, col);
      break;
    default:  // wave
      for (int k = 0; k < 3; ++k) c.Ellipse(cx, cy + k * 6, r, r / 3, col);
      break;
  }
}

std::vector<uint8_t> Inner(const char* label, int n, bool substitute) {
  Canvas c(kInnerWidth, kInnerHeight);
  // Hues are handed on unreduced (n = 10 gives 370), so this relies on Hsv taking angles past 360.
  const Rgb sky = Hsv(n * 37, 120, 200);
  c.VerticalGradient(0, 0, kInnerWidth, kInnerHeight * 2 / 3, sky, Mix(sky, kWhite, 120), 6);
  // The extra row covers the rounding of the two thirds. At a height of 150 the ground starts at
  // 100 and runs 51 rows, one past the bottom, which is left to Canvas to clip.
  c.VerticalGradient(0, kInnerHeight * 2 / 3, kInnerWidth, kInnerHeight / 3 + 1, Hsv(n * 37 + 120, 140, 120),
                     Hsv(n * 37 + 120, 140, 60), 4);
  Symbol(c, n, kInnerWidth * 3 / 4, kInnerHeight / 3, 22, Hsv(n * 37 + 180, 200, 240));
  c.TextCentered(kInnerWidth / 2, kInnerHeight - 30, label, kWhite, 2);
  return EncodeBmp(c, {0, substitute});
}

// n must be 0 to 7, as the table is indexed unchecked. The names are drawn just when CommandScene
// has nothing for n.
const char* CommandName(int n) {
  static const char* const names[kCommandPictures] = {"SEARCH",    "BARRIER",   "COMMAND 2", "ALLIANCE",
                                                      "COMMAND 4", "COMMAND 5", "WAR",       "PLUNDER"};
  return names[n];
}

// 640 x 480 in 16 colours: sky, hills, a banner with the number.
std::vector<uint8_t> BattleEvent(int n, bool substitute) {
  Canvas c(640, 480);
  const Rgb sky = Hsv(n * 29, 100, 210);
  c.VerticalGradient(0, 0, 640, 300, Mix(sky, kBlack, 60), Mix(sky, kWhite, 90), 5);
  const Rgb hill = Hsv(n * 29 + 150, 120, 110);
  for (int k = 0; k < 5; ++k) {
    // Peaks depend on n and k alone. Centres fall in columns 0 to 639 and tops in rows 150 to 229,
    // so a hill 360 pixels wide can run past either side.
    const int x = static_cast<int>(Hash(n * 11 + k) % 640);
    c.FillTriangle(x - 180, 300, x, 150 + static_cast<int>(Hash(n * 13 + k) % 80), x + 180, 300, hill);
  }
  c.VerticalGradient(0, 300, 640, 180, Hsv(n * 29 + 90, 130, 120), Hsv(n * 29 + 90, 130, 50), 3);
  c.FillRect(170, 60, 300, 110, MakeRgb(90, 30, 30));
  c.Frame(170, 60, 300, 110, kGold, 3);
  char label[16];
  std::snprintf(label, sizeof label, "BI %02d", n);
  c.TextCentered(320, 80, label, kGold, 8);
  c.TextCentered(320, 148, "BATTLE EVENT", kWhite, 2);
  return EncodeBmp(c, {0, substitute});
}

}  // namespace

// Nothing is drawn here: each entry holds a function that paints and encodes its picture when
// called.
void AddEventPictures(std::vector<MediaEntry>* out) {
  out->push_back({"Data2\\Bitmap2\\Event\\Com-eve.BMP", Reader::kPicture, true,
                  "LoadEventPicture, LoadCommandPicture: the frame", EventFrame});
  for (int i = 0; i < kEventPictures; ++i) {
    char path[64], label[16];
    std::snprintf(path, sizeof path, "Data2\\Bitmap2\\Event\\event%02d.BMP", i);
    std::snprintf(label, sizeof label, "EVENT %02d", i);
    // The entry's function outlives this pass of the loop, so it captures a string of its own
    // rather than the local buffer.
    std::string l = label;
    out->push_back({path, Reader::kPicture, true, "LoadEventPicture: the inner picture",
                    [l, i](bool sub) { return Inner(l.c_str(), i, sub); }});
  }
  for (int n = 0; n < kCommandPictures; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "Data2\\Bitmap2\\Event\\command%d.BMP", n);
    out->push_back({path, Reader::kPicture, true, "LoadCommandPicture: the inner picture",
                    [n](bool sub) {
                      std::vector<uint8_t> scene = CommandScene(n, sub);
                      // An empty scene falls back to the labelled drawing. Adding 40 keeps the
                      // symbol, since 40 is a multiple of five, but shifts the hue: command 0
                      // starts at 1480, that is 40 degrees, where event 0 starts at 0.
                      return scene.empty() ? Inner(CommandName(n), n + 40, sub) : scene;
                    }});
  }
  for (int n = 0; n < kBattleEventPictures; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "Data2\\Bitmap2\\Attack\\Event\\Bi%02d.BMP", n);
    out->push_back({path, Reader::kPicture, false, "LoadBattleEventPicture: a story page's picture",
                    [n](bool sub) { return BattleEvent(n, sub); }});
  }
}

}  // namespace mkmedia

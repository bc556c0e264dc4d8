// Event and command pictures in their frame, and the full-screen battle event
// pictures. The framed set is written as substitutes, so that the game's
// substitute reading (transformed headers included) is used on every run.
#include <cstdio>

#include "mkmedia/bmp_writer.h"
#include "mkmedia/event_art.h"
#include "mkmedia/manifest.h"

namespace mkmedia {
namespace {

constexpr int kInnerWidth = 240, kInnerHeight = 150;
constexpr int kEventPictures = 23, kCommandPictures = 8, kBattleEventPictures = 47;
constexpr Rgb kGold = MakeRgb(224, 201, 133);

std::vector<uint8_t> EventFrame(bool substitute) {
  const int w = kInnerWidth + 20, h = kInnerHeight + 33;
  Canvas c(w, h, kKeyBlue);
  c.FillRect(2, 0, w - 4, h, MakeRgb(90, 30, 30));
  c.FillRect(0, 2, w, h - 4, MakeRgb(90, 30, 30));
  c.Frame(2, 2, w - 4, h - 4, kGold, 2);
  c.FillRect(10, 23, kInnerWidth, kInnerHeight, MakeRgb(16, 16, 24));
  c.Frame(9, 22, kInnerWidth + 2, kInnerHeight + 2, MakeRgb(41, 41, 24));
  for (int x = 16; x < w - 16; x += 12) c.FillTriangle(x, 8, x + 4, 12, x, 16, kGold);
  return EncodeBmp(c, {0, substitute});
}

std::vector<uint8_t> Inner(int n, bool command, bool substitute) {
  Canvas c(kInnerWidth, kInnerHeight);
  if (command) {
    PaintCommandScene(c, n);
  } else {
    PaintEventScene(c, n);
  }
  return EncodeBmp(c, {0, substitute});
}

// 640 x 480: a battle, a castle, people or a landscape.
std::vector<uint8_t> BattleEvent(int n, bool substitute) {
  Canvas c(640, 480);
  PaintBattleEventScene(c, n);
  return EncodeBmp(c, {0, substitute});
}

}  // namespace

void AddEventPictures(std::vector<MediaEntry>* out) {
  out->push_back({"Data2\\Bitmap2\\Event\\Com-eve.BMP", Reader::kPicture, true,
                  "LoadEventPicture, LoadCommandPicture: the frame", EventFrame});
  for (int i = 0; i < kEventPictures; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, "Data2\\Bitmap2\\Event\\event%02d.BMP", i);
    out->push_back({path, Reader::kPicture, true, "LoadEventPicture: the inner picture",
                    [i](bool sub) { return Inner(i, false, sub); }});
  }
  for (int n = 0; n < kCommandPictures; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "Data2\\Bitmap2\\Event\\command%d.BMP", n);
    out->push_back({path, Reader::kPicture, true, "LoadCommandPicture: the inner picture",
                    [n](bool sub) { return Inner(n, true, sub); }});
  }
  for (int n = 0; n < kBattleEventPictures; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "Data2\\Bitmap2\\Attack\\Event\\Bi%02d.BMP", n);
    out->push_back({path, Reader::kPicture, false, "LoadBattleEventPicture: a story page's picture",
                    [n](bool sub) { return BattleEvent(n, sub); }});
  }
}

}  // namespace mkmedia

// General faces: one per general and face size, each with its own colours,
// hair, headgear and beard, so that every general can be told apart at a
// glance without a label on his face.
#include <cstdio>

#include "mkmedia/bmp_writer.h"
#include "mkmedia/manifest.h"

namespace mkmedia {
namespace {

constexpr int kGenerals = 217;
// Square faces by size; the map's panel shows the portrait size, 100 x 125,
// whose extra height is the general's chest.
struct FaceSize {
  int size, height;
};
constexpr FaceSize kFaceSizes[] = {{40, 40}, {75, 75}, {100, 125}};

constexpr Rgb kSkins[] = {MakeRgb(240, 200, 160), MakeRgb(210, 160, 120), MakeRgb(170, 120, 80), MakeRgb(150, 200, 140),
                          MakeRgb(200, 200, 220)};
constexpr Rgb kHair[] = {MakeRgb(30, 20, 10),    MakeRgb(120, 70, 20), MakeRgb(230, 200, 90),
                         MakeRgb(200, 200, 200), MakeRgb(160, 30, 30), MakeRgb(40, 60, 140)};

std::vector<uint8_t> Face(int g, int s, int height, bool substitute) {
  const uint32_t h = Hash(static_cast<uint32_t>(g) * 7919u + 17u);
  Canvas c(s, height);
  const Rgb bg = Hsv((g * 47) % 360, 110, 190);
  c.VerticalGradient(0, 0, s, height, bg, Mix(bg, kBlack, 120), 4);
  const int chest = height - s;

  const Rgb armour = Hsv((h >> 8) % 360, 150, 150);
  const Rgb skin = kSkins[(h >> 4) % 5];
  const Rgb hair = kHair[(h >> 12) % 6];
  const int cx = s / 2, cy = s * 42 / 100;
  const int rx = s * 24 / 100, ry = s * 30 / 100;

  // Shoulders, and on a portrait the breastplate below them.
  c.FillEllipse(cx, s + s / 10, s * 45 / 100, s * 35 / 100, armour);
  if (chest > 0) {
    c.FillRect(cx - s * 45 / 100, s, s * 90 / 100 + 1, chest, armour);
    c.FillRect(cx - 1, s, 3, chest, Mix(armour, kWhite, 70));
    c.FillRect(cx - s * 45 / 100, height - chest / 3, s * 90 / 100 + 1, 2, Mix(armour, kBlack, 90));
  }
  c.FillRect(cx - s / 10, cy + ry - 2, s / 5, s / 8, skin);
  // Head.
  c.FillEllipse(cx, cy, rx, ry, skin);
  const int style = (h >> 16) % 4;
  if (style == 0) {  // short hair
    for (int y = cy - ry - 1; y < cy - ry / 3; ++y)
      for (int x = cx - rx - 1; x <= cx + rx + 1; ++x) {
        const int dx = x - cx, dy = y - cy;
        if (dx * dx * (ry + 1) * (ry + 1) + dy * dy * (rx + 1) * (rx + 1) <= (rx + 1) * (rx + 1) * (ry + 1) * (ry + 1))
          c.Set(x, y, hair);
      }
  } else if (style == 1) {  // long hair
    c.FillRect(cx - rx - 1, cy - ry / 2, s / 10 + 1, ry + ry / 2, hair);
    c.FillRect(cx + rx - s / 10, cy - ry / 2, s / 10 + 1, ry + ry / 2, hair);
    c.FillEllipse(cx, cy - ry / 2, rx + 1, ry / 2 + 1, hair);
  } else if (style == 2) {  // helmet with a crest
    const Rgb steel = MakeRgb(150, 155, 165);
    c.FillEllipse(cx, cy - ry / 3, rx + 2, ry * 2 / 3, steel);
    c.FillRect(cx - rx - 2, cy - ry / 3, 2 * rx + 5, s / 14 + 1, Mix(steel, kBlack, 80));
    c.FillRect(cx - 1, cy - ry - s / 8, 3, s / 6, armour);
  } else {  // hood
    c.Ellipse(cx, cy, rx + 2, ry + 2, hair);
    c.Ellipse(cx, cy, rx + 1, ry + 1, hair);
    c.FillEllipse(cx, cy - ry / 2, rx + 2, ry / 2, hair);
  }
  // Eyes, mouth and, for some, a beard.
  const int ey = cy + ry / 8, ex = rx / 2;
  const int eye = s >= 60 ? 2 : 1;
  c.FillRect(cx - ex - eye / 2, ey, eye + 1, eye + 1, kBlack);
  c.FillRect(cx + ex - eye / 2, ey, eye + 1, eye + 1, kBlack);
  c.FillRect(cx - ex - eye, ey - eye - 1, eye * 2 + 1, 1, Mix(hair, kBlack, 60));
  c.FillRect(cx + ex - eye, ey - eye - 1, eye * 2 + 1, 1, Mix(hair, kBlack, 60));
  if ((h >> 20) % 3 == 0) {
    c.FillEllipse(cx, cy + ry * 2 / 3, rx * 2 / 3, ry / 3, hair);
  } else {
    c.FillRect(cx - rx / 3, cy + ry / 2, rx * 2 / 3, 1, MakeRgb(120, 40, 40));
  }
  c.Frame(0, 0, s, height, MakeRgb(20, 20, 30));
  return EncodeBmp(c, {0, substitute});
}

}  // namespace

void AddFaces(std::vector<MediaEntry>* out) {
  for (const FaceSize& f : kFaceSizes) {
    for (int g = 0; g < kGenerals; ++g) {
      char path[96];
      std::snprintf(path, sizeof path, "Data1\\Bitmap1\\face\\%d\\f%d-%03d.BMP", f.size, f.size, g);
      out->push_back({path, Reader::kPicture, false, "LoadFace: the general's face",
                      [g, f](bool sub) { return Face(g, f.size, f.height, sub); }});
    }
  }
}

}  // namespace mkmedia

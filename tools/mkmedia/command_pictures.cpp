// Scenes of the player's diplomacy and search commands: figures in a
// landscape or a hall, drawn from shapes so that each reads as its deed.
#include "mkmedia/command_pictures.h"

#include "mkmedia/bmp_writer.h"
#include "mkmedia/canvas.h"

namespace mkmedia {
namespace {

constexpr int kW = 240, kH = 150;
constexpr Rgb kGold = MakeRgb(224, 201, 133);
constexpr Rgb kSkin = MakeRgb(222, 180, 140);

// A standing figure with its feet at (x, y): cloak, head and a belt.
void Figure(Canvas& c, int x, int y, int h, Rgb cloak) {
  const int w = h / 3;
  c.FillTriangle(x, y - h * 3 / 4, x - w, y, x + w, y, cloak);
  c.FillRect(x - w / 3, y - h * 4 / 5, w * 2 / 3, h / 3, cloak);
  c.FillRect(x - w / 2, y - h / 2, w, 2, Mix(cloak, kBlack, 120));
  c.FillEllipse(x, y - h * 7 / 8, h / 8 + 1, h / 8 + 1, kSkin);
}

void Banner(Canvas& c, int x, int top, int pole, Rgb cloth) {
  c.FillRect(x, top, 2, pole, MakeRgb(90, 60, 30));
  c.FillRect(x + 2, top + 2, 26, 16, cloth);
  c.FillTriangle(x + 2, top + 18, x + 28, top + 18, x + 15, top + 26, cloth);
  c.FillEllipse(x + 15, top + 10, 4, 4, kGold);
}

void Hall(Canvas& c, Rgb wall) {
  c.VerticalGradient(0, 0, kW, kH * 2 / 3, Mix(wall, kBlack, 120), wall, 6);
  c.VerticalGradient(0, kH * 2 / 3, kW, kH / 3 + 1, MakeRgb(110, 70, 50), MakeRgb(60, 36, 26), 4);
  for (int x = 20; x < kW; x += 70) {
    c.FillRect(x, 10, 12, kH * 2 / 3 - 10, Mix(wall, kWhite, 60));
    c.FillRect(x - 3, 8, 18, 6, Mix(wall, kWhite, 100));
  }
}

void Search(Canvas& c) {
  c.VerticalGradient(0, 0, kW, 95, MakeRgb(20, 24, 60), MakeRgb(70, 60, 110), 6);
  for (int i = 0; i < 14; ++i)
    c.Set(static_cast<int>(Hash(i * 7 + 1) % kW), static_cast<int>(Hash(i * 7 + 2) % 70), kWhite);
  c.FillEllipse(190, 28, 12, 12, MakeRgb(240, 236, 200));
  for (int k = 0; k < 3; ++k) c.FillEllipse(40 + k * 90, 105, 80, 28, Hsv(110 + k * 8, 120, 70 - k * 8));
  c.FillRect(0, 110, kW, 40, MakeRgb(40, 60, 36));
  c.FillTriangle(60, 150, 190, 150, 150, 110, MakeRgb(96, 84, 60));  // the road
  Figure(c, 70, 138, 40, MakeRgb(70, 90, 150));
  c.FillEllipse(84, 112, 4, 4, MakeRgb(255, 220, 90));  // his lantern
  c.Line(78, 108, 84, 110, MakeRgb(90, 60, 30));
  Figure(c, 182, 116, 22, MakeRgb(140, 60, 60));  // the one he finds
  c.FillTriangle(194, 116, 204, 116, 199, 104, MakeRgb(255, 150, 40));  // his fire
}

void Alliance(Canvas& c) {
  Hall(c, MakeRgb(70, 80, 120));
  Banner(c, 40, 16, 110, MakeRgb(40, 80, 180));
  Banner(c, 170, 16, 110, MakeRgb(180, 40, 40));
  c.FillRect(70, 112, 100, 10, MakeRgb(120, 80, 40));  // the table
  c.FillRect(76, 122, 6, 20, MakeRgb(90, 60, 30));
  c.FillRect(158, 122, 6, 20, MakeRgb(90, 60, 30));
  Figure(c, 98, 112, 52, MakeRgb(40, 80, 180));
  Figure(c, 142, 112, 52, MakeRgb(180, 40, 40));
  c.FillRect(106, 84, 28, 5, kSkin);  // the handshake
  c.FillRect(96, 108, 48, 3, MakeRgb(240, 230, 200));  // the treaty
}

void Vassal(Canvas& c) {
  Hall(c, MakeRgb(110, 60, 60));
  c.FillRect(150, 40, 50, 80, MakeRgb(140, 30, 30));  // the throne's back
  c.Frame(150, 40, 50, 80, kGold, 2);
  c.FillRect(146, 98, 58, 12, kGold);
  Figure(c, 175, 110, 56, MakeRgb(120, 40, 140));
  c.FillTriangle(166, 58, 184, 58, 175, 48, kGold);  // the crown
  // The kneeling lord: a low cloak and a bowed head.
  c.FillTriangle(70, 138, 112, 138, 92, 104, MakeRgb(60, 110, 70));
  c.FillEllipse(104, 106, 6, 6, kSkin);
  c.FillRect(40, 136, 30, 3, MakeRgb(200, 200, 210));  // his sword laid down
}

void Independence(Canvas& c) {
  c.VerticalGradient(0, 0, kW, 100, MakeRgb(250, 170, 90), MakeRgb(250, 230, 170), 6);
  c.FillEllipse(120, 100, 40, 40, MakeRgb(255, 240, 150));  // the rising sun
  for (int k = -4; k <= 4; ++k) c.Line(120, 100, 120 + k * 30, 10, MakeRgb(255, 220, 120));
  c.FillRect(0, 100, kW, 50, MakeRgb(70, 110, 50));
  Banner(c, 112, 30, 90, MakeRgb(40, 120, 60));
  Figure(c, 80, 140, 50, MakeRgb(60, 80, 150));
  Figure(c, 160, 140, 50, MakeRgb(150, 80, 50));
  // A broken chain on the grass.
  for (int k = 0; k < 4; ++k) c.Ellipse(30 + k * 9, 134, 5, 3, MakeRgb(120, 120, 130));
  for (int k = 0; k < 4; ++k) c.Ellipse(190 + k * 9, 134, 5, 3, MakeRgb(120, 120, 130));
}

}  // namespace

std::vector<uint8_t> CommandScene(int n, bool substitute) {
  Canvas c(kW, kH);
  switch (n) {
    case 0: Search(c); break;
    case 3: Alliance(c); break;
    case 4: Vassal(c); break;
    case 5: Independence(c); break;
    default: return {};
  }
  return EncodeBmp(c, {0, substitute});
}

}  // namespace mkmedia

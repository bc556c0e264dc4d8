// The round screen's and the battle talk's frames and program bitmaps in the
// manifest, named from the round's catalogue.
#include <string>

#include "battle/round/round_media.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/canvas.h"
#include "mkmedia/manifest.h"

namespace mkmedia {
namespace {

namespace rm = battle::round_media;

constexpr Rgb kGold = MakeRgb(224, 201, 133);
constexpr Rgb kGoldDark = MakeRgb(120, 90, 40);
constexpr Rgb kPanel = MakeRgb(22, 24, 46);
constexpr Rgb kPanelLight = MakeRgb(40, 44, 78);

// A gilded panel: dark inside, a double gold edge.
void GildedPanel(Canvas& c, int x, int y, int w, int h, bool hollow) {
  if (!hollow) c.VerticalGradient(x, y, w, h, kPanelLight, kPanel, 6);
  c.Frame(x, y, w, h, kGoldDark, 4);
  c.Frame(x + 1, y + 1, w - 2, h - 2, kGold, 2);
  for (int cx : {x, x + w - 9})
    for (int cy : {y, y + h - 9}) c.FillRect(cx, cy, 9, 9, kGold);
}

// Every region the round and the talk cut from it, on pure blue.
std::vector<uint8_t> FramePicture() {
  Canvas c(rm::kFrameWidth, rm::kFrameHeight, kKeyBlue);
  GildedPanel(c, 0, 0, 398, 96, false);     // the phrase box
  GildedPanel(c, 0, 96, 248, 111, false);   // a side's information
  GildedPanel(c, 256, 96, 95, 114, true);
  c.Frame(262, 102, 83, 102, kGoldDark, 2);
  // The chosen card's frame: a red and gold ring 81 x 100.
  c.Frame(0, 208, 81, 100, MakeRgb(150, 20, 20), 3);
  c.Frame(1, 209, 79, 98, MakeRgb(240, 70, 40), 2);
  c.Frame(3, 211, 75, 94, kGold, 1);
  return EncodeBmp(c);
}

// "VS" in gold on black, small enough for the round's title to read over it.
std::vector<uint8_t> Versus() {
  Canvas c(60, 34, kBlack);
  c.TextCentered(30, 6, "VS", MakeRgb(200, 60, 40), 3, MakeRgb(70, 10, 10));
  c.Line(6, 30, 54, 30, kGoldDark);
  return EncodeBmp(c);
}

// A shield between two spread wings, on black.
std::vector<uint8_t> Emblem() {
  Canvas c(196, 40, kBlack);
  for (int f = 0; f < 5; ++f) {
    const int len = 70 - f * 10, y = 8 + f * 5;
    c.FillTriangle(84, y, 84 - len, y - 6 + f, 84 - len + 12, y + 6, Mix(kGold, kGoldDark, f * 20));
    c.FillTriangle(112, y, 112 + len, y - 6 + f, 112 + len - 12, y + 6, Mix(kGold, kGoldDark, f * 20));
  }
  c.FillRect(84, 4, 28, 22, MakeRgb(150, 20, 30));
  c.FillTriangle(84, 26, 112, 26, 98, 38, MakeRgb(150, 20, 30));
  c.Frame(84, 4, 28, 22, kGold, 2);
  c.FillRect(96, 8, 4, 18, kGold);
  return EncodeBmp(c);
}

// A banner with an arrow turned back, on black.
std::vector<uint8_t> RetreatButton() {
  Canvas c(rm::kRetreatWidth, rm::kRetreatHeight, kBlack);
  c.FillEllipse(25, 25, 23, 23, MakeRgb(60, 50, 30));
  c.Ellipse(25, 25, 23, 23, kGold);
  c.Ellipse(25, 25, 22, 22, kGoldDark);
  c.FillTriangle(9, 25, 24, 12, 24, 38, MakeRgb(240, 230, 200));
  c.FillRect(24, 20, 16, 11, MakeRgb(240, 230, 200));
  return EncodeBmp(c);
}

void Picture(std::vector<MediaEntry>* out, const std::string& path, const char* by, std::vector<uint8_t> (*make)()) {
  out->push_back({path, Reader::kPicture, false, by, [make](bool) { return make(); }});
}

std::string Resource(int n) { return "Resource\\" + std::to_string(n) + ".BMP"; }

}  // namespace

void AddBattleRoundMedia(std::vector<MediaEntry>* out) {
  Picture(out, std::string("Data2\\Bitmap2\\") + rm::kFramePicture, "BattleRoundScene, BattleTalkScene: the frames",
          FramePicture);
  Picture(out, Resource(rm::kVersusResource), "BattleRoundScene: VS", Versus);
  Picture(out, Resource(rm::kEmblemResource), "BattleRoundScene: the winged emblem", Emblem);
  Picture(out, Resource(rm::kRetreatResource), "BattleRoundScene: the retreat button", RetreatButton);
}

}  // namespace mkmedia

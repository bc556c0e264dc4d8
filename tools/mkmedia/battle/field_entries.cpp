// The field battle's pictures and sheets: soldiers, fading shades, rain,
// wind, battlefields, the status panel, the result plates and message box.
#include <cstdio>
#include <string>

#include "battle/field/field_media.h"
#include "mkmedia/apj_writer.h"
#include "mkmedia/battle/field_art.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/manifest.h"

namespace mkmedia {
namespace {

namespace fm = battle::field_media;

const std::string kData2 = "Data2\\Bitmap2\\";
const Rgb kGold = MakeRgb(220, 180, 80);
const Rgb kDeep = MakeRgb(40, 30, 28);

// The format must take two strings and then an int, in that order. A result longer than 255
// characters is cut short.
std::string Printf(const char* format, const char* folder, const char* word, int size) {
  char buf[256];
  std::snprintf(buf, sizeof buf, format, folder, word, size);
  return buf;
}

// Lists a picture without drawing it: the closure keeps its own copy of draw and runs it when the
// entry is encoded.
void Add(std::vector<MediaEntry>* out, const std::string& path, const char* who, std::function<Canvas()> draw) {
  out->push_back({path, Reader::kPicture, false, who, [draw](bool substitute) { return EncodeBmp(draw(), {24, substitute}); }});
}

// The streaks are placed by hashing the loop index, so the picture comes out the same on every
// run. Each leans left, ending 3 pixels left of and 10 below its start.
Canvas Rain() {
  Canvas c(fm::kRainWidth, fm::kRainHeight);
  for (int k = 0; k < 40; ++k) {
    const uint32_t n = Hash(k * 97 + 5);
    const int x = static_cast<int>(n % fm::kRainWidth), y = static_cast<int>((n >> 8) % fm::kRainHeight);
    c.Line(x, y, x - 3, y + 10, MakeRgb(170, 190, 220));
  }
  return c;
}

// Two frames stacked one above the other. Within its frame the leaf's centre moves from (26, 10)
// to (22, 13).
Canvas Wind() {
  Canvas c(fm::kWindWidth, 2 * fm::kWindFrameHeight);
  for (int f = 0; f < 2; ++f) {
    const int y0 = f * fm::kWindFrameHeight;
    // A leaf tumbling in a gust, with streaks behind it.
    c.FillEllipse(26 - f * 4, y0 + 10 + f * 3, 5, 3, MakeRgb(150, 170, 60));
    c.Line(2, y0 + 8 + f, 18, y0 + 10 + f, MakeRgb(210, 210, 200));
    c.Line(6, y0 + 15 - f, 20, y0 + 16, MakeRgb(190, 190, 180));
  }
  return c;
}

Canvas Backdrop() {
  Canvas c(fm::kScreenWidth, fm::kPanelHeight, kDeep);
  c.VerticalGradient(0, 0, fm::kScreenWidth, fm::kPanelHeight, MakeRgb(70, 50, 40), MakeRgb(30, 22, 20), 8);
  c.FillRect(0, fm::kPanelHeight - 4, fm::kScreenWidth, 4, kGold);
  c.FillRect(0, fm::kPanelHeight - 5, fm::kScreenWidth, 1, MakeRgb(120, 90, 40));
  return c;
}

// The canvas is 3 pixels larger than the row of cells on each side, and HeadSheet places it 3
// pixels up and left of the bar. The cells then sit inside the 2-pixel gold frame with one black
// pixel between.
Canvas BarFrame() {
  Canvas c(fm::kBarCells * fm::kBarCellWidth + 6, fm::kBarCellHeight + 6, kBlack);
  c.Frame(0, 0, c.Width(), c.Height(), kGold, 2);
  return c;
}

Canvas TitlePlate() {
  Canvas c(80, 26, MakeRgb(110, 30, 30));
  c.Frame(0, 0, 80, 26, kGold, 2);
  return c;
}

Canvas InfoPlate() {
  Canvas c(fm::kHeadPlateWidth, fm::kHeadPlateHeight, MakeRgb(58, 44, 36));
  c.Bevel(0, 0, c.Width(), c.Height(), MakeRgb(140, 110, 70), MakeRgb(25, 18, 15), 2);
  // The two generals' boxes and the middle one of the land and weather.
  c.Bevel(86, 6, 180, 98, MakeRgb(25, 18, 15), MakeRgb(120, 95, 60));
  // The inner boxes take the dark colour first and the outer plate the light one, so the boxes
  // look sunk into the plate.
  c.Bevel(282, 4, 64, 100, MakeRgb(25, 18, 15), MakeRgb(120, 95, 60));
  c.Bevel(370, 6, 180, 98, MakeRgb(25, 18, 15), MakeRgb(120, 95, 60));
  return c;
}

// The share of a bar cell that pattern k fills. Patterns below 20 belong to army B and go by
// twentieths, so 10 gives 0.5. From 20 on they belong to army A: 20 to 24 go by fifths, so 22
// gives 0.4, and later ones by eighteenths, so 29 gives 0.5. Patterns 18 and 38 are full.
double BarFill(int k) {
  if (k == 18 || k == 38) return 1.0;
  if (k < 19) return k / 20.0;
  if (k >= 20 && k <= 24) return (k - 20) / 5.0;
  return (k - 20) / 18.0;
}

Canvas BarCells() {
  const int w = fm::kBarCellWidth, h = fm::kBarCellHeight;
  Canvas c(w * fm::kBarPatterns, h, kDeep);
  for (int k = 0; k < fm::kBarPatterns; ++k) {
    const Rgb fill = k < 20 ? MakeRgb(220, 60, 50) : MakeRgb(60, 120, 230);
    c.FillRect(k * w, 0, w, h, MakeRgb(30, 25, 25));
    // Rounds to the nearest pixel. The 2 taken from the width leaves a one-pixel border at each
    // side of the cell.
    const int filled = static_cast<int>(BarFill(k) * (w - 2) + 0.5);
    // Army B's bar grows towards the left, army A's towards the right.
    if (k < 20)
      c.FillRect(k * w + w - 1 - filled, 1, filled, h - 2, fill);
    else
      c.FillRect(k * w + 1, 1, filled, h - 2, fill);
  }
  return c;
}

// An object's image number is its place in s.images, so reordering that list means renumbering the
// objects. fm::kBarImage has to be 4, the place of headgage.BMP.
ApjSheet HeadSheet() {
  ApjSheet s;
  s.images = {{"headback.BMP", fm::kScreenWidth, fm::kPanelHeight},
              {"headbar.BMP", fm::kBarCells * fm::kBarCellWidth + 6, fm::kBarCellHeight + 6},
              {"headttl.BMP", 80, 26},
              {"headinfo.BMP", fm::kHeadPlateWidth, fm::kHeadPlateHeight},
              {"headgage.BMP", fm::kBarCellWidth, fm::kBarCellHeight}};
  s.objects.push_back(SheetObject("title", 2, 80, 26, 280, 8));
  s.objects.push_back(SheetObject("frameB", 1, fm::kBarCells * fm::kBarCellWidth + 6, fm::kBarCellHeight + 6,
                             fm::kBarBX - 3, fm::kBarY - 3));
  s.objects.push_back(SheetObject("frameA", 1, fm::kBarCells * fm::kBarCellWidth + 6, fm::kBarCellHeight + 6,
                             fm::kBarAX - 3, fm::kBarY - 3));
  s.objects.push_back(SheetObject("plate", 3, fm::kHeadPlateWidth, fm::kHeadPlateHeight, fm::kHeadPlateX, fm::kHeadPlateY));
  // Army B's cells are laid from the right: k = 0 gets the rightmost place and the last k lands on
  // kBarBX, matching a fill that grows leftwards.
  for (int k = 0; k < fm::kBarCells; ++k)
    s.objects.push_back(SheetObject("barB", fm::kBarImage, fm::kBarCellWidth, fm::kBarCellHeight,
                               fm::kBarBX + (fm::kBarCells - 1 - k) * fm::kBarCellWidth, fm::kBarY));
  // Army A's cells run from the left and start on pattern 20, its empty cell; army B's start on
  // the default pattern 0, which is empty too.
  for (int k = 0; k < fm::kBarCells; ++k)
    s.objects.push_back(SheetObject("barA", fm::kBarImage, fm::kBarCellWidth, fm::kBarCellHeight,
                               fm::kBarAX + k * fm::kBarCellWidth, fm::kBarY, {20}));
  s.objects.push_back(SheetObject("back", 0, fm::kScreenWidth, fm::kPanelHeight, 0, 0));
  return s;
}

Canvas SizePlates() {
  const int p = fm::kResultPlateSize;
  Canvas c(p * fm::kResultPatterns, p);
  // Triangular numbers, so that the rows below come out complete: 6 is rows of 1, 2 and 3.
  const int dots[fm::kResultPatterns] = {1, 3, 6, 10, 15};
  for (int k = 0; k < fm::kResultPatterns; ++k) {
    c.FillEllipse(k * p + p / 2, p / 2, p / 2 - 2, p / 2 - 2, MakeRgb(90, 70, 40));
    c.Ellipse(k * p + p / 2, p / 2, p / 2 - 2, p / 2 - 2, kGold);
    // Rows of little helmets, more for a bigger army left.
    int n = 0;
    // Row r holds r + 1 helmets 10 pixels apart and starts 5 further left than the row above,
    // which keeps it centred. Row 2 lies at -10, 0 and +10 from the middle. The test on n stops
    // both loops once the count is reached.
    for (int row = 0; n < dots[k]; ++row)
      for (int i = 0; i <= row && n < dots[k]; ++i, ++n)
        c.FillEllipse(k * p + p / 2 - row * 5 + i * 10, 14 + row * 9, 4, 4, MakeRgb(230, 220, 200));
  }
  return c;
}

// Two 84-pixel cells, red for army B and blue for army A. A second ellipse one pixel smaller
// thickens each ring.
Canvas Rings() {
  Canvas c(168, 84);
  c.Ellipse(42, 42, 40, 40, MakeRgb(220, 70, 60));
  c.Ellipse(42, 42, 39, 39, MakeRgb(220, 70, 60));
  c.Ellipse(126, 42, 40, 40, MakeRgb(70, 120, 230));
  c.Ellipse(126, 42, 39, 39, MakeRgb(70, 120, 230));
  return c;
}

ApjSheet ResultSheet() {
  ApjSheet s;
  const int p = fm::kResultPlateSize;
  s.images = {{"kekka0.BMP", p, p}, {"kekka1.BMP", 84, 84}};
  s.objects.push_back(SheetObject("ringB", 1, 84, 84, 30, 258, {0}));
  s.objects.push_back(SheetObject("ringA", 1, 84, 84, 526, 258, {1}));
  // The battle raises the two plates by 16 as it reads them.
  s.objects.push_back(SheetObject("plateA", 0, p, p, 536, 268 + 16, {0, 1, 2, 3, 4}));
  // Once raised by 16, a plate stands at y 268, so its corner is 10 pixels right of and below its
  // ring's corner: (40, 268) against (30, 258).
  s.objects.push_back(SheetObject("plateB", 0, p, p, 40, 268 + 16, {0, 1, 2, 3, 4}));
  return s;
}

}  // namespace

// The picture names listed here must agree with the image names in HeadSheet and ResultSheet. The
// closures run after the loops have ended, so they capture race, size, slot, t and letter by
// value. Sheet entries ignore the substitute flag that picture entries hand to EncodeBmp.
void AddFieldBattleMedia(std::vector<MediaEntry>* out) {
  const char* who = "field battle";
  for (int race = 0; race < fm::kRaces; ++race)
    for (int size : fm::kSoldierSizes)
      Add(out, Printf(fm::kSoldierFormat, kData2.c_str(), fm::kRaceWords[race], size), who, [race, size] { return SoldierStrip(race, size); });
  for (int slot = 0; slot < fm::kFadeSlots; ++slot)
    Add(out, kData2 + "Attack\\Soldier\\16" + fm::kFadeLetters[slot] + ".BMP", who,
        [slot] { return FadeStrip(fm::kFadeCellSizes[slot]); });
  Add(out, kData2 + "Attack\\Magic\\26a.BMP", who, Rain);
  Add(out, kData2 + "Attack\\Magic\\25.BMP", who, Wind);
  for (int t = 0; t < fm::kTerrains; ++t)
    for (const char* letter : fm::kBattlefieldLetterList) {
      // The buffer lives for one pass of the loop; adding it to kData2 makes a separate string for
      // the entry.
      char name[64];
      std::snprintf(name, sizeof name, fm::kBattlefieldFormat, t, letter);
      out->push_back({kData2 + name, Reader::kPicture, false, "field battle, battle movie",
                      [t, letter](bool substitute) { return EncodeBmp(Battlefield(t, letter), {0, substitute}); }});
    }
  const std::string attack = kData2 + "Attack\\";
  Add(out, attack + "headback.BMP", who, Backdrop);
  Add(out, attack + "headbar.BMP", who, BarFrame);
  Add(out, attack + "headttl.BMP", who, TitlePlate);
  Add(out, attack + "headinfo.BMP", who, InfoPlate);
  Add(out, attack + "headgage.BMP", who, BarCells);
  out->push_back({attack + "head.apj", Reader::kSpriteSheet, false, who, [](bool) { return EncodeApj(HeadSheet()); }});
  Add(out, attack + "kekka0.BMP", who, SizePlates);
  Add(out, attack + "kekka1.BMP", who, Rings);
  out->push_back({attack + "kekka.apj", Reader::kSpriteSheet, false, who, [](bool) { return EncodeApj(ResultSheet()); }});
}

}  // namespace mkmedia

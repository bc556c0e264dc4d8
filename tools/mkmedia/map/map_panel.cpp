// The map's panel: calendar, month pictures and banners, the panel pieces of
// the menu sheet, the marks and the program's small bitmaps.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "campaign/map/map_media.h"
#include "campaign/texts/world_texts.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/map/map_art.h"
#include "mkmedia/map/map_text.h"

namespace mkmedia {
namespace {

namespace mm = campaign::map_media;

// The golds, stone, ink and parchment that several pictures below share. Mix(a, b, n) shades them:
// n is a weight out of 256, so Mix(kStone, kWhite, 80) is a bit under a third white.
constexpr Rgb kGold = MakeRgb(224, 196, 120);
constexpr Rgb kGoldDark = MakeRgb(110, 82, 36);
constexpr Rgb kStone = MakeRgb(92, 86, 78);
constexpr Rgb kNavy = MakeRgb(22, 30, 62);
constexpr Rgb kInk = MakeRgb(40, 26, 12);
constexpr Rgb kParchment = MakeRgb(232, 214, 168);

// A rounded rectangle filled, the corners left as they were.
void RoundRect(Canvas& c, int x, int y, int w, int h, int r, Rgb col) {
  // dx and dy are how far a pixel reaches into a corner zone, and 0 along the straight sides. With
  // r = 9 the pixel (3, 3) gives 36 + 36 = 72, within 81, and is filled, while (2, 2) gives 98 and
  // is left. With r = 0 both stay 0, which makes a plain rectangle.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int dx = std::max({r - i, 0, i - (w - 1 - r)}), dy = std::max({r - j, 0, j - (h - 1 - r)});
      if (dx * dx + dy * dy <= r * r) c.Set(x + i, y + j, col);
    }
}

// Speckled stone, darker towards the bottom.
void StoneFill(Canvas& c, int x, int y, int w, int h, Rgb base, uint32_t seed) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Stone lands only on pixels that already hold another colour. CalendarPicture relies on
      // this: its RoundRect runs first and decides the outline, and the cut corners stay key blue.
      if (c.At(x + i, y + j) == kKeyBlue) continue;
      const uint32_t n = Hash(seed ^ static_cast<uint32_t>((j + y) * 1031 + (i + x)));
      // The shade grows from 0 in the top row to just under 60 of 256 in the bottom one. The light
      // and dark specks below are tested separately, so a pixel whose n divides by 77 gets both.
      Rgb col = Mix(base, kBlack, j * 60 / std::max(h, 1));
      if (n % 7 == 0) col = Mix(col, kWhite, 24);
      if (n % 11 == 0) col = Mix(col, kBlack, 40);
      c.Set(x + i, y + j, col);
    }
}

// A gold frame: dark line, bright line, dark line.
void GoldFrame(Canvas& c, int x, int y, int w, int h) {
  // The outlines nest, each one pixel further in, so a frame uses up three pixels on every side of
  // the box it is given. A caller that frames a window passes a box three pixels larger all round.
  c.Frame(x, y, w, h, kGoldDark);
  c.Bevel(x + 1, y + 1, w - 2, h - 2, kGold, Mix(kGold, kBlack, 110));
  c.Frame(x + 2, y + 2, w - 4, h - 4, kGoldDark);
}

// The month counts from 0 for January to 11 for December, here and in the other month functions.
// It indexes the table without a check.
Rgb SeasonSky(int m) {
  static constexpr Rgb sky[12] = {MakeRgb(170, 190, 220), MakeRgb(180, 200, 225), MakeRgb(160, 210, 240),
                                  MakeRgb(150, 205, 245), MakeRgb(130, 200, 250), MakeRgb(110, 180, 250),
                                  MakeRgb(90, 170, 245),  MakeRgb(100, 175, 240), MakeRgb(150, 190, 230),
                                  MakeRgb(230, 170, 110), MakeRgb(200, 150, 120), MakeRgb(150, 160, 190)};
  return sky[m];
}
Rgb SeasonGround(int m) {
  static constexpr Rgb ground[12] = {MakeRgb(240, 244, 250), MakeRgb(226, 232, 236), MakeRgb(150, 200, 110),
                                     MakeRgb(110, 190, 90),  MakeRgb(80, 170, 70),   MakeRgb(60, 150, 60),
                                     MakeRgb(70, 140, 50),   MakeRgb(120, 150, 50),  MakeRgb(200, 160, 60),
                                     MakeRgb(190, 110, 40),  MakeRgb(150, 100, 60),  MakeRgb(236, 240, 248)};
  return ground[m];
}

// A small scene of the month: sky, hills, a tree in the season's dress.
void MonthScene(Canvas& c, int x, int y, int w, int h, int m) {
  c.VerticalGradient(x, y, w, h * 3 / 5, Mix(SeasonSky(m), kWhite, 60), SeasonSky(m), 4);
  const Rgb ground = SeasonGround(m);
  // The hill line is drawn column by column. A step of 0.12 radians a pixel puts a crest about
  // every 52 pixels, and m * 7 slides the wave so that the months do not share one skyline.
  for (int i = 0; i < w; ++i) {
    const int top = h * 3 / 5 - static_cast<int>(4 * std::sin((i + m * 7) * 0.12)) - 2;
    // The darker column goes down first and the ground covers it from three pixels lower, which
    // leaves a three-pixel rim along the crest.
    c.FillRect(x + i, y + top, 1, h - top, Mix(ground, kBlack, 30));
    c.FillRect(x + i, y + top + 3, 1, h - top - 3, ground);
  }
  // The sun rides higher in summer.
  const int sun_y = y + h / 2 - static_cast<int>(h / 3 * std::sin((m + 1) * 3.14159 / 13));
  // A smaller y is higher. In a scene 84 pixels tall the sun's centre is 36 rows down in January
  // and 15 in June. October and November (9 and 10) get the orange sun.
  c.FillEllipse(x + w * 3 / 4, sun_y, h / 9 + 1, h / 9 + 1, m == 9 || m == 10 ? MakeRgb(250, 140, 60) : MakeRgb(255, 236, 140));
  const int tx = x + w / 4, ty = y + h * 3 / 5;
  c.FillRect(tx - 1, ty - h / 5, 3, h / 5 + 2, MakeRgb(90, 60, 30));
  Rgb crown = MakeRgb(50, 130, 50);
  // December to February is snow white, March and April blossom pink, September to November
  // orange. May to August keep the green set above.
  if (m == 11 || m <= 1) crown = MakeRgb(245, 248, 255);
  else if (m == 2 || m == 3) crown = MakeRgb(250, 180, 200);
  else if (m >= 8 && m <= 10) crown = MakeRgb(220, 120, 40);
  // Painted after the trunk so that the crown hides its top end.
  c.FillEllipse(tx, ty - h / 4, h / 6 + 1, h / 7 + 1, crown);
  // Flakes are placed from the month and their number alone, and only in the upper half. The
  // remainders need w of at least 1 and h of at least 2.
  if (m == 11 || m <= 1)  // snowflakes
    for (int k = 0; k < 9; ++k) c.Set(x + static_cast<int>(Hash(m * 40 + k) % w), y + static_cast<int>(Hash(m * 50 + k) % (h / 2)), kWhite);
}

// Turns the zero-based month into its number followed by the Korean word for month, so 0 reads as
// 1. The suffix goes through Cp949 before it is joined, because the label is handed to the Hangul
// drawing functions as bytes.
std::string MonthLabel(int m) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", m + 1);
  return buf + Cp949("월");
}

}  // namespace

// Paints from the back forwards: tablet, stone, gem sockets, picture window, crest. The rim comes
// last because it finds the outline by looking for key blue beside painted pixels.
std::vector<uint8_t> CalendarPicture() {
  Canvas c(mm::kCalendarWidth, mm::kCalendarHeight, kKeyBlue);
  const int w = mm::kCalendarWidth - 6, h = mm::kCalendarHeight - 6;
  RoundRect(c, 3, 3, w, h, 9, kStone);
  StoneFill(c, 3, 3, w, h, kStone, 5);
  RoundRect(c, 3, 3, w, 2, 0, Mix(kStone, kWhite, 80));
  // Sockets of the month gems.
  for (int m = 0; m < mm::kMonths; ++m) {
    // The socket's place and size come from MonthMarkRect, so a change to that layout moves the
    // sockets with it.
    const mm::SheetRect r = mm::MonthMarkRect(m);
    c.FillEllipse(r.x + r.width / 2, r.y + r.height / 2, r.width / 2, r.height / 2, MakeRgb(34, 30, 28));
    c.FillEllipse(r.x + r.width / 2, r.y + r.height / 2, r.width / 2 - 2, r.height / 2 - 2, MakeRgb(70, 40, 50));
    c.Ellipse(r.x + r.width / 2, r.y + r.height / 2, r.width / 2, r.height / 2, kGoldDark);
  }
  // The window of the month's picture, and a sun-and-moon crest above it.
  const int mx = mm::kCalendarMonthX, my = mm::kCalendarMonthY;
  // The box is three pixels larger on each side, exactly the thickness of GoldFrame, so the frame
  // never cuts into the window, which is the size of MonthCalendarPicture.
  GoldFrame(c, mx - 3, my - 3, mm::kMonthCalendarWidth + 6, mm::kMonthCalendarHeight + 6);
  c.FillRect(mx, my, mm::kMonthCalendarWidth, mm::kMonthCalendarHeight, MakeRgb(20, 18, 16));
  const int cx = mx + mm::kMonthCalendarWidth / 2, cy = 24;
  c.FillEllipse(cx, cy, 15, 15, kGoldDark);
  c.FillEllipse(cx, cy, 13, 13, kGold);
  // The grey disc sits off centre, to the right and up, and covers most of the gold one, leaving a
  // crescent at the lower left.
  c.FillEllipse(cx + 5, cy - 3, 10, 10, MakeRgb(60, 58, 70));
  for (int k = 0; k < 8; ++k) {
    // Eight rays 45 degrees apart, from radius 17 to 21, clear of the dark disc of radius 15.
    const double a = k * 3.14159 / 4;
    c.Line(cx + static_cast<int>(17 * std::cos(a)), cy + static_cast<int>(17 * std::sin(a)),
           cx + static_cast<int>(21 * std::cos(a)), cy + static_cast<int>(21 * std::sin(a)), kGold);
  }
  // The rim.
  for (int j = 0; j < c.Height(); ++j)
    for (int i = 0; i < c.Width(); ++i) {
      if (c.At(i, j) == kKeyBlue) continue;
      // The tests for the canvas border come before the neighbour lookups and cut them short, so
      // no lookup leaves the canvas. Writing in place is sound for the scan because a rim pixel
      // turns dark gold, never key blue, and cannot make its neighbours count as edge.
      const bool edge = i == 0 || j == 0 || c.At(i - 1, j) == kKeyBlue || c.At(i, j - 1) == kKeyBlue ||
                        i + 1 == c.Width() || j + 1 == c.Height() || c.At(i + 1, j) == kKeyBlue ||
                        c.At(i, j + 1) == kKeyBlue;
      if (edge) c.Set(i, j, kGoldDark);
    }
  return EncodeBmp(c);
}

std::vector<uint8_t> CalendarGlow() {
  // Added onto the screen: a warm halo that shows round the tablet's corners.
  // The addition carries from one colour into the next, so the halo stays
  // over the black strip left of the map, never over its bright land.
  Canvas c(mm::kCalendarWidth, mm::kCalendarHeight, kBlack);
  for (int j = 0; j < c.Height(); ++j)
    for (int i = 0; i < std::min(c.Width(), mm::kMapOffsetX); ++i) {
      // d is the distance to the nearest edge of the whole calendar, not of the strip the loop
      // covers, so no glow line appears where the strip ends. Only d of 0 to 3 is lit, with 0, 60,
      // 120 and 180 of 256 mixed to black: red falls from 120 to about 92, 64 and 36.
      const int d = std::min({i, j, c.Width() - 1 - i, c.Height() - 1 - j});
      if (d < 4) c.Set(i, j, Mix(MakeRgb(120, 90, 30), kBlack, d * 60));
    }
  return EncodeBmp(c);
}

std::vector<uint8_t> CalendarPressed() {
  Canvas c(mm::kCalendarPressedWidth, mm::kCalendarPressedHeight, kBlack);
  // Moves the month window from calendar coordinates into this smaller picture's own, then four
  // pixels out, which is why the frame is eight pixels larger than the window.
  const int x = mm::kCalendarMonthX - mm::kCalendarPressedX - 4, y = mm::kCalendarMonthY - mm::kCalendarPressedY - 4;
  c.Frame(x, y, mm::kMonthCalendarWidth + 8, mm::kMonthCalendarHeight + 8, MakeRgb(255, 236, 150), 2);
  c.Frame(x + 2, y + 2, mm::kMonthCalendarWidth + 4, mm::kMonthCalendarHeight + 4, MakeRgb(160, 120, 40));
  for (int k = 0; k < 4; ++k) {  // sparks at the corners
    // The low bit of k picks left or right and the high bit top or bottom. The + 7 is the last
    // column or row of a frame that is eight pixels larger than the window.
    const int sx = k % 2 ? x + mm::kMonthCalendarWidth + 7 : x, sy = k / 2 ? y + mm::kMonthCalendarHeight + 7 : y;
    c.Line(sx - 3, sy, sx + 3, sy, kWhite);
    c.Line(sx, sy - 3, sx, sy + 3, kWhite);
  }
  return EncodeBmp(c);
}

// The scene fills the whole canvas, so the frame and the label have to follow it.
std::vector<uint8_t> MonthCalendarPicture(int m) {
  Canvas c(mm::kMonthCalendarWidth, mm::kMonthCalendarHeight);
  MonthScene(c, 0, 0, c.Width(), c.Height(), m);
  c.Frame(0, 0, c.Width(), c.Height(), MakeRgb(30, 24, 16));
  DrawHangul(c, 4, 3, MonthLabel(m), 12, kWhite, kInk);
  return EncodeBmp(c);
}

std::vector<uint8_t> MonthBanner(int m) {
  const int w = mm::kMonthBannerWidth, h = mm::kMonthBannerHeight;
  Canvas c(w, h, kKeyBlue);
  // A scroll: parchment between two rolled ends.
  c.VerticalGradient(14, 10, w - 28, h - 20, Mix(kParchment, kWhite, 60), Mix(kParchment, kBlack, 40), 5);
  // The left end covers columns 2 to 15 and the right one mirrors it. Each overlaps the parchment
  // by two columns, so no key blue shows at the joint.
  for (int k = 0; k < 2; ++k) {
    const int x = k ? w - 16 : 2;
    c.FillRect(x, 4, 14, h - 8, MakeRgb(150, 110, 60));
    c.FillRect(x + 3, 4, 4, h - 8, MakeRgb(200, 160, 100));
    c.Frame(x, 4, 14, h - 8, kInk);
    c.FillEllipse(x + 7, 4, 6, 3, kGoldDark);
    c.FillEllipse(x + 7, h - 5, 6, 3, kGoldDark);
  }
  c.FillRect(14, 10, w - 28, 1, kInk);
  c.FillRect(14, h - 11, w - 28, 1, kInk);
  // The month's scene in a medallion on the left, its name on the right.
  Canvas scene(84, 84);
  // The scene gets a canvas of its own because MonthScene fills a rectangle; the loop below copies
  // it through a circle. Radius 40 takes the scene, up to 42 the gold ring, and beyond that the
  // parchment stays. At dx = 41, dy = 0 the sum 1681 lies between 1600 and 1764, so that pixel is
  // ring.
  MonthScene(scene, 0, 0, 84, 84, m);
  for (int j = 0; j < 84; ++j)
    for (int i = 0; i < 84; ++i) {
      const int dx = i - 42, dy = j - 42;
      if (dx * dx + dy * dy <= 40 * 40) c.Set(30 + i, 18 + j, scene.At(i, j));
      else if (dx * dx + dy * dy <= 42 * 42) c.Set(30 + i, 18 + j, kGoldDark);
    }
  // The middle of the space between the medallion square, which ends at 114, and the right roll,
  // which starts at w - 16. For a width of 300 that is 114 + 85 = 199.
  const int tx = 30 + 84 + (w - 30 - 84 - 16) / 2;
  DrawHangulCentred(c, tx, 22, MonthLabel(m), 40, MakeRgb(130, 30, 24), MakeRgb(250, 236, 200));
  DrawHangulCentred(c, tx, 74, campaign::MapMonthPhaseNames[m], 20, kInk, kInk);
  c.FillRect(tx - 60, 68, 120, 1, kGoldDark);
  return EncodeBmp(c);
}

// Draws one piece of the menu sheet at the size of its rectangle, in coordinates that start at the
// piece's own corner. The object indexes kMenuRects unchecked, and one without a case of its own
// is drawn as a tab.
std::vector<uint8_t> MenuPiece(int object) {
  const mm::SheetRect r = mm::kMenuRects[object];
  Canvas c(r.width, r.height, kKeyBlue);
  switch (object) {
    case mm::kButtonPanel:
      StoneFill(c, 0, 0, r.width, r.height, MakeRgb(70, 58, 44), 11);
      GoldFrame(c, 0, 0, r.width, r.height);
      for (int k = 0; k < mm::kButtonCount; ++k) {
        // Each slot is as tall as the highlight tile, with one row between slots. A tile height of
        // 20 would put them at 6, 27 and 48.
        const int y = 6 + k * (mm::kHighlightTileHeight + 1);
        c.FillRect(6, y, r.width - 11, mm::kHighlightTileHeight, MakeRgb(34, 28, 22));
        c.Bevel(6, y, r.width - 11, mm::kHighlightTileHeight, MakeRgb(20, 16, 12), MakeRgb(120, 100, 70));
      }
      break;
    case mm::kMessageWindow:
      RoundRect(c, 0, 0, r.width, r.height, 6, kNavy);
      for (int j = 3; j < r.height - 3; ++j) c.FillRect(3, j, r.width - 6, 1, Mix(MakeRgb(36, 48, 96), kNavy, j * 256 / r.height));
      // The inset of two keeps the frame's square corners inside the rounded ones. With radius 6
      // the pixel (2, 2) gives 16 + 16 = 32, within 36, while (1, 1) gives 50 and stays key blue.
      GoldFrame(c, 2, 2, r.width - 4, r.height - 4);
      for (int k = 0; k < 4; ++k) {  // corner studs
        // Width - 9 mirrors 8, since the last column is width - 1. The same holds for the height.
        const int x = k % 2 ? r.width - 9 : 8, y = k / 2 ? r.height - 9 : 8;
        c.FillEllipse(x, y, 3, 3, kGold);
        c.Set(x - 1, y - 1, kWhite);
      }
      break;
    case mm::kFaceFrame:
      StoneFill(c, 0, 0, r.width, r.height, MakeRgb(80, 64, 40), 13);
      GoldFrame(c, 0, 0, r.width, r.height);
      c.FillRect(mm::kFaceInset, mm::kFaceInset, mm::kFaceWidth, mm::kFaceHeight, MakeRgb(16, 14, 12));
      c.Frame(mm::kFaceInset - 1, mm::kFaceInset - 1, mm::kFaceWidth + 2, mm::kFaceHeight + 2, kGoldDark);
      break;
    case mm::kPanelBack:
      c.VerticalGradient(0, 0, r.width, r.height, MakeRgb(40, 46, 74), MakeRgb(18, 20, 40), 6);
      GoldFrame(c, 0, 0, r.width, r.height);
      break;
    case mm::kStatusTab: {
      // Over the back in the year view: the rows' rules and their emblems.
      for (int k = 1; k < 3; ++k) c.FillRect(6, 13 + 16 * k + 1, r.width - 12, 1, Mix(kGold, kBlack, 120));
      const Rgb gold = kGold;
      // The rules lie at rows 30 and 46, and one emblem fits in each band: the crown above 30, the
      // sword between them, the coin below 46. The rest of the piece stays key blue.
      c.FillTriangle(4, 20, 7, 14, 10, 20, gold);  // crown
      c.FillRect(4, 19, 9, 3, gold);
      c.Line(5, 44, 11, 34, MakeRgb(210, 210, 220));  // sword
      c.Line(6, 40, 9, 42, gold);
      c.FillEllipse(8, 57, 4, 4, gold);  // coin
      c.Ellipse(8, 57, 4, 4, kGoldDark);
      break;
    }
    default: {  // the two tabs
      c.VerticalGradient(0, 0, r.width, r.height, MakeRgb(120, 90, 40), MakeRgb(70, 50, 20));
      c.Bevel(0, 0, r.width, r.height, kGold, kGoldDark);
      const bool goods = object == mm::kGoodsTab;
      DrawHangulCentred(c, r.width / 2, 3, Cp949(goods ? "물품 보기" : "국력 보기"), 12, kWhite, kInk);
      // The goods arrow sits at the right end and points right, the other at the left end and
      // points left. Their tips, at width - 7 and 6, are equally far from the edges.
      const int ax = goods ? r.width - 12 : 6;
      if (goods) c.FillTriangle(ax, 5, ax + 5, 9, ax, 13, kWhite);
      else c.FillTriangle(ax + 5, 5, ax, 9, ax + 5, 13, kWhite);
      break;
    }
  }
  return EncodeBmp(c);
}

// Picks the bitmap by resource number. A number that matches none of the three tests gets the
// yellow-keyed seal at the end.
std::vector<uint8_t> ProgramBitmap(int resource) {
  if (resource == mm::kHighlightTileResource) {
    Canvas c(mm::kHighlightTileWidth, mm::kHighlightTileHeight);
    c.VerticalGradient(0, 0, c.Width(), c.Height(), MakeRgb(200, 150, 60), MakeRgb(110, 70, 20));
    c.FillRect(0, 0, c.Width(), 1, MakeRgb(255, 230, 160));
    c.FillRect(0, c.Height() - 1, c.Width(), 1, MakeRgb(60, 36, 10));
    return EncodeBmp(c);
  }
  if (resource == mm::kPageArrowResource) {
    Canvas c(mm::kPageArrowWidth, mm::kPageArrowHeight, kKeyBlue);
    c.FillTriangle(1, 4, 17, 4, 9, 17, kInk);
    // Smaller than the ink triangle beneath it, so a dark outline remains.
    c.FillTriangle(3, 5, 15, 5, 9, 15, kGold);
    c.Line(5, 6, 9, 13, MakeRgb(255, 240, 190));
    return EncodeBmp(c);
  }
  if (resource == mm::kOwnerlessFaceResource) {
    // A province nobody holds: an empty banner on a grey field.
    const int s = mm::kOwnerlessFaceSize;
    Canvas c(s, s, MakeRgb(70, 76, 84));
    c.VerticalGradient(0, 0, s, s, MakeRgb(96, 104, 112), MakeRgb(50, 54, 60));
    c.FillRect(12, 6, 2, 30, MakeRgb(60, 40, 20));
    c.FillRect(14, 7, 16, 11, MakeRgb(220, 214, 196));
    c.Line(14, 18, 30, 7, MakeRgb(150, 40, 30));
    return EncodeBmp(c);
  }
  // Loaded keyed on yellow and never drawn: a plain seal on yellow.
  Canvas c(mm::kYellowKeyedWidth, mm::kYellowKeyedHeight, MakeRgb(255, 255, 0));
  c.FillEllipse(16, 16, 12, 12, MakeRgb(150, 30, 30));
  c.Ellipse(16, 16, 12, 12, kGoldDark);
  return EncodeBmp(c);
}

// Paints into the caller's canvas and encodes nothing. Rows above kSelectionCardTop are left as
// they were, and the canvas must reach the card's full resource width and height.
void PaintSelectionCard(Canvas& c) {
  const int top = mm::kSelectionCardTop, h = mm::kSelectionCardResourceHeight - top;
  const int w = mm::kSelectionCardResourceWidth;
  c.VerticalGradient(0, top, w, h, MakeRgb(96, 70, 38), MakeRgb(52, 36, 18));
  c.FillRect(0, top, w, 1, kGold);
  c.FillRect(0, top + h - 1, w, 1, kGoldDark);
  c.FillRect(0, top, 1, h, kGold);
  c.FillRect(w - 1, top, 1, h, kGoldDark);
  c.FillRect(4, top + 4, 42, 42, kGoldDark);
  c.FillRect(50, top + 24, w - 56, 1, MakeRgb(150, 110, 60));
}

std::vector<uint8_t> OwnerMarkCells() {
  const int w = mm::kOwnerMarkWidth, h = mm::kOwnerMarkHeight;
  Canvas c(w * mm::kOwnerMarkCells, h, kKeyBlue);
  for (int f = 0; f < mm::kOwnerMarkCells; ++f) {
    // The frames stand side by side in one row. The pole takes columns 7 and 8 of a cell and the
    // cloth 9 to 15, so a cell narrower than 16 would spill into the next.
    const int x = f * w;
    // The pole stands on the castle's middle tower.
    c.FillRect(x + 7, 1, 2, 11, MakeRgb(60, 40, 20));
    c.Set(x + 7, 0, kGold);
    // The still frame is a bare pole with its knob.
    if (f == mm::kOwnerStillFrame) continue;
    // Only the first and fourth entries are read, so the player's frames must be consecutive. Both
    // colour choices below test player before turn, so a player frame past the still one stays
    // red.
    const bool player = f >= mm::kOwnerPlayerFrames[0] && f <= mm::kOwnerPlayerFrames[3];
    const bool turn = f > mm::kOwnerStillFrame;
    // Hovered white, the player's red, the kingdom whose turn runs blue.
    const Rgb cloth = player ? MakeRgb(240, 40, 30) : turn ? MakeRgb(40, 90, 230) : kWhite;
    const Rgb edge = player ? MakeRgb(255, 220, 80) : turn ? MakeRgb(200, 220, 255) : MakeRgb(120, 120, 140);
    const int phase = f % 4;
    for (int i = 0; i < 7; ++i) {
      // Each phase shifts the wave two columns. i + phase * 2 runs from 0 to 12, and for those
      // values the rounded offset is -1, 0 or 1, so the cloth stays within rows 0 to 7.
      const int wave = static_cast<int>(std::lround(1.5 * std::sin((i + phase * 2) * 0.9)));
      c.FillRect(x + 9 + i, 1 + wave, 1, 6, cloth);
      c.Set(x + 9 + i, 1 + wave, edge);
      c.Set(x + 9 + i, 6 + wave, edge);
    }
  }
  return EncodeBmp(c);
}

std::vector<uint8_t> NewsMarkCells() {
  const int s = mm::kNewsMarkSize;
  Canvas c(s * mm::kNewsMarkFrames, s, kBlack);
  for (int f = 0; f < mm::kNewsMarkFrames; ++f) {
    const int cx = f * s + s / 2, cy = s / 2;
    // The burst grows by two pixels a frame while its colour moves from yellow to red. In frame 2
    // the rays run from radius 8 to 12 round a ring of 7. Half a cell must exceed the last frame's
    // r, or rays reach into the neighbouring cell.
    const int r = 8 + f * 2;
    const Rgb col = Mix(MakeRgb(255, 240, 120), MakeRgb(255, 70, 30), f * 70);
    for (int k = 0; k < 12; ++k) {
      // Twelve rays 30 degrees apart; f * 0.13 turns the burst about 7 degrees further in each
      // frame.
      const double a = k * 3.14159 / 6 + f * 0.13;
      c.Line(cx + static_cast<int>((r - 4) * std::cos(a)), cy + static_cast<int>((r - 4) * std::sin(a)),
             cx + static_cast<int>(r * std::cos(a)), cy + static_cast<int>(r * std::sin(a)), col);
    }
    c.Ellipse(cx, cy, r - 5, r - 5, col);
  }
  return EncodeBmp(c);
}

std::vector<uint8_t> MonthMarkCells() {
  const int s = mm::kMonthMarkSize;
  Canvas c(s * mm::kMonthMarkFrames, s, kBlack);
  for (int f = 0; f < mm::kMonthMarkFrames; ++f) {
    const int cx = f * s + s / 2, cy = s / 2;
    // Brightness rises by 35 a frame, from (80, 53, 20) for the inner disc in frame 0. Frame 5
    // reaches 255 exactly, so a seventh frame would overflow the red channel.
    const int glow = 80 + f * 35;
    c.FillEllipse(cx, cy, s / 2 - 1, s / 2 - 1, MakeRgb(glow / 3, glow / 6, glow / 8));
    c.FillEllipse(cx, cy, s / 2 - 3, s / 2 - 3, MakeRgb(glow, glow * 2 / 3, glow / 4));
    c.Set(cx - 1, cy - 2, MakeRgb(255, 255, 220));
  }
  return EncodeBmp(c);
}

}  // namespace mkmedia

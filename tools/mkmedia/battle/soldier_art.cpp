// The field battle's soldiers: one strip of square cells for each race and
// size, facing left (the player's army advances that way; the opponent's
// sheets are mirrored by the game). Each race has its own build, colours,
// headgear and weapon, so that a 16-pixel soldier is still told apart.
#include "mkmedia/battle/field_art.h"

#include <algorithm>
#include <cmath>

namespace mkmedia {
namespace {

// The headgear decides more than the hat: in DrawFigure, kPointHat, kTurban, kLongHair and kHood
// also turn the block body into a flared robe, and kBand, kJingasa and kMask add a sash.
enum Headgear { kBare, kSkull, kEars, kHood, kPointHat, kHorns, kTurban, kBand, kCatEars, kHelm, kJingasa, kFrogEyes, kPlume, kMask, kCrest, kLongHair };
enum Weapon { kNone, kSword, kPitchfork, kBow, kStaff, kClaws, kScimitar, kFists, kMace, kSpear, kTongue, kWings, kKatana, kLance, kFan };

// The rows of kLooks fill this struct by position, so a field moved or inserted here has to be
// moved in all sixteen rows too.
struct RaceLook {
  Rgb body, skin, accent;
  // DrawFigure puts the feet at 0.98, so a height of 0.98 already brings the top of the head to
  // the cell's upper edge.
  double height, width;  // of the figure, parts of the cell
  Headgear head;
  Weapon weapon;
  bool shield, tail, wings;
};

// In the order of the race words.
const RaceLook kLooks[16] = {
    {MakeRgb(225, 225, 205), MakeRgb(240, 240, 225), MakeRgb(120, 110, 90), 0.92, 0.30, kSkull, kSword, true, false, false},
    {MakeRgb(90, 150, 60), MakeRgb(120, 190, 80), MakeRgb(130, 90, 50), 0.66, 0.36, kEars, kMace, false, false, false},
    {MakeRgb(150, 105, 60), MakeRgb(235, 190, 150), MakeRgb(210, 190, 120), 0.84, 0.34, kBare, kPitchfork, false, false, false},
    {MakeRgb(40, 140, 70), MakeRgb(245, 215, 180), MakeRgb(230, 210, 90), 0.98, 0.26, kHood, kBow, false, false, false},
    {MakeRgb(120, 60, 170), MakeRgb(240, 200, 170), MakeRgb(250, 220, 90), 0.90, 0.40, kPointHat, kStaff, false, false, false},
    {MakeRgb(125, 80, 45), MakeRgb(160, 110, 60), MakeRgb(235, 230, 210), 0.96, 0.52, kHorns, kClaws, false, true, false},
    {MakeRgb(225, 195, 130), MakeRgb(190, 140, 90), MakeRgb(200, 60, 40), 0.88, 0.36, kTurban, kScimitar, false, false, false},
    {MakeRgb(240, 140, 30), MakeRgb(235, 185, 140), MakeRgb(40, 40, 40), 0.86, 0.36, kBand, kFists, false, false, false},
    {MakeRgb(230, 150, 60), MakeRgb(245, 200, 140), MakeRgb(250, 250, 250), 0.72, 0.32, kCatEars, kClaws, false, true, false},
    {MakeRgb(120, 130, 145), MakeRgb(165, 175, 190), MakeRgb(200, 170, 60), 0.94, 0.56, kHelm, kMace, true, false, false},
    {MakeRgb(175, 35, 35), MakeRgb(235, 190, 150), MakeRgb(60, 50, 45), 0.88, 0.32, kJingasa, kSpear, false, false, false},
    {MakeRgb(70, 170, 80), MakeRgb(150, 210, 90), MakeRgb(230, 230, 120), 0.60, 0.56, kFrogEyes, kTongue, false, false, false},
    {MakeRgb(150, 200, 240), MakeRgb(245, 215, 185), MakeRgb(255, 255, 255), 0.86, 0.30, kPlume, kSpear, false, false, true},
    {MakeRgb(40, 40, 80), MakeRgb(60, 60, 100), MakeRgb(200, 30, 30), 0.84, 0.26, kMask, kKatana, false, false, false},
    {MakeRgb(190, 195, 210), MakeRgb(215, 220, 235), MakeRgb(40, 80, 200), 0.98, 0.40, kCrest, kLance, true, false, false},
    {MakeRgb(240, 120, 180), MakeRgb(250, 215, 195), MakeRgb(250, 230, 110), 0.82, 0.34, kLongHair, kFan, false, false, false},
};

// Never the key colour.
Rgb Solid(Rgb c) { return c == kBlack ? MakeRgb(8, 8, 8) : c; }

// Turns fractions of a cell into strip pixels, so that one set of proportions serves each cell
// size. With s = 16 and ox = 48, X(0.5) is 48 + lround(7.5) = 56. Y needs no offset because the
// strip is one cell high. Colours pass through Solid, since a pure black part would take the key
// colour.
struct Pen {
  Canvas& c;
  int ox, s;  // cell origin and size
  // The factor is s - 1 and not s, so that 1.0 falls on the cell's last column and not on the
  // first column of the next cell.
  int X(double u) const { return ox + static_cast<int>(std::lround(u * (s - 1))); }
  int Y(double v) const { return static_cast<int>(std::lround(v * (s - 1))); }
  void Rect(double u0, double v0, double u1, double v1, Rgb col) {
    // The far edges are exclusive, and they are pushed out to at least one pixel. At size 16, a
    // span from 0.40 to 0.42 rounds to column 6 at both ends and still paints that column.
    const int x0 = X(u0), y0 = Y(v0), x1 = std::max(X(u1), x0 + 1), y1 = std::max(Y(v1), y0 + 1);
    c.FillRect(x0, y0, x1 - x0, y1 - y0, Solid(col));
  }
  void Disc(double u, double v, double r, Rgb col) {
    // A radius of 1 is the least, as FillEllipse draws nothing for 0. At size 16 a head radius of
    // 0.12 becomes 2, which makes a disc five pixels across.
    const int rr = std::max(1, static_cast<int>(std::lround(r * s)));
    c.FillEllipse(X(u), Y(v), rr, rr, Solid(col));
  }
  void Oval(double u, double v, double ru, double rv, Rgb col) {
    c.FillEllipse(X(u), Y(v), std::max(1, static_cast<int>(std::lround(ru * s))),
                  std::max(1, static_cast<int>(std::lround(rv * s))), Solid(col));
  }
  void Line(double u0, double v0, double u1, double v1, Rgb col, int thick = 1) {
    // Thickness comes from copies shifted to the right, so a steep line gets wider while a level
    // one only gets longer.
    for (int t = 0; t < thick; ++t) c.Line(X(u0) + t, Y(v0), X(u1) + t, Y(v1), Solid(col));
  }
  void Tri(double u0, double v0, double u1, double v1, double u2, double v2, Rgb col) {
    c.FillTriangle(X(u0), Y(v0), X(u1), Y(v1), X(u2), Y(v2), Solid(col));
  }
};

// Pose of a cell: 0-1 standing, 2-5 marching, 6 flung, 7 fighting, 8 struck.
void DrawFigure(Pen& p, const RaceLook& L, int cell) {
  // The joints hang from the height alone. A height of 0.84 gives top 0.14, headR 0.109, headY
  // 0.249, shoulder 0.380 and hip 0.661. The floor of 0.09 on headR takes effect below a height of
  // about 0.69, and keeps the heads of the shortest races readable.
  const double h = L.height, w = L.width;
  const double foot = 0.98, top = foot - h;
  const double cx = 0.5;
  const double headR = std::max(0.09, h * 0.13);
  const double headY = top + headR;
  const double shoulder = headY + headR * 1.2;
  const double hip = top + h * 0.62;
  const int thick = p.s >= 24 ? 2 : 1;
  double lean = 0, step = 0, armSwing = 0;
  if (cell == 1) armSwing = 0.05;
  if (cell >= 2 && cell <= 5) {
    // The stride runs 0, 0.14, 0, -0.14 over cells 2 to 5, so cells 2 and 4 come out alike and
    // serve as the passing pose between the two steps.
    step = (cell == 2 || cell == 4) ? 0.0 : (cell == 3 ? 0.14 : -0.14);
    // Left is forward, so a negative lean tips the figure in the direction of its march.
    lean = -0.04;
  }
  if (cell == 7) {
    // The negative swing lifts the hand by 0.25 * 0.3 = 0.075, and the weapon cases below use the
    // same value to thrust or swing.
    lean = -0.08;
    armSwing = -0.25;
  }
  // Copies, so that the struck pose can pale them without touching the table. Parts drawn straight
  // from L.body or L.accent, such as the tail, the helm or the sash, keep their full colour in
  // cell 8.
  Rgb body = L.body, skin = L.skin;
  if (cell == 8) {
    body = Mix(body, kWhite, 120);
    skin = Mix(skin, kWhite, 120);
  }
  // This pose uses fixed coordinates and returns early, so of the race only the two colours and
  // the head size show; headgear, weapon, shield, wings and tail are left out.
  if (cell == 6) {
    // Thrown back and off his feet: the figure tilted, limbs out.
    p.Line(cx + 0.15, 0.55, cx - 0.15, 0.35, body, thick + 1);
    p.Disc(cx - 0.2, 0.3, headR, skin);
    p.Line(cx + 0.1, 0.5, cx + 0.35, 0.75, body, thick);
    p.Line(cx + 0.15, 0.55, cx + 0.4, 0.5, body, thick);
    p.Line(cx - 0.05, 0.4, cx - 0.1, 0.15, skin, thick);
    p.Line(cx - 0.05, 0.4, cx + 0.1, 0.12, skin, thick);
    return;
  }
  // Wings and tail behind the body.
  if (L.wings) {
    // Odd cells raise the wing tip to 0.26 above the shoulder and even cells to 0.16, so the wings
    // beat while standing as well as while marching.
    const double flap = (cell % 2) ? -0.06 : 0.04;
    p.Tri(cx + 0.04, shoulder, cx + 0.42, shoulder - 0.2 + flap, cx + 0.3, hip, L.accent);
  }
  if (L.tail) p.Line(cx + w * 0.4, hip, cx + w * 0.4 + 0.2, hip - 0.18, L.body, thick);
  // Legs.
  const double legW = std::max(0.06, w * 0.22);
  // The legs move by half the step in opposite directions. For a width of 0.36 in the march, their
  // left edges are at 0.334 and 0.496 with no step, at 0.264 and 0.566 with 0.14, and at 0.404 and
  // 0.426 with -0.14. The two shades keep them apart when they overlap.
  p.Rect(cx - w * 0.35 + lean - step * 0.5, hip, cx - w * 0.35 + lean - step * 0.5 + legW, foot, Mix(body, kBlack, 70));
  p.Rect(cx + w * 0.1 + lean + step * 0.5, hip, cx + w * 0.1 + lean + step * 0.5 + legW, foot, Mix(body, kBlack, 40));
  // Body: robes flare, others are a block.
  const bool robe = L.head == kPointHat || L.head == kTurban || L.head == kLongHair || L.head == kHood;
  // Drawn after the legs, so the robe covers them down to its hem at foot - 0.05 and only the feet
  // show below it.
  if (robe)
    p.Tri(cx + lean, shoulder, cx - w * 0.62 + lean, foot - 0.05, cx + w * 0.62 + lean, foot - 0.05, body);
  else
    p.Rect(cx - w * 0.5 + lean, shoulder, cx + w * 0.5 + lean, hip + 0.04, body);
  if (L.head == kBand || L.head == kJingasa || L.head == kMask)  // a belt or sash
    p.Rect(cx - w * 0.5 + lean, hip - 0.04, cx + w * 0.5 + lean, hip, L.accent);
  // Head and headgear.
  const double hx = cx - 0.03 + lean * 1.5;
  p.Disc(hx, headY, headR, skin);
  // Headgear is drawn over the head and measured in head radii, so it grows with the figure. Tall
  // pieces may pass the top of the cell: for a height of 0.90 the pointed hat's tip lies at about
  // -0.20, and the canvas drops those rows.
  switch (L.head) {
    case kSkull:
      // A single eye socket, left of the centre, because the head is seen from the side and looks
      // left.
      p.Rect(hx - headR * 0.6, headY - headR * 0.1, hx - headR * 0.1, headY + headR * 0.3, MakeRgb(30, 30, 30));
      break;
    case kEars:
      p.Tri(hx + headR * 0.4, headY, hx + headR * 2.2, headY - headR * 1.4, hx + headR * 0.8, headY + headR * 0.5, skin);
      break;
    case kHood: p.Tri(hx - headR * 1.2, headY + headR * 0.4, hx + headR * 0.2, headY - headR * 2.2, hx + headR * 1.4, headY + headR * 0.6, body); break;
    case kPointHat:
      p.Tri(hx - headR * 1.8, headY - headR * 0.5, hx + headR * 0.6, headY - headR * 3.4, hx + headR * 1.8, headY - headR * 0.5, L.body);
      break;
    case kHorns:
      p.Line(hx - headR * 0.6, headY - headR * 0.6, hx - headR * 1.4, headY - headR * 2, L.accent, thick);
      p.Line(hx + headR * 0.6, headY - headR * 0.6, hx + headR * 1.4, headY - headR * 2, L.accent, thick);
      break;
    case kTurban: p.Oval(hx, headY - headR * 0.7, headR * 1.2, headR * 0.7, MakeRgb(250, 250, 240)); break;
    case kBand: p.Rect(hx - headR, headY - headR * 0.6, hx + headR, headY - headR * 0.2, L.accent); break;
    case kCatEars:
      p.Tri(hx - headR, headY - headR * 0.4, hx - headR * 0.6, headY - headR * 1.9, hx - headR * 0.1, headY - headR * 0.8, skin);
      p.Tri(hx + headR * 0.1, headY - headR * 0.8, hx + headR * 0.6, headY - headR * 1.9, hx + headR, headY - headR * 0.4, skin);
      break;
    case kHelm: p.Rect(hx - headR * 1.1, headY - headR * 1.1, hx + headR * 1.1, headY + headR * 0.1, L.body); break;
    case kJingasa: p.Tri(hx - headR * 2, headY - headR * 0.3, hx, headY - headR * 1.8, hx + headR * 2, headY - headR * 0.3, L.accent); break;
    case kFrogEyes:
      p.Disc(hx - headR * 0.6, headY - headR * 0.8, headR * 0.5, L.accent);
      p.Disc(hx + headR * 0.6, headY - headR * 0.8, headR * 0.5, L.accent);
      break;
    case kPlume: p.Line(hx, headY - headR, hx + headR * 1.5, headY - headR * 2.3, L.accent, thick); break;
    case kMask: p.Rect(hx - headR, headY - headR * 0.2, hx + headR * 0.2, headY + headR * 0.2, L.accent); break;
    case kCrest:
      p.Rect(hx - headR * 1.1, headY - headR * 1.1, hx + headR * 1.1, headY + headR * 0.3, L.body);
      p.Tri(hx - headR * 0.4, headY - headR, hx + headR * 0.2, headY - headR * 2.6, hx + headR * 1.4, headY - headR, L.accent);
      break;
    case kLongHair: p.Rect(hx, headY - headR, hx + headR * 1.3, headY + headR * 2.2, L.accent); break;
    default: break;
  }
  // Arm and weapon, held forward (towards the left).
  const double ax = cx - w * 0.45 + lean, ay = shoulder + 0.06;
  // The hand rests 0.16 before and 0.08 below the arm's root. In cell 7 the swing leaves only
  // 0.005 of that drop, so the arm is held nearly level. The weapons below are placed from this
  // point.
  const double hxw = ax - 0.16, hyw = ay + 0.08 + armSwing * 0.3;
  p.Line(ax, ay, hxw, hyw, skin, thick);
  switch (L.weapon) {
    case kSword:
    case kScimitar:
    case kKatana:
      // At rest the tip is 0.08 ahead of the hand and 0.30 above it. In cell 7 it is 0.18 ahead
      // and 0.25 above, so the blade comes forward and down.
      p.Line(hxw, hyw, hxw - 0.08 + armSwing * 0.4, hyw - 0.3 - armSwing * 0.2, MakeRgb(230, 230, 240), thick);
      break;
    case kPitchfork:
      p.Line(hxw + 0.1, hyw + 0.2, hxw - 0.12, hyw - 0.3, MakeRgb(150, 110, 60), 1);
      p.Line(hxw - 0.16, hyw - 0.3, hxw - 0.04, hyw - 0.32, MakeRgb(200, 200, 200), 1);
      break;
    case kBow: p.Oval(hxw - 0.02, hyw - 0.05, 0.04, 0.2, MakeRgb(170, 120, 60)); break;
    case kStaff:
      p.Line(hxw, hyw + 0.25, hxw, hyw - 0.35, MakeRgb(140, 100, 60), thick);
      p.Disc(hxw, hyw - 0.37, 0.06, L.accent);
      break;
    case kClaws: p.Tri(hxw, hyw - 0.04, hxw - 0.12, hyw, hxw, hyw + 0.06, L.accent); break;
    case kFists: p.Disc(hxw - 0.02, hyw, 0.06, skin); break;
    case kMace:
      p.Line(hxw, hyw, hxw - 0.05, hyw - 0.22, MakeRgb(120, 90, 60), thick);
      p.Disc(hxw - 0.05, hyw - 0.25, 0.07, MakeRgb(160, 160, 170));
      break;
    case kSpear:
    case kLance:
      // The shaft reaches 0.25 behind the hand and 0.35 before it. It stays one pixel thick at any
      // cell size, and the head is a separate triangle.
      p.Line(hxw + 0.25, hyw + 0.05, hxw - 0.35, hyw - 0.1 + armSwing * 0.2, MakeRgb(160, 120, 70), 1);
      p.Tri(hxw - 0.35, hyw - 0.14, hxw - 0.47, hyw - 0.1, hxw - 0.35, hyw - 0.06, MakeRgb(230, 230, 240));
      break;
    // The height is taken from the head and not from the hand, as this comes out of the mouth. The
    // swing of -0.25 lengthens it from 0.30 to 0.55 of the cell in cell 7.
    case kTongue: p.Line(hxw + 0.05, headY + 0.05, hxw - 0.25 + armSwing, headY + 0.08, MakeRgb(240, 80, 110), thick); break;
    case kFan: p.Tri(hxw, hyw, hxw - 0.16, hyw - 0.14, hxw - 0.04, hyw - 0.2, L.accent); break;
    default: break;
  }
  // Comes last, so that the shield lies over the body and whatever part of the arm or weapon it
  // meets.
  if (L.shield) p.Oval(cx - w * 0.4 + lean, hip - 0.1, 0.08, 0.14, L.accent);
}

}  // namespace

// The black fill is the key colour, which Solid keeps out of the figures. The mask holds the index
// inside the sixteen looks, so race 16 gives the same strip as race 0.
Canvas SoldierStrip(int race, int size) {
  Canvas c(size * kStripCells, size, kBlack);
  const RaceLook& look = kLooks[race & 15];
  for (int cell = 0; cell < kStripCells; ++cell) {
    Pen p{c, cell * size, size};
    DrawFigure(p, look, cell);
  }
  return c;
}

Canvas FadeStrip(int size) {
  // A grey shade that sinks and thins out over eight cells.
  Canvas c(size * 8, size, kBlack);
  // The hash below depends on the position inside the cell and not on the cell number, so a hole
  // once opened stays open in later cells. Cell 0 has none, and cell 7 loses about seven pixels in
  // eight.
  for (int cell = 0; cell < 8; ++cell) {
    Pen p{c, cell * size, size};
    const double sink = cell * 0.06;
    const Rgb grey = Mix(MakeRgb(200, 200, 210), MakeRgb(60, 60, 70), cell * 28);
    p.Disc(0.47, 0.18 + sink, 0.1, grey);
    // The lower edge stops at 0.98, which it reaches from cell 4 on (0.75 + 0.24). After that only
    // the top sinks, so in cell 7 the body is down to the band from 0.72 to 0.98.
    p.Rect(0.36, 0.3 + sink, 0.6, std::min(0.98, 0.75 + sink), grey);
    // Holes grow as the shade fades.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if ((Hash(static_cast<uint32_t>(y * 131 + x * 7 + 1)) % 8) < static_cast<uint32_t>(cell))
          c.Set(cell * size + x, y, kBlack);
  }
  return c;
}

}  // namespace mkmedia

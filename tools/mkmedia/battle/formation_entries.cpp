// The formation screen's sheets: each formation drawn as its shape of
// soldiers, the command buttons with their labels, the move buttons; the
// screen's music, and the cry of a move stage without voice or movie.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/formation/formation_media.h"
#include "mkmedia/apj_writer.h"
#include "mkmedia/battle/field_art.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/manifest.h"
#include "mkmedia/map/map_text.h"
#include "sound/media_path.h"
#include "sound/wav_writer.h"

namespace mkmedia {
namespace {

namespace fo = battle::formation_media;

const std::string kAttack = "Data2\\Bitmap2\\Attack\\";
constexpr Rgb kGold = MakeRgb(220, 180, 80);
constexpr Rgb kPanel = MakeRgb(52, 40, 34);
constexpr Rgb kPanelDark = MakeRgb(28, 20, 18);
constexpr Rgb kPlayerColour = MakeRgb(80, 140, 240);
constexpr Rgb kOpponentColour = MakeRgb(230, 80, 60);
constexpr Rgb kOutline = MakeRgb(16, 12, 10);

// The formations' names, as the commands call them.
const char* const kFormationNames[fo::kFormations] = {"공격", "섬멸", "후방", "공수", "밀집",
                                                      "투",   "포위", "돌격", "공방", "방어"};

using Points = std::vector<std::pair<double, double>>;

// Each formation as soldiers' places, x towards the enemy (-1..1), y across
// (-1..1).
Points Shape(int formation) {
  Points p;
  // Spreads n soldiers evenly from one end to the other, both ends included. Five from y -0.8 to
  // 0.8 stand at -0.8, -0.4, 0, 0.4 and 0.8. A single soldier goes to the middle, which also
  // avoids dividing by n - 1 = 0.
  auto line = [&](double x0, double y0, double x1, double y1, int n) {
    for (int i = 0; i < n; ++i) {
      const double t = n == 1 ? 0.5 : static_cast<double>(i) / (n - 1);
      p.push_back({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
    }
  };
  switch (formation) {
    case 0:  // attack: a wedge, its point towards the enemy
      // Rank r has r + 1 soldiers and stands 0.38 further back than the one before. Rank 0 is the
      // point at x 0.8; rank 4 is five soldiers at x -0.72, spread over y -0.88 to 0.88.
      for (int r = 0; r < 5; ++r) line(0.8 - r * 0.38, -r * 0.22, 0.8 - r * 0.38, r * 0.22, r + 1);
      break;
    case 1:  // annihilation: wings reaching out towards the enemy
      // Both wings start at (-0.6, 0), so that place is in the list twice and is drawn twice on
      // the same spot.
      line(-0.6, 0, 0.8, -0.9, 6);
      line(-0.6, 0, 0.8, 0.9, 6);
      line(-0.9, -0.2, -0.9, 0.2, 2);
      break;
    case 2:  // rear: a thin front line, the body held back
      line(0.8, -0.8, 0.8, 0.8, 5);
      for (int r = 0; r < 3; ++r) line(-0.3 - r * 0.3, -0.5, -0.3 - r * 0.3, 0.5, 4);
      break;
    case 3:  // attack and defence: a square block
      for (int r = 0; r < 4; ++r) line(0.6 - r * 0.4, -0.6, 0.6 - r * 0.4, 0.6, 4);
      break;
    case 4:  // dense: a tight knot
      // Ring r is 0.22 * r from the centre and holds 6 * r soldiers. The added (r == 0) gives the
      // centre its one soldier, so the knot has 1 + 6 + 12 = 19.
      for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 6 * r + (r == 0); ++i) {
          // For the centre the division would be zero by zero and give no usable number, hence the
          // fixed angle.
          const double a = r == 0 ? 0 : 2 * 3.14159265 * i / (6 * r);
          p.push_back({0.22 * r * std::cos(a), 0.22 * r * std::sin(a)});
        }
      break;
    case 5:  // piercing: a long column aimed at the enemy
      line(0.9, 0, -0.9, 0, 7);
      line(0.5, -0.18, -0.9, -0.18, 5);
      line(0.5, 0.18, -0.9, 0.18, 5);
      break;
    case 6:  // encircling: a crescent opening towards the enemy
      // Eleven places at even angles from -1.35 to 1.35 radians. Dividing by 10 includes both
      // ends.
      for (int i = 0; i < 11; ++i) {
        const double a = -1.35 + 2.7 * i / 10;
        p.push_back({-0.2 + 0.95 * std::cos(a), 0.95 * std::sin(a)});
      }
      break;
    case 7:  // charge: an arrow, head and shaft
      // The two edges of the head share the tip at (0.9, 0), and the shaft begins at x 0.45, level
      // with the back of the head.
      line(0.9, 0, 0.45, -0.5, 3);
      line(0.9, 0, 0.45, 0.5, 3);
      line(0.45, 0, -0.9, 0, 5);
      break;
    case 8:  // small attack and defence: two staggered lines
      line(0.35, -0.75, 0.35, 0.75, 5);
      line(-0.25, -0.55, -0.25, 0.55, 4);
      break;
    case 9:  // defence: a closed ring
      // Divides by 12, the number of soldiers, because the ring closes: dividing by 11 would put
      // the last soldier on top of the first.
      for (int i = 0; i < 12; ++i) {
        const double a = 2 * 3.14159265 * i / 12;
        p.push_back({0.75 * std::cos(a), 0.75 * std::sin(a)});
      }
      break;
    // An unknown formation yields no places, so its picture has a frame and an arrow but no
    // soldiers.
    default: break;
  }
  return p;
}

// The picture of a formation for one side in a w x h cell at (x0, y0): the
// player's army faces left, the opponent's right.
void DrawShape(Canvas& c, int x0, int y0, int w, int h, int formation, bool player) {
  c.FillRect(x0, y0, w, h, kPanelDark);
  c.Frame(x0, y0, w, h, MakeRgb(120, 95, 60));
  const Rgb colour = player ? kPlayerColour : kOpponentColour;
  // Shape puts the enemy at positive x. Multiplying by face mirrors that to the left for the
  // player and keeps it on the right for the opponent.
  const int face = player ? -1 : 1;
  const int cx = x0 + w / 2, cy = y0 + h / 2 + 6;
  // The enemy's side marked by an arrow along the bottom.
  const int ax = cx + face * (w / 2 - 14);
  // The shaft starts 30 pixels behind the centre and ends 14 pixels short of the cell's edge on
  // the enemy's side, where the head's tip is.
  c.Line(cx - face * 30, y0 + h - 10, ax, y0 + h - 10, kGold);
  c.FillTriangle(ax, y0 + h - 10, ax - face * 8, y0 + h - 15, ax - face * 8, y0 + h - 5, kGold);
  for (const auto& [px, py] : Shape(formation)) {
    // A place at x = 1 lands 22 pixels inside the cell's edge, so its dot of radius 6 stays 16
    // pixels clear of it.
    const int sx = cx + static_cast<int>(face * px * (w / 2 - 22));
    const int sy = cy + static_cast<int>(py * (h / 2 - 26));
    // Painted from the bottom up: the dark disc shows as a one-pixel rim around the coloured one,
    // and the gleam goes on last.
    c.FillEllipse(sx, sy, 6, 6, kOutline);
    c.FillEllipse(sx, sy, 5, 5, colour);
    c.FillEllipse(sx - 1, sy - 2, 2, 2, MakeRgb(235, 235, 225));  // the helmet's gleam
  }
}

// The side's colour of a plate cell, and the formation of each k.
int FormationOfPicture(int k) {
  // Searches fo::kPictureOf backwards, from picture number to formation. The result is -1 when no
  // formation uses picture k, and both callers then leave out that cell's label or drawing.
  for (int f = 0; f < fo::kFormations; ++f)
    if (fo::kPictureOf[f] == k) return f;
  return -1;
}

// Cells go in pairs for one picture number, the even cell for the opponent and the odd one for the
// player. Cell 9 is the player's plate of picture 4 and cell 8 the opponent's.
Canvas Plates() {
  const int w = fo::kPlateWidth, h = fo::kPlateHeight, n = fo::kLargeOffset;
  Canvas c(w * n, h, kPanelDark);
  for (int cell = 0; cell < n; ++cell) {
    const int f = FormationOfPicture(cell / 2);
    const bool player = cell % 2 == 1;
    const int x = cell * w;
    c.FillRect(x, 0, w, h, player ? MakeRgb(30, 50, 100) : MakeRgb(100, 34, 28));
    c.Frame(x, 0, w, h, kGold);
    // A cell without a formation keeps its coloured, framed background, so the cells after it do
    // not shift.
    if (f < 0) continue;
    const std::string label = Cp949(player ? "아군 : " : "적군 : ") + Cp949(kFormationNames[f]);
    DrawHangulCentred(c, x + w / 2, 4, label, 15, kWhite, kOutline);
  }
  return c;
}

// Cells are counted from the start of the grid, but those before kLargeOffset stay blank.
// Subtracting kLargeOffset gives the same numbering as in Plates: half of it is the picture number
// and an odd one is the player's.
Canvas Pictures() {
  const int w = fo::kPictureWidth, h = fo::kPictureHeight, cols = fo::kPictureColumns;
  // Rounds up, so that a last row that is only partly filled still gets its space: 10 cells in 4
  // columns make 3 rows.
  const int rows = (fo::kPictureCells + cols - 1) / cols;
  Canvas c(w * cols, h * rows, kPanelDark);
  for (int cell = fo::kLargeOffset; cell < fo::kPictureCells; ++cell) {
    const int local = cell - fo::kLargeOffset;
    const int f = FormationOfPicture(local / 2);
    if (f < 0) continue;
    DrawShape(c, (cell % cols) * w, (cell / cols) * h, w, h, f, local % 2 == 1);
  }
  return c;
}

Canvas Backdrop(int w, int h) {
  Canvas c(w, h, kPanel);
  c.VerticalGradient(0, 0, w, h, MakeRgb(70, 54, 44), MakeRgb(40, 30, 26), 6);
  c.Frame(0, 0, w, h, kGold, 2);
  c.Frame(3, 3, w - 6, h - 6, MakeRgb(120, 90, 40));
  return c;
}

// One command button cell: a small picture of what it does over its label.
void DrawButton(Canvas& c, int x, int y, int glyph, const char* label, bool lit) {
  const int s = fo::kButtonSize;
  c.FillRect(x, y, s, s, lit ? MakeRgb(150, 110, 40) : MakeRgb(64, 48, 38));
  c.Bevel(x, y, s, s, lit ? MakeRgb(255, 230, 150) : MakeRgb(140, 110, 70), kOutline, 2);
  const Rgb ink = lit ? MakeRgb(255, 250, 230) : MakeRgb(200, 190, 170);
  if (glyph >= 0) {
    // Subtracting px puts the enemy's side on the left, the way DrawShape draws the player's army.
    // The places are squeezed to 15 pixels across and 10 up or down around y + 16, which leaves
    // the lower part of the button to the label.
    for (const auto& [px, py] : Shape(glyph)) c.FillEllipse(x + s / 2 - static_cast<int>(px * 15), y + 16 + static_cast<int>(py * 10), 2, 2, ink);
  } else if (glyph == -1) {  // the special move: a star
    // Two overlapping triangles, one pointing up and one down. Their offsets are fixed around x +
    // 25, the middle of a 50-pixel button, so they do not follow a change of kButtonSize as the
    // label does.
    c.FillTriangle(x + 25, y + 4, x + 18, y + 22, x + 32, y + 22, ink);
    c.FillTriangle(x + 25, y + 27, x + 16, y + 11, x + 34, y + 11, ink);
  } else {  // the withdrawal: an arrow away from the enemy
    // The tip is at the right because the enemy is on the left in these small pictures.
    c.FillRect(x + 14, y + 13, 18, 6, ink);
    c.FillTriangle(x + 32, y + 8, x + 32, y + 24, x + 42, y + 16, ink);
  }
  DrawHangulCentred(c, x + s / 2, y + s - 18, Cp949(label), 13, lit ? kWhite : MakeRgb(235, 225, 200), kOutline);
}

struct Command {
  int glyph;  // formation, -1 the move, -2 the withdrawal
  const char* label;
};
// The order matters twice: entry j fills cells 2 * j and 2 * j + 1 of the button picture, and
// NineSheet places it at fo::kNinePlace[j].
const Command kNine[9] = {{3, "공수"}, {-1, "필살기"}, {1, "섬멸"}, {0, "공격"}, {2, "후방"},
                          {-2, "퇴각"}, {4, "밀집"},   {5, "투"},  {6, "포위"}};
// The first two entries are drawn by FiveExtra into a picture of their own, the last three by
// Buttons. The index is also the one into fo::kFivePlace.
const Command kFive[5] = {{-2, "퇴각"}, {-1, "필살기"}, {8, "공방"}, {9, "방어"}, {7, "돌격"}};

// Each command takes two neighbouring cells, unlit and then lit: with firstCell 0, command 4 fills
// cells 8 and 9. The caller must ask for enough cells, at least firstCell + 2 * count.
Canvas Buttons(const Command* commands, int count, int firstCell, int cells) {
  const int s = fo::kButtonSize;
  Canvas c(s * cells, s, kPanelDark);
  for (int j = 0; j < count; ++j)
    for (int lit = 0; lit < 2; ++lit)
      DrawButton(c, (firstCell + 2 * j + lit) * s, 0, commands[j].glyph, commands[j].label, lit == 1);
  return c;
}

Canvas FiveExtra() {
  // Cells 2/3 the move command, 10/11 the withdrawal; the rest unused.
  const int s = fo::kButtonSize;
  Canvas c(s * 12, s, kPanelDark);
  for (int lit = 0; lit < 2; ++lit) {
    // FiveSheet starts its two objects on cells 2 and 10, so a change of these numbers has to be
    // made there as well.
    DrawButton(c, (2 + lit) * s, 0, kFive[1].glyph, kFive[1].label, lit == 1);
    DrawButton(c, (10 + lit) * s, 0, kFive[0].glyph, kFive[0].label, lit == 1);
  }
  return c;
}

Canvas Stud() {
  Canvas c(10, 10, kPanel);
  c.FillEllipse(5, 5, 4, 4, kGold);
  c.FillEllipse(4, 4, 1, 1, kWhite);
  return c;
}

// Three cells for each of three moves: grey, dim violet and bright violet. The cell is 3 * slot +
// state, so the bright cell of the second move is 5.
Canvas MoveButtons() {
  const int w = fo::kMoveButtonWidth, h = fo::kMoveButtonHeight;
  Canvas c(w * 9, h, kPanelDark);
  for (int slot = 0; slot < 3; ++slot)
    for (int state = 0; state < 3; ++state) {
      const int x = (3 * slot + state) * w;
      const Rgb fill = state == 0 ? MakeRgb(60, 60, 64) : state == 1 ? MakeRgb(60, 40, 90) : MakeRgb(150, 90, 190);
      c.FillRect(x, 0, w, h, fill);
      c.Bevel(x, 0, w, h, state == 2 ? MakeRgb(240, 210, 255) : MakeRgb(150, 140, 160), kOutline, 2);
      const std::string label = Cp949("필살기 ") + std::to_string(slot + 1);
      DrawHangul(c, x + 8, 3, label, 13, state == 0 ? MakeRgb(150, 150, 150) : MakeRgb(255, 230, 150), kOutline);
    }
  return c;
}

// Turns a column and row of the command grid into pixels. The step includes the gap between
// buttons, and the one-cell pattern keeps the button still.
ApjObject ButtonAt(const char* name, int image, int column, int row, int pattern) {
  const int step = fo::kButtonSize + fo::kButtonGap;
  return SheetObject(name, image, fo::kButtonSize, fo::kButtonSize, fo::kGridX + column * step, fo::kGridY + row * step,
                {pattern});
}

ApjSheet FormationSheet() {
  ApjSheet s;
  s.images = {{"tairetu-plate.BMP", fo::kPlateWidth, fo::kPlateHeight},
              {"tairetu-shape.BMP", fo::kPictureWidth, fo::kPictureHeight},
              {"tairetu-back.BMP", fo::kFormationBackWidth, fo::kFormationBackHeight}};
  // The player's objects start on odd cells and the opponent's on even ones, as Plates and
  // Pictures lay them out.
  s.objects.push_back(SheetObject("plateA", 0, fo::kPlateWidth, fo::kPlateHeight, fo::kPlayerPlateX, fo::kPlateY, {9}));
  s.objects.push_back(SheetObject("plateB", 0, fo::kPlateWidth, fo::kPlateHeight, fo::kOpponentPlateX, fo::kPlateY, {8}));
  s.objects.push_back(SheetObject("shapeA", 1, fo::kPictureWidth, fo::kPictureHeight, fo::kPlayerPlateX, fo::kPictureY, {31}));
  s.objects.push_back(SheetObject("shapeB", 1, fo::kPictureWidth, fo::kPictureHeight, fo::kOpponentPlateX, fo::kPictureY, {30}));
  s.objects.push_back(SheetObject("back", 2, fo::kFormationBackWidth, fo::kFormationBackHeight, fo::kFormationBackX,
                             fo::kFormationBackY));
  return s;
}

// image is the place of tairetu-cmdback.BMP in the calling sheet's own list: 1 in NineSheet and
// MoveSheet, 3 in FiveSheet.
ApjObject CommandBack(int image) {
  return SheetObject("back", image, fo::kCommandBackWidth, fo::kCommandBackHeight, fo::kCommandBackX, fo::kCommandBackY);
}

ApjSheet NineSheet() {
  ApjSheet s;
  s.images = {{"tairetu2-buttons.BMP", fo::kButtonSize, fo::kButtonSize},
              {"tairetu-cmdback.BMP", fo::kCommandBackWidth, fo::kCommandBackHeight}};
  // Pattern 2 * j is the unlit cell of command j; the lit one follows it.
  for (int j = 0; j < 9; ++j)
    s.objects.push_back(ButtonAt(kNine[j].label, 0, fo::kNinePlace[j][0], fo::kNinePlace[j][1], 2 * j));
  s.objects.push_back(CommandBack(1));
  return s;
}

ApjSheet FiveSheet() {
  ApjSheet s;
  s.images = {{"tairetu4-buttons.BMP", fo::kButtonSize, fo::kButtonSize},
              {"tairetu4-extra.BMP", fo::kButtonSize, fo::kButtonSize},
              {"tairetu4-stud.BMP", 10, 10},
              {"tairetu-cmdback.BMP", fo::kCommandBackWidth, fo::kCommandBackHeight}};
  s.objects.push_back(ButtonAt("withdraw", 1, fo::kFivePlace[0][0], fo::kFivePlace[0][1], 10));
  s.objects.push_back(ButtonAt("move", 1, fo::kFivePlace[1][0], fo::kFivePlace[1][1], 2));
  // The studs sit 8 pixels in from the backdrop's corners. The 18 at the right and bottom is that
  // margin plus the stud's own 10 pixels.
  const int l = fo::kCommandBackX + 8, t = fo::kCommandBackY + 8;
  const int r = fo::kCommandBackX + fo::kCommandBackWidth - 18, b = fo::kCommandBackY + fo::kCommandBackHeight - 18;
  const int studs[4][2] = {{l, t}, {r, t}, {l, b}, {r, b}};
  for (const auto& p : studs) s.objects.push_back(SheetObject("stud", 2, 10, 10, p[0], p[1]));
  // The picture for these three begins with kFive[2], so 2 is taken off the index: c = 4 starts on
  // cell 4, the unlit charge button.
  for (int c = 2; c < 5; ++c)
    s.objects.push_back(ButtonAt(kFive[c].label, 0, fo::kFivePlace[c][0], fo::kFivePlace[c][1], 2 * (c - 2)));
  s.objects.push_back(CommandBack(3));
  return s;
}

ApjSheet MoveSheet() {
  ApjSheet s;
  s.images = {{"tairetu3-buttons.BMP", fo::kMoveButtonWidth, fo::kMoveButtonHeight},
              {"tairetu-cmdback.BMP", fo::kCommandBackWidth, fo::kCommandBackHeight}};
  // Stacks the buttons downwards. 3 * i + 1 starts each on its middle state, so the third button
  // begins on cell 7.
  for (int i = 0; i < 3; ++i)
    s.objects.push_back(SheetObject("move", 0, fo::kMoveButtonWidth, fo::kMoveButtonHeight, fo::kMoveButtonX,
                               fo::kMoveButtonY + i * fo::kMoveButtonStep, {3 * i + 1}));
  s.objects.push_back(CommandBack(1));
  return s;
}

// Copies draw into the closure, which draws when the entry is encoded; listing the media costs no
// drawing.
void Add(std::vector<MediaEntry>* out, const std::string& name, std::function<Canvas()> draw) {
  out->push_back({kAttack + name, Reader::kPicture, false, "formation scene",
                  [draw](bool substitute) { return EncodeBmp(draw(), {0, substitute}); }});
}
// A sheet is text records and has no use for the flag, so the closure leaves its argument unnamed.
void AddSheet(std::vector<MediaEntry>* out, const std::string& name, std::function<ApjSheet()> make) {
  out->push_back({kAttack + name, Reader::kSpriteSheet, false, "formation scene",
                  [make](bool) { return EncodeApj(make()); }});
}

}  // namespace

// The picture names must match those inside the sheets, which refer to them by file name alone.
// tairetu-cmdback.BMP is shared by three sheets, so changing its size or look affects the nine,
// five and move layouts together.
void AddFormationMedia(std::vector<MediaEntry>* out) {
  Add(out, "tairetu-plate.BMP", Plates);
  Add(out, "tairetu-shape.BMP", Pictures);
  Add(out, "tairetu-back.BMP", [] { return Backdrop(fo::kFormationBackWidth, fo::kFormationBackHeight); });
  Add(out, "tairetu-cmdback.BMP", [] { return Backdrop(fo::kCommandBackWidth, fo::kCommandBackHeight); });
  Add(out, "tairetu2-buttons.BMP", [] { return Buttons(kNine, 9, 0, 18); });
  // Skips the withdrawal and the special move, which are in tairetu4-extra.BMP. Three commands
  // with two cells each make the 6.
  Add(out, "tairetu4-buttons.BMP", [] { return Buttons(kFive + 2, 3, 0, 6); });
  Add(out, "tairetu4-extra.BMP", FiveExtra);
  Add(out, "tairetu4-stud.BMP", Stud);
  Add(out, "tairetu3-buttons.BMP", MoveButtons);
  AddSheet(out, "tairetu.apj", FormationSheet);
  AddSheet(out, "tairetu2.apj", NineSheet);
  AddSheet(out, "tairetu4.apj", FiveSheet);
  AddSheet(out, "tairetu3.apj", MoveSheet);
}

bool WriteFormationSounds(const std::filesystem::path& root) {
  // A slow march of drums and a low horn while the armies take their places.
  WavSpec w;
  w.rate = 11025;
  w.frames = 8 * 11025;
  w.sample = [](int64_t n, int) {
    const double t = static_cast<double>(n) / 11025;
    // Time since the last drum stroke, from 0 up to half a second. The stroke starts at zero
    // height and has all but died away before the next one, so the restart makes no click.
    const double beat = std::fmod(t, 0.5);
    // One horn note lasts two seconds, so the four notes fill the eight seconds exactly. At t = 5
    // the index is 2, the 87.3 Hz note.
    const int bar = static_cast<int>(t / 2) % 4;
    const double notes[4] = {110.0, 98.0, 87.3, 98.0};
    double s = 0.2 * std::sin(2 * 3.14159265 * notes[bar] * t) * (0.7 + 0.3 * std::sin(2 * 3.14159265 * 0.5 * t));
    s += 0.4 * std::exp(-beat * 20) * std::sin(2 * 3.14159265 * 55 * beat);
    return std::max(-1.0, std::min(1.0, s));
  };
  // The cry of a move that has neither voice nor movie: a rising horn call.
  WavSpec cry;
  cry.rate = 11025;
  // One and a half seconds; the whole-number division gives 16537 frames.
  cry.frames = 11025 * 3 / 2;
  cry.sample = [](int64_t n, int) {
    const double t = static_cast<double>(n) / 11025;
    // Multiplied by t again inside the sine, this makes the heard pitch climb twice as fast as f:
    // by 220 + 360 * t, from 220 Hz to about 760 Hz at the end.
    const double f = 220 + 180 * t;
    // The last factor holds full volume until t = 1.25 and then falls in a straight line to zero
    // at 1.5, so the cry does not break off sharply.
    return 0.35 * std::sin(2 * 3.14159265 * f * t) * std::min(1.0, 4 * (1.5 - t));
  };
  // Stops at the first failure: when the march cannot be written, the cry is not attempted.
  return WriteWav(PathUnder(root, "Data3\\Sound\\Music\\XAV00.wav"), w) &&
         WriteWav(PathUnder(root, "Data3\\Sound\\Music\\XAV04.wav"), cry);
}

}  // namespace mkmedia

// The siege's and the castle assault's pictures in the manifest: the
// castles, the panel plates, the message frame and the choice buttons,
// named from the scenes' catalogue.
#include <cstdio>
#include <string>

#include "battle/siege/castle_media.h"
#include "mkmedia/apj_writer.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/canvas.h"
#include "mkmedia/manifest.h"
#include "mkmedia/map/map_text.h"

namespace mkmedia {
namespace {

namespace cm = battle::castle_media;

// Pure blue again, the same colour as kKeyBlue, only with the bytes in the order the sheets use:
// blue is the high byte here and the low byte in Rgb. Passing kKeyBlue as a key_color would
// therefore key red and leave the blue visible.
constexpr int kApjBlue = 0xFF0000;  // 0x00BBGGRR
constexpr Rgb kGold = MakeRgb(224, 201, 133);
constexpr Rgb kGoldDark = MakeRgb(110, 82, 36);
constexpr Rgb kPlate = MakeRgb(34, 30, 52);

std::string Data1(const std::string& name) { return "Data1\\Bitmap1\\" + name; }
std::string Data2(const std::string& name) { return "Data2\\Bitmap2\\" + name; }

// Castle n: walls, towers and roofs of its own, on a rise of ground; the
// picture is pasted whole over the battlefield, so it brings its own sky.
struct CastleLook {
  Rgb stone, roof;
  // Must be 2, 3 or 4: the number picks a row of kTowerX in CastlePicture, and only those rows
  // hold real positions.
  int towers;
  int roof_kind;  // 0 pointed, 1 battlements, 2 domes
  bool moat;
};
// Row n is the look of picture n. If the count grew without a new row, the extra look would be all
// zero: black stone and no towers.
const CastleLook kLooks[cm::kCastlePictureCount] = {
    {MakeRgb(170, 160, 140), MakeRgb(150, 40, 40), 2, 0, false},
    {MakeRgb(150, 150, 160), MakeRgb(50, 60, 130), 3, 0, true},
    {MakeRgb(120, 100, 80), MakeRgb(70, 50, 30), 2, 1, false},
    {MakeRgb(200, 190, 170), MakeRgb(40, 110, 60), 3, 2, true},
    {MakeRgb(100, 100, 110), MakeRgb(30, 30, 40), 4, 1, true},
    {MakeRgb(190, 170, 120), MakeRgb(170, 120, 30), 2, 2, false},
    {MakeRgb(140, 120, 130), MakeRgb(110, 30, 90), 3, 0, false},
    {MakeRgb(90, 80, 70), MakeRgb(120, 20, 20), 4, 0, true},
    {MakeRgb(210, 210, 220), MakeRgb(60, 120, 170), 3, 2, true},
};

// x and top are the shaft's upper left corner and bottom is the row just below its foot. The roof
// rises above top, so a pointed tower needs w + 18 free rows there for its spire and flag.
void Tower(Canvas& c, int x, int top, int w, int bottom, const CastleLook& look) {
  c.FillRect(x, top, w, bottom - top, look.stone);
  c.FillRect(x + w - 4, top, 4, bottom - top, Mix(look.stone, kBlack, 70));
  // Arrow slits every 18 rows, stopping short of the foot. A tower from 70 to 150 gets them at 82,
  // 100, 118 and 136; the next would be 154, past the limit of 140.
  for (int y = top + 12; y < bottom - 10; y += 18) c.FillRect(x + w / 2 - 2, y, 4, 8, MakeRgb(30, 24, 20));
  switch (look.roof_kind) {
    case 0:
      // The roof overhangs the shaft by 4 pixels a side. With w 28 and top 70 its tip is at row 36
      // and the flagpole ends at row 24.
      c.FillTriangle(x - 4, top, x + w / 2, top - w - 6, x + w + 4, top, look.roof);
      c.Line(x + w / 2, top - w - 6, x + w / 2, top - w - 18, kBlack);
      c.FillRect(x + w / 2, top - w - 18, 9, 6, look.roof);
      break;
    case 1:
      // Blocks of 4 with gaps of 2. At w 28 the last one starts at 24 and ends flush with the
      // shaft.
      for (int k = 0; k < w; k += 6) c.FillRect(x + k, top - 6, 4, 6, look.stone);
      break;
    default:
      // Centred on the shaft's top edge, so that the lower half overlaps the stone and no gap
      // shows under the dome.
      c.FillEllipse(x + w / 2, top, w / 2 + 2, w / 2, look.roof);
      break;
  }
}

// Paints from back to front, since each shape simply covers what lies under it. n indexes kLooks
// unchecked, so it must be below kCastlePictureCount.
std::vector<uint8_t> CastlePicture(int n) {
  const CastleLook& look = kLooks[n];
  Canvas c(cm::kCastleWidth, cm::kCastleHeight);
  c.VerticalGradient(0, 0, c.Width(), 120, MakeRgb(90, 120, 170), MakeRgb(190, 190, 180), 12);
  c.FillEllipse(120, 190, 170, 70, MakeRgb(90, 110, 60));
  c.VerticalGradient(0, 140, c.Width(), 30, MakeRgb(80, 96, 50), MakeRgb(56, 66, 34), 4);
  // Rows 150 to 157 lie just below the towers' feet, so nothing drawn later hides the water.
  if (look.moat) c.FillRect(0, 150, c.Width(), 8, MakeRgb(50, 80, 140));
  // The keep behind the wall, then the wall, then the towers before it.
  Tower(c, 96, 44, 48, 130, look);
  // The keep runs down to row 130 and the wall starts at 92, so the wall hides the keep's foot.
  const int wall_top = 92, wall_bottom = 148;
  c.FillRect(24, wall_top, 192, wall_bottom - wall_top, Mix(look.stone, kBlack, 30));
  // The last block starts at 214 and reaches 4 pixels past the wall's end at 216. The tower at x
  // 198, which each used row of kTowerX has, covers that overhang afterwards.
  for (int k = 24; k < 216; k += 10) c.FillRect(k, wall_top - 6, 6, 6, Mix(look.stone, kBlack, 30));
  for (int y = wall_top + 8; y < wall_bottom; y += 10) c.Line(24, y, 215, y, Mix(look.stone, kBlack, 60));
  // The gate comes after the stone courses, which would otherwise run across it. It ends at row
  // 148 together with the wall.
  c.FillRect(106, 116, 28, 32, MakeRgb(40, 28, 18));
  c.FillEllipse(120, 116, 14, 10, MakeRgb(40, 28, 18));
  c.Frame(106, 112, 28, 36, kBlack);
  // The towers keep clear of the gate.
  static const int kTowerX[5][4] = {{}, {}, {14, 198}, {14, 62, 198}, {14, 62, 150, 198}};
  // The tower count selects the row and t the place in it. Odd towers start 6 rows lower: three
  // towers stand at x 14, 62 and 198 with tops at 70, 76 and 70. Their feet at 150 are 2 rows
  // below the wall's, which sets them in front.
  for (int t = 0; t < look.towers; ++t) Tower(c, kTowerX[look.towers][t], 70 + (t % 2) * 6, 28, 150, look);
  return EncodeBmp(c);
}

// A plate of the panel, with a sunken well for a face at (fx, fy).
std::vector<uint8_t> Plate(int w, int h, int fx, int fy) {
  Canvas c(w, h, kKeyBlue);
  // Covers the whole canvas, so no key colour is left and the plate is opaque.
  c.VerticalGradient(0, 0, w, h, Mix(kPlate, kWhite, 20), kPlate, 6);
  c.Bevel(0, 0, w, h, kGold, kGoldDark, 2);
  // Gold and dark change places against the outer bevel, which makes this one look sunken. It lies
  // 2 pixels outside the well, leaving one pixel of plate between the two.
  c.Bevel(fx - 2, fy - 2, cm::kFaceWidth + 4, cm::kFaceHeight + 4, kGoldDark, kGold);
  c.FillRect(fx, fy, cm::kFaceWidth, cm::kFaceHeight, MakeRgb(12, 10, 20));
  return EncodeBmp(c);
}
std::vector<uint8_t> LeaderFrame() {
  const cm::Place p = cm::kMessagePlaces[1];
  // The face position is given in the scene's coordinates. Taking off the plate's own origin turns
  // it into a position within the picture, so the well falls under the face once the plate is
  // placed.
  return Plate(p.width, p.height, cm::kLeaderFaceX - p.x, cm::kLeaderFaceY - p.y);
}
std::vector<uint8_t> MessageBox() {
  const cm::Place p = cm::kMessagePlaces[0];
  Canvas c(p.width, p.height, kKeyBlue);
  c.VerticalGradient(0, 0, p.width, p.height, MakeRgb(24, 28, 70), MakeRgb(12, 14, 40), 6);
  c.Bevel(0, 0, p.width, p.height, kGold, kGoldDark, 2);
  c.Frame(6, 6, p.width - 12, p.height - 12, kGoldDark);
  return EncodeBmp(c);
}

// A strip of button cells; cell k from look(k).
struct ButtonLook {
  // Points at a string literal returned by SiegeCell or AssaultCell, so nobody frees it.
  const char* label;  // UTF-8
  Rgb face, text;
};
// Cell k starts at x = k * kButtonWidth. The patterns of ButtonSheet refer to cells by this same
// number, so the order in SiegeCell and AssaultCell can't change without changing SiegePattern and
// AssaultPattern too.
std::vector<uint8_t> Buttons(int cells, ButtonLook (*look)(int)) {
  Canvas c(cm::kButtonWidth * cells, cm::kButtonHeight, kKeyBlue);
  for (int k = 0; k < cells; ++k) {
    const ButtonLook b = look(k);
    const int x = k * cm::kButtonWidth, w = cm::kButtonWidth, h = cm::kButtonHeight;
    c.VerticalGradient(x + 1, 1, w - 2, h - 2, Mix(b.face, kWhite, 60), b.face, 4);
    c.Bevel(x, 0, w, h, Mix(b.face, kWhite, 140), Mix(b.face, kBlack, 140), 2);
    DrawHangulCentred(c, x + w / 2, 9, Cp949(b.label), 18, b.text, kBlack);
  }
  return EncodeBmp(c);
}
ButtonLook SiegeCell(int k) {
  // 0 hold, 1 hold lit, 2 and 3 hold under storm, 4 flee, 5 flee lit.
  const Rgb plain = MakeRgb(70, 60, 90), lit = MakeRgb(170, 120, 40);
  switch (k) {
    case 0:
      return {"농성", plain, kGold};
    case 1:
      return {"농성", lit, kWhite};
    case 2:
      return {"농성", MakeRgb(150, 50, 30), kWhite};
    case 3:
      return {"농성", MakeRgb(200, 90, 30), kWhite};
    case 4:
      return {"도주", plain, kGold};
    default:
      return {"도주", lit, kWhite};
  }
}
ButtonLook AssaultCell(int k) {
  static const char* const labels[cm::kAssaultButtons] = {"공격", "설득", "후퇴"};
  // Cells come in pairs, plain then lit: k 3 gives label 1 and the lit colours. k must stay below
  // 2 * kAssaultButtons, or the label is read past the table.
  return {labels[k / 2], k % 2 ? MakeRgb(170, 120, 40) : MakeRgb(70, 60, 90), k % 2 ? kWhite : kGold};
}

// One object a piece, each its own picture, drawn where the scene wants it.
ApjSheet PieceSheet(const cm::Place* places, int count, const char* const* files) {
  ApjSheet s;
  for (int k = 0; k < count; ++k) {
    // Image k and object k are added in the same pass, which is what makes o.image = k right. Both
    // arrays must hold at least count elements.
    s.images.push_back({files[k], places[k].width, places[k].height});
    ApjObject o;
    o.name = files[k];
    o.width = places[k].width, o.height = places[k].height, o.image = k, o.key_color = kApjBlue;
    o.start_x = places[k].x, o.start_y = places[k].y;
    // The picture is a single cell as large as the object, so frame 0 is its only frame.
    o.pattern = {0};
    s.objects.push_back(o);
  }
  return s;
}
// In the order of kMessagePlaces: MessageBox draws for place 0 and LeaderFrame for place 1, and
// AddCastleMedia files them under these same indices.
const char* const kMessageFiles[cm::kMessageObjects] = {"cmsg-box.BMP", "cmsg-face.BMP"};

// Unlike PieceSheet, all objects share image 0, the strip made by Buttons, and differ by place and
// by the cells pattern(b) lists.
ApjSheet ButtonSheet(const char* file, const cm::Place* places, int count, std::vector<int> (*pattern)(int)) {
  ApjSheet s;
  s.images.push_back({file, cm::kButtonWidth, cm::kButtonHeight});
  for (int b = 0; b < count; ++b) {
    ApjObject o;
    o.name = "button" + std::to_string(b);
    o.width = places[b].width, o.height = places[b].height, o.image = 0, o.key_color = kApjBlue;
    o.start_x = places[b].x, o.start_y = places[b].y;
    o.pattern = pattern(b);
    o.loop = 1;
    o.frames_per_second = 6;
    s.objects.push_back(o);
  }
  return s;
}
// Hold lists its plain cell and the two storm cells, flee only its plain one. The lit cells 1 and
// 5 are in neither pattern.
std::vector<int> SiegePattern(int b) { return b == 0 ? std::vector<int>{0, 2, 3, 2} : std::vector<int>{4}; }
// The plain and lit cell of button b as AssaultCell lays them out: b 1 gives cells 2 and 3.
std::vector<int> AssaultPattern(int b) { return {2 * b, 2 * b + 1}; }

void Picture(std::vector<MediaEntry>* out, const std::string& path, const char* by,
             std::function<std::vector<uint8_t>()> make) {
  // The maker is copied into the lambda because it runs after this call has returned. The entry's
  // bool argument is dropped, so these pictures come out the same for either value.
  out->push_back({path, Reader::kPicture, false, by, [make](bool) { return make(); }});
}
void Sheet(std::vector<MediaEntry>* out, const char* name, const char* by, std::function<ApjSheet()> make) {
  // Takes the bare name and adds the Data2 folder itself, whereas Picture expects the full path.
  out->push_back({Data2(name), Reader::kSpriteSheet, false, by, [make](bool) { return EncodeApj(make()); }});
}

}  // namespace

// Only appends entries to out, which must not be null. Drawing and encoding happen when an entry's
// maker is called.
void AddCastleMedia(std::vector<MediaEntry>* out) {
  for (int n = 0; n < cm::kCastlePictureCount; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, cm::kCastlePictureFormat, n);
    // n is captured by value, since the loop variable is gone by the time the maker runs.
    Picture(out, Data1(name), "CastleScene: the castle", [n] { return CastlePicture(n); });
  }
  Picture(out, Data2(std::string("Attack\\") + kMessageFiles[0]), "cmsg.apj", MessageBox);
  Picture(out, Data2(std::string("Attack\\") + kMessageFiles[1]), "cmsg.apj", LeaderFrame);
  // The file name must match the one given to ButtonSheet below, for the sheet finds its strip by
  // that name.
  Picture(out, Data2("Attack\\ryojou-buttons.BMP"), "ryojou.apj",
          [] { return Buttons(cm::kSiegeButtonCells, SiegeCell); });
  Picture(out, Data2("Attack\\koujou-buttons.BMP"), "koujou.apj",
          [] { return Buttons(cm::kAssaultButtonCells, AssaultCell); });
  Sheet(out, cm::kMessageSheet, "CastleScene, formation and field battle: the message frame",
        [] { return PieceSheet(cm::kMessagePlaces, cm::kMessageObjects, kMessageFiles); });
  Sheet(out, cm::kSiegeButtonSheet, "SiegeScene: hold or flee",
        [] { return ButtonSheet("ryojou-buttons.BMP", cm::kSiegeButtonPlaces, cm::kSiegeButtons, SiegePattern); });
  Sheet(out, cm::kAssaultButtonSheet, "CastleAssaultScene: storm, persuade or withdraw", [] {
    return ButtonSheet("koujou-buttons.BMP", cm::kAssaultButtonPlaces, cm::kAssaultButtons, AssaultPattern);
  });
}

}  // namespace mkmedia

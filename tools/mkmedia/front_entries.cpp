// The opening's, title's, event scene's and kingdom selection's files in the
// manifest, named from the front-end's catalogue.
#include <cstdio>
#include <string>

#include "campaign/front/front_media.h"
#include "campaign/map/map_media.h"
#include "mkmedia/apj_writer.h"
#include "mkmedia/bmp_writer.h"
#include "mkmedia/canvas.h"
#include "mkmedia/manifest.h"
#include "mkmedia/record_writer.h"
#include "mkmedia/story_scripts.h"
#include "readers/event_script.h"

namespace mkmedia {
namespace {

namespace fm = campaign::front_media;

// Blue is the top byte in this order. It has to name the same colour as the kKeyBlue the pieces
// are filled with, or their backgrounds would show.
constexpr int kApjBlue = 0xFF0000;  // 0x00BBGGRR
constexpr Rgb kGold = MakeRgb(224, 201, 133);
constexpr Rgb kNight = MakeRgb(18, 20, 48);

std::string Data1(const std::string& name) { return "Data1\\Bitmap1\\" + name; }
std::string Data2(const std::string& name) { return "Data2\\Bitmap2\\" + name; }

// Each peak spans three steps, from x - step to x + 2 * step, so neighbours overlap without gaps.
// Heights run from 40 to 129: x = 70 with seed 1 gives 2681 % 90 = 71, hence 111. The area below
// base is filled too, so callers paint their ground afterwards.
void Mountains(Canvas& c, int base, Rgb col, int step, int seed) {
  for (int x = 0; x < c.Width(); x += step) {
    const int h = 40 + ((x * 37 + seed * 91) % 90);
    c.FillTriangle(x - step, base, x + step / 2, base - h, x + 2 * step, base, col);
  }
  c.FillRect(0, base, c.Width(), c.Height() - base, col);
}

std::vector<uint8_t> TitlePicture() {
  Canvas c(640, 480);
  c.VerticalGradient(0, 0, 640, 340, kNight, MakeRgb(120, 60, 80), 24);
  c.FillEllipse(470, 110, 38, 38, MakeRgb(250, 236, 200));
  Mountains(c, 330, MakeRgb(40, 36, 60), 70, 1);
  // The castle on its crag.
  c.FillTriangle(200, 330, 320, 200, 440, 330, MakeRgb(28, 24, 40));
  // The keep covers columns 270 to 369. The three towers start at 262, 308 and 354 and are 24
  // wide, so the outer two stand out 8 pixels on either side.
  c.FillRect(270, 150, 100, 90, MakeRgb(50, 44, 70));
  for (int t = 0; t < 3; ++t) {
    const int x = 262 + t * 46;
    c.FillRect(x, 110, 24, 60, MakeRgb(60, 52, 84));
    c.FillTriangle(x - 4, 110, x + 12, 80, x + 28, 110, MakeRgb(120, 30, 40));
  }
  for (int w = 0; w < 4; ++w) c.FillRect(284 + w * 20, 190, 6, 10, MakeRgb(250, 210, 110));
  // The foreground goes over the fill that Mountains left below row 330.
  c.FillRect(0, 330, 640, 150, MakeRgb(16, 14, 26));
  c.TextCentered(320, 268, "VARNHOLT", kGold, 4, kBlack);
  return EncodeBmp(c);
}

// Both states have the same size and differ in colour alone, so one can replace the other in
// place.
std::vector<uint8_t> TitleItem(bool on) {
  Canvas c(fm::kTitleItemWidth, fm::kTitleItemHeight, on ? MakeRgb(150, 90, 30) : MakeRgb(40, 30, 50));
  c.Bevel(0, 0, c.Width(), c.Height(), on ? MakeRgb(250, 220, 140) : MakeRgb(90, 80, 110),
          on ? MakeRgb(90, 50, 10) : MakeRgb(10, 8, 16), 2);
  return EncodeBmp(c);
}

std::vector<uint8_t> BattleBackdrop() {
  Canvas c(640, 480);
  c.VerticalGradient(0, 0, 640, 300, MakeRgb(70, 110, 170), MakeRgb(200, 180, 150), 16);
  // At a step of 90 the part of the height that depends on x drops out (364 % 90 = 4), which gives
  // an even ridge of 44-pixel peaks.
  Mountains(c, 300, MakeRgb(90, 100, 80), 90, 4);
  c.VerticalGradient(0, 300, 640, 180, MakeRgb(100, 120, 60), MakeRgb(60, 70, 30), 8);
  for (int i = 0; i < 12; ++i) c.FillRect(40 + i * 52, 318 + (i % 3) * 8, 3, 24, MakeRgb(50, 40, 30));
  return EncodeBmp(c);
}

// The event scene's pieces: two face frames, the box's edge and its body.
std::vector<uint8_t> FaceFrame() {
  Canvas c(95, 114, kKeyBlue);
  c.Frame(0, 0, 95, 114, kGold, 3);
  c.Frame(8, 8, 79, 98, MakeRgb(80, 60, 30));
  return EncodeBmp(c);
}
// The edge has the body's size and position, and its inside is the key colour, so laid over the
// body it covers just the border.
std::vector<uint8_t> BoxEdge() {
  Canvas c(356, 84, kKeyBlue);
  c.Frame(0, 0, 356, 84, kGold, 2);
  return EncodeBmp(c);
}
std::vector<uint8_t> BoxBody() {
  Canvas c(356, 84, MakeRgb(20, 24, 60));
  return EncodeBmp(c);
}
std::vector<uint8_t> Corner() {
  Canvas c(24, 24, kKeyBlue);
  c.FillTriangle(0, 0, 23, 0, 0, 23, kGold);
  return EncodeBmp(c);
}

// Five strips of rising strength: rating r at y = 120 - 24 r.
std::vector<uint8_t> StrengthStrips() {
  Canvas c(fm::kStrengthStripWidth, 120, kKeyBlue);
  for (int r = 1; r <= 5; ++r) {
    // The strongest strip is on top: rating 5 starts at row 0 and rating 1 at row 96.
    const int top = 120 - 24 * r;
    for (int k = 0; k < 5; ++k) {
      const int x = 4 + k * 20;
      // The first r squares are lit, shifting from red towards yellow: rating 3 lights greens of
      // 60, 90 and 120 and leaves two squares dark.
      const Rgb col = k < r ? MakeRgb(230, 60 + 30 * k, 40) : MakeRgb(60, 50, 60);
      c.FillRect(x, top + 4, 16, 16, col);
      c.Frame(x, top + 4, 16, 16, kGold);
    }
  }
  return EncodeBmp(c);
}

// One row describes a piece both as a picture file and as a sheet object. Its w and h must equal
// the canvas that make draws, since the sheet takes its sizes from here and not from the picture.
struct Piece {
  const char* file;
  int x, y, w, h;
  std::vector<uint8_t> (*make)();
};
// A row's position is its image and object number in the sheet, so reordering renumbers both.
// Raising the object count without adding rows would leave null file names.
const Piece kEventPieces[fm::kEventSheetObjects] = {
    {"face-left.BMP", 30, 358, 95, 114, FaceFrame}, {"face-right.BMP", 515, 358, 95, 114, FaceFrame},
    {"box-edge.BMP", 140, 384, 356, 84, BoxEdge},   {"box.BMP", 140, 384, 356, 84, BoxBody},
    {"corner.BMP", 0, 0, 24, 24, Corner},
};

ApjSheet EventSheet() {
  ApjSheet s;
  for (int k = 0; k < fm::kEventSheetObjects; ++k) {
    const Piece& p = kEventPieces[k];
    s.images.push_back({p.file, p.w, p.h});
    ApjObject o;
    o.name = p.file;
    o.width = p.w, o.height = p.h, o.image = k, o.key_color = kApjBlue;
    o.start_x = p.x, o.start_y = p.y;
    o.pattern = {0};
    s.objects.push_back(o);
  }
  return s;
}

// The selection's side panel: a menu frame, the text box along the bottom,
// the face frame at its left, and a dark band behind them at the screen's
// left edge (image 3, of which columns 50..220 are shown).
// The menu frame holds three highlight-bar rows (100 x 20, a pixel apart)
// inside its 6-pixel edge.
std::vector<uint8_t> SelectMenuFrame() {
  // The width is 100 + 2 * 6 = 112; the height is three rows of 20, two gaps of 1 and both edges,
  // 60 + 2 + 12 = 74.
  Canvas c(112, 74, MakeRgb(40, 32, 16));
  c.Frame(0, 0, 112, 74, kGold, 2);
  return EncodeBmp(c);
}
std::vector<uint8_t> SelectTextBox() {
  Canvas c(506, 104, MakeRgb(40, 32, 16));
  c.Frame(0, 0, 506, 104, kGold, 2);
  c.Frame(5, 5, 496, 94, MakeRgb(110, 80, 40));
  return EncodeBmp(c);
}
std::vector<uint8_t> SelectFaceFrame() {
  Canvas c(112, 137, kKeyBlue);
  c.Frame(0, 0, 112, 137, kGold, 3);
  c.Frame(5, 5, 102, 127, MakeRgb(110, 80, 40));
  return EncodeBmp(c);
}
std::vector<uint8_t> SelectSidePanel() {
  Canvas c(fm::kSelectPanelRight, 480, kKeyBlue);
  const int left = fm::kSelectPanelLeft;
  // Columns left of the band keep the key colour. Its rows, 330 to 479, enclose the face frame,
  // which the table places at rows 340 to 476.
  c.VerticalGradient(left, 330, 128, 150, MakeRgb(30, 24, 40), MakeRgb(60, 40, 20), 8);
  c.Frame(left, 330, 128, 150, MakeRgb(110, 80, 40), 2);
  return EncodeBmp(c);
}

const Piece kSelectPieces[4] = {
    {"startmenu-menu.BMP", 264, 284, 112, 74, SelectMenuFrame},
    {"startmenu-text.BMP", 130, 372, 506, 104, SelectTextBox},
    {"startmenu-face.BMP", 4, 340, 112, 137, SelectFaceFrame},
    {"startmenu-panel.BMP", 0, 0, fm::kSelectPanelRight, 480, SelectSidePanel},
};

ApjSheet SelectSheet() {
  ApjSheet s;
  // Images are listed for all four rows, so the panel stays image 3 whatever the object count is.
  // That count must not exceed four, as it indexes the same table.
  for (const Piece& p : kSelectPieces) s.images.push_back({p.file, p.w, p.h});
  for (int k = 0; k < fm::kSelectSheetObjects; ++k) {
    const Piece& p = kSelectPieces[k];
    ApjObject o;
    o.name = p.file;
    o.width = p.w, o.height = p.h, o.image = k, o.key_color = kApjBlue;
    o.start_x = p.x, o.start_y = p.y;
    o.pattern = {0};
    s.objects.push_back(o);
  }
  return s;
}

// The map scene's entry for name, again under the second folder.
void CopyMapEntry(std::vector<MediaEntry>* out, const std::string& name) {
  for (size_t i = 0; i < out->size(); ++i) {
    if ((*out)[i].path != Data1(name)) continue;
    // Taken by value because the push_back below may move the list's storage and leave a reference
    // dangling.
    MediaEntry copy = (*out)[i];
    copy.path = Data2(name);
    copy.read_by = "KingdomSelectScene: the map's own copy";
    out->push_back(std::move(copy));
    return;
  }
}

// The substitute flag is dropped, so these pictures come out the same either way. As make is a
// plain function pointer, lambdas passed here can't capture.
void Picture(std::vector<MediaEntry>* out, const std::string& path, const char* by, std::vector<uint8_t> (*make)()) {
  out->push_back({path, Reader::kPicture, false, by, [make](bool) { return make(); }});
}

// Unlike Picture this takes a std::function, since the event scripts capture their number. The
// records are built when the entry is made into a file, not while the list is filled.
void Records(std::vector<MediaEntry>* out, const std::string& path, const char* by,
             std::function<std::vector<std::string>()> make) {
  out->push_back({path, Reader::kRecordText, false, by, [make](bool) { return EncodeTextRecords(make()); }});
}

}  // namespace

// Call this after the map scene's entries have been added to out, because the copies below are
// looked up there.
void AddFrontMedia(std::vector<MediaEntry>* out) {
  Picture(out, Data2(fm::kTitlePicture), "TitleScene: the title", TitlePicture);
  Picture(out, Data2(fm::kTitleItemOn), "TitleScene: the highlighted item", [] { return TitleItem(true); });
  Picture(out, Data2(fm::kTitleItemOff), "TitleScene: an item", [] { return TitleItem(false); });
  Picture(out, "Resource\\" + std::to_string(fm::kStrengthStripResource) + ".BMP",
          "KingdomSelectScene: strength strips", StrengthStrips);
  Picture(out, Data2(fm::kLoadBackdrop), "EventScene, TitleScene: the battle background", BattleBackdrop);
  for (const Piece& p : kEventPieces) Picture(out, Data2(std::string("Attack\\") + p.file), "enshutu.apj", p.make);
  out->push_back({Data2(fm::kEventSheet), Reader::kSpriteSheet, false, "EventScene: frames and box",
                  [](bool) { return EncodeApj(EventSheet()); }});
  for (const Piece& p : kSelectPieces) Picture(out, Data2(std::string("map\\") + p.file), "startmenu.apj", p.make);
  out->push_back({Data2(fm::kSelectSheet), Reader::kSpriteSheet, false, "KingdomSelectScene: side panel and frames",
                  [](bool) { return EncodeApj(SelectSheet()); }});
  // The selection reads the map's pictures and sheets from its own folder:
  // copies of the map scene's.
  namespace mm = campaign::map_media;
  // Each name is relative to the bitmap folder, so the same string finds the entry under Data1 and
  // names its copy under Data2.
  for (const char* name : {mm::kSeaPicture, mm::kPulsePicture, mm::kProvinceOverlay, mm::kShapePicture,
                           mm::kProvinceSheet, mm::kOwnerMarkSheet, "map\\mapcountry.BMP"})
    CopyMapEntry(out, name);
  for (int n = 0; n < readers::kEventScriptCount; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, fm::kEventScriptFormat, n);
    // Data1 copies the name into a string at once, so the local buffer may go, and n is captured
    // by value for the later call.
    Records(out, Data1(name), "ReadTextScript", [n] { return EventScriptRecords(n); });
  }
  // The two files split the dialogue without gap or overlap: the ranges include both ends, so the
  // first stops one short of the section where the second begins.
  Records(out, Data1(fm::kDialogueFiles[0]), "ReadBattleEventScript",
          [] { return DialogueRecords(0, readers::kDialogueFirstFileSections - 1); });
  Records(out, Data1(fm::kDialogueFiles[1]), "ReadBattleEventScript",
          [] { return DialogueRecords(readers::kDialogueFirstFileSections, readers::kDialogueSectionCount - 1); });
}

}  // namespace mkmedia

// The strategy map's files in the manifest: every name of the map catalogue,
// with the sheets' descriptions built from the same numbers.
#include <cstdio>
#include <functional>
#include <string>

#include "campaign/map/map_media.h"
#include "mkmedia/apj_writer.h"
#include "mkmedia/manifest.h"
#include "mkmedia/map/map_art.h"
#include "mkmedia/map/map_geometry.h"

namespace mkmedia {
namespace {

namespace mm = campaign::map_media;

// With blue in the high byte this is pure blue, not red.
constexpr int kApjBlue = 0xFF0000;  // 0x00BBGGRR
constexpr int kApjBlack = 0;

// The order is shared: entry k goes with kMenuRects[k], with image k of MenuSheet and with
// MenuPiece(k), so a name cannot move alone.
const char* const kMenuPieceFiles[mm::kMenuObjectCount] = {
    "panel-buttons.BMP", "panel-window.BMP", "panel-face.BMP",     "panel-state.BMP",
    "panel-back.BMP",    "panel-goods-tab.BMP", "panel-state-tab.BMP"};

std::string Bitmap(const std::string& name) { return "Data1\\Bitmap1\\" + name; }
std::string MapFolder(const std::string& file) { return Bitmap("map\\" + file); }

// Fills in place, size, image and key colour. The pattern and, where wanted, the loop and speed
// are left to the caller.
ApjObject Object(const std::string& name, int x, int y, int w, int h, int image, int key) {
  ApjObject o;
  o.name = name;
  o.width = w;
  o.height = h;
  o.image = image;
  o.key_color = key;
  o.start_x = x;
  o.start_y = y;
  return o;
}

ApjSheet MenuSheet() {
  ApjSheet s;
  for (int k = 0; k < mm::kMenuObjectCount; ++k) {
    const mm::SheetRect r = mm::kMenuRects[k];
    s.images.push_back({kMenuPieceFiles[k], r.width, r.height});
    ApjObject o = Object(kMenuPieceFiles[k], r.x, r.y, r.width, r.height, k, kApjBlue);
    // Each piece has an image of its own with the size of the object, so cell 0 is the whole
    // picture.
    o.pattern = {0};
    s.objects.push_back(o);
  }
  return s;
}

ApjSheet MonthMarkSheet() {
  ApjSheet s;
  s.images.push_back({"mapcal4.BMP", mm::kMonthMarkSize, mm::kMonthMarkSize});
  // All months share image 0 and the same run of cells, and differ in name and place. Names count
  // from 1, so m = 0 is "month1".
  for (int m = 0; m < mm::kMonths; ++m) {
    const mm::SheetRect r = mm::MonthMarkRect(m);
    ApjObject o = Object("month" + std::to_string(m + 1), r.x, r.y, r.width, r.height, 0, kApjBlack);
    o.loop = 1;
    o.bounce = 1;
    o.frames_per_second = 10;
    for (int f = 0; f < mm::kMonthMarkFrames; ++f) o.pattern.push_back(f);
    s.objects.push_back(o);
  }
  return s;
}

ApjSheet ProvinceSheet() {
  const MapGeometry& g = Geometry();
  ApjSheet s;
  s.images.push_back({"kuni.bmp", mm::kShapeCell, mm::kShapeCell});
  for (int p = 0; p < mm::kProvinceCount; ++p) {
    const MapBox& b = g.boxes[p];
    const int o = mm::ProvinceObject(p);
    // The pattern holds the one shape cell of the province, numbered by ProvinceObject and not by
    // p. The double-width province adds two objects, so those after it stand one place further on
    // in the list than their province number.
    if (p != mm::kDoubleWidthProvince) {
      ApjObject obj = Object("kuni" + std::to_string(p), b.x, b.y, b.width, b.height, 0, kApjBlue);
      obj.pattern = {o};
      s.objects.push_back(obj);
      continue;
    }
    // Two halves of one shape in two neighbouring cells.
    const int half = b.width / 2;
    // The halves cover the whole box because the geometry makes this province's width even. A box
    // at x = 100 with width 150 gives halves at 100 and 175, each 75 wide, which use cells o and o
    // + 1.
    for (int k = 0; k < 2; ++k) {
      ApjObject obj = Object("kuni" + std::to_string(p) + (k ? "b" : "a"), b.x + k * half, b.y, half, b.height, 0, kApjBlue);
      obj.pattern = {o + k};
      s.objects.push_back(obj);
    }
  }
  return s;
}

// One object per province, all with the same image, pattern and speed, set at the province's
// marker point plus the given offset.
ApjSheet MarkSheet(const char* image, int w, int h, int key, int dx, int dy, const std::vector<int>& pattern,
                   int fps) {
  // Geometry() builds the map at its first call and returns the same object afterwards, so the
  // marks and the province boxes come from the same numbers.
  const MapGeometry& g = Geometry();
  ApjSheet s;
  s.images.push_back({image, w, h});
  for (int p = 0; p < mm::kProvinceCount; ++p) {
    ApjObject o = Object("mark" + std::to_string(p), g.markers[p].x + dx, g.markers[p].y + dy, w, h, 0, key);
    o.loop = 1;
    o.frames_per_second = fps;
    o.pattern = pattern;
    s.objects.push_back(o);
  }
  return s;
}

ApjSheet OwnerMarkSheet() {
  // Four frames at 6 a second make a round of two thirds of a second; the news marks below take
  // half a second for theirs.
  return MarkSheet("mapcountry.BMP", mm::kOwnerMarkWidth, mm::kOwnerMarkHeight, kApjBlue, mm::kOwnerMarkOffsetX,
                   mm::kOwnerMarkOffsetY,
                   {mm::kOwnerPlayerFrames[0], mm::kOwnerPlayerFrames[1], mm::kOwnerPlayerFrames[2],
                    mm::kOwnerPlayerFrames[3]},
                   6);
}

ApjSheet NewsMarkSheet() {
  return MarkSheet("map3.BMP", mm::kNewsMarkSize, mm::kNewsMarkSize, kApjBlack, mm::kNewsMarkOffsetX,
                   mm::kNewsMarkOffsetY, {0, 1, 2, 3}, 8);
}

void Picture(std::vector<MediaEntry>* out, const std::string& path, const char* by,
             std::function<std::vector<uint8_t>()> make) {
  // These entries are never substitutes, so the flag passed to make is ignored. The lambda keeps
  // its own copy of the maker, as the entry outlives this call.
  out->push_back({path, Reader::kPicture, false, by, [make](bool) { return make(); }});
}

void Sheet(std::vector<MediaEntry>* out, const std::string& path, const char* by, ApjSheet (*make)()) {
  // The sheet is built and encoded when make is called, not when the entry is listed, so listing
  // the manifest does not build the map geometry.
  out->push_back({path, Reader::kSpriteSheet, false, by, [make](bool) { return EncodeApj(make()); }});
}

}  // namespace

// Lists the files without drawing any of them: each entry carries a function that makes its bytes
// later. The image names inside the sheets are given without a folder, so the pictures listed here
// through MapFolder must use the same names.
void AddMapMedia(std::vector<MediaEntry>* out) {
  Picture(out, Bitmap(mm::kSeaPicture), "MapScene: the pulsing sea", [] { return SeaPicture(false); });
  Picture(out, Bitmap(mm::kPulsePicture), "MapScene: the floor of the pulse", [] { return SeaPicture(true); });
  Picture(out, Bitmap(mm::kShapePicture), "MapScene: province shapes for tints", ShapePicture);
  Picture(out, Bitmap(mm::kProvinceOverlay), "MapScene: the land", ProvinceOverlay);
  Picture(out, Bitmap(mm::kCalendarPicture), "MapScene: the calendar", CalendarPicture);
  Picture(out, Bitmap(mm::kCalendarGlow), "MapScene: the calendar's glow", CalendarGlow);
  Picture(out, Bitmap(mm::kCalendarPressed), "MapScene: the calendar held", CalendarPressed);
  for (int m = 0; m < mm::kMonths; ++m) {
    char name[64];
    // File names count months from 1, the drawing functions from 0. The buffer can be reused for
    // the banner because Bitmap has by then copied the name into a string.
    std::snprintf(name, sizeof name, mm::kMonthCalendarFormat, m + 1);
    // m is captured by value, since the picture is drawn after the loop has moved on.
    Picture(out, Bitmap(name), "DrawMonthCalendar: the month's picture", [m] { return MonthCalendarPicture(m); });
    std::snprintf(name, sizeof name, mm::kMonthBannerFormat, m + 1);
    Picture(out, Bitmap(name), "StartMonth: the month banner", [m] { return MonthBanner(m); });
  }
  for (int k = 0; k < mm::kMenuObjectCount; ++k)
    Picture(out, MapFolder(kMenuPieceFiles[k]), "onlymenu.apj: a panel piece", [k] { return MenuPiece(k); });
  Sheet(out, Bitmap(mm::kMenuSheet), "MapScene: the panel", MenuSheet);
  // The same name as the image in MonthMarkSheet; the two must change together. The owner flags
  // and news bursts below are tied to their sheets in the same way.
  Picture(out, MapFolder("mapcal4.BMP"), "mapcal4.apj: the month gems", MonthMarkCells);
  Sheet(out, Bitmap(mm::kMonthMarkSheet), "MapScene: the month markers", MonthMarkSheet);
  Sheet(out, Bitmap(mm::kProvinceSheet), "MapScene: province rectangles and shape cells", ProvinceSheet);
  Picture(out, MapFolder("mapcountry.BMP"), "mapcountry.apj: owner flags", OwnerMarkCells);
  Sheet(out, Bitmap(mm::kOwnerMarkSheet), "MapScene: owner marks", OwnerMarkSheet);
  Picture(out, MapFolder("map3.BMP"), "map3.apj: news bursts", NewsMarkCells);
  Sheet(out, Bitmap(mm::kNewsMarkSheet), "MapScene: news marks", NewsMarkSheet);
  // These lie outside the Data1 folder and are named by number alone: a resource 128 would be
  // 128.BMP in the Resource folder.
  for (int r : {mm::kHighlightTileResource, mm::kYellowKeyedResource, mm::kPageArrowResource,
                mm::kOwnerlessFaceResource})
    Picture(out, "Resource\\" + std::to_string(r) + ".BMP", "LoadBitmapSurface: a program bitmap",
            [r] { return ProgramBitmap(r); });
}

}  // namespace mkmedia

#pragma once

// The strategy map's media: file names as the map scene opens them, the
// sizes it relies on, and the sheet objects and frames it addresses. Plain
// data, read by the map scene and by the media generator that writes these
// files, so the two cannot drift. Picture names lie under the Data1 bitmap
// folder, sounds under the sound folder named beside them.

namespace campaign::map_media {

// The map is drawn from this x; the strip left of it belongs to the panel.
inline constexpr int kMapOffsetX = 58;
inline constexpr int kScreenWidth = 640, kScreenHeight = 480;

// The sea: an 8-bit picture whose colour table pulses. Entries kPulseFirst to
// kPulseLast are the water and the surf along the coasts; the second picture
// only lends its colour table, the floor the pulse never goes below.
inline constexpr const char* kSeaPicture = "map\\bluebk.bmp";
inline constexpr const char* kPulsePicture = "map\\bluebk-pal2.BMP";
inline constexpr int kSeaWidth = kScreenWidth - kMapOffsetX;  // 582
inline constexpr int kSeaHeight = kScreenHeight;
inline constexpr int kSeaBits = 8;
inline constexpr int kPaletteSize = 256;
inline constexpr int kPulseFirst = 73, kPulseLast = 187;
inline constexpr int kPulseLevels = 20;
inline constexpr int kPulseStepMs = 30;

// The land: drawn over the sea with pure blue as its colour key.
inline constexpr const char* kProvinceOverlay = "map\\kunimap.BMP";
inline constexpr int kOverlayWidth = kSeaWidth, kOverlayHeight = kSeaHeight;

// Province shapes: 96 x 96 cells, 7 a row. Pixels are colour index 0 (pure
// blue, outside) or 1 (inside); the first six colours are the tint colours,
// entry kShapeColourForStyle[style] for a tint style.
inline constexpr const char* kShapePicture = "map\\kuni.bmp";
inline constexpr int kShapeCell = 96;
inline constexpr int kShapeColumns = 7;
inline constexpr int kShapeRows = 6;
inline constexpr int kShapeColourCount = 6;
inline constexpr int kShapeStyles = 3;  // 0 the player, 1 the kingdom whose turn runs, 2 the news
inline constexpr int kShapeColourForStyle[kShapeStyles] = {1, 4, 2};
inline constexpr int kTintWidth = 2 * kShapeCell, kTintHeight = kShapeCell;

// The calendar at (0, 0), the month picture pasted into it, the pressed look.
inline constexpr const char* kCalendarPicture = "map\\calendar\\cal2.BMP";   // key blue
inline constexpr const char* kCalendarGlow = "map\\calendar\\cal3.BMP";      // key black, added
inline constexpr const char* kCalendarPressed = "map\\calendar\\calend3.BMP";  // key black
inline constexpr int kCalendarWidth = 124, kCalendarHeight = 104;
inline constexpr int kCalendarMonthX = 53, kCalendarMonthY = 47;
inline constexpr int kCalendarPressedX = 4, kCalendarPressedY = 9;
inline constexpr int kCalendarPressedWidth = 116, kCalendarPressedHeight = 88;
// printf formats of the month's pictures, with the month 1..12.
inline constexpr const char* kMonthCalendarFormat = "map\\calendar\\month%02dcal.BMP";  // key blue
inline constexpr int kMonthCalendarWidth = 64, kMonthCalendarHeight = 44;
inline constexpr const char* kMonthBannerFormat = "map\\calendar\\month%02d.BMP";  // key blue
inline constexpr int kMonthBannerWidth = 320, kMonthBannerHeight = 120;
inline constexpr int kMonths = 12;
// Slid pictures (banners, page pictures) stand at this y, centred.
inline constexpr int kSlideY = 104;

// Program bitmaps (the files "Resource\<number>.BMP" beside the program).
inline constexpr int kHighlightTileResource = 135;  // under the hovered button
inline constexpr int kHighlightTileWidth = 100, kHighlightTileHeight = 20;
inline constexpr int kYellowKeyedResource = 137;  // loaded with key yellow, never drawn
inline constexpr int kYellowKeyedWidth = 32, kYellowKeyedHeight = 32;
inline constexpr int kPageArrowResource = 138;  // key blue, while a page is timed
inline constexpr int kPageArrowWidth = 19, kPageArrowHeight = 20;
// The selection card: its 229 x 49 back is cut from (0, 56) of resource
// 128; resource 199 stands for the lord of a province nobody holds.
inline constexpr int kSelectionCardResource = 128;
inline constexpr int kSelectionCardResourceWidth = 229, kSelectionCardResourceHeight = 105;
inline constexpr int kSelectionCardTop = 56;
inline constexpr int kOwnerlessFaceResource = 199;
inline constexpr int kOwnerlessFaceSize = 41;

struct SheetRect {
  int x, y, width, height;
};

// "map\onlymenu.apj": the panel pieces, every object started stopped and all
// drawn from the last to the first.
inline constexpr const char* kMenuSheet = "map\\onlymenu.apj";
enum MenuObject {
  kButtonPanel = 0,    // up to four 20-pixel buttons at (x + 6, y + 6), width - 11 wide
  kMessageWindow = 1,  // text in (x + 10, y + 18)-(x + w - 10, y + h - 22)
  kFaceFrame = 2,      // the 100 x 125 face at (x + 6, y + 6)
  kStatusTab = 3,      // shown with PanelMode 0
  kPanelBack = 4,      // always shown
  kGoodsTab = 5,       // shown with PanelMode 0; a click shows the goods
  kStateTab = 6,       // shown with PanelMode 1; a click shows the year and power
  kMenuObjectCount = 7,
};
inline constexpr SheetRect kMenuRects[kMenuObjectCount] = {
    {14, 342, 111, 95},   // buttons
    {126, 392, 380, 88},  // message window
    {6, 106, 112, 137},   // face frame
    {14, 245, 112, 76},   // year, power and currency
    {14, 245, 112, 76},   // panel back
    {14, 322, 112, 18},   // goods tab
    {14, 322, 112, 18},   // state tab
};
// The panel's face: LoadFace at this size gives a 100 x 125 portrait.
inline constexpr int kFaceSize = 100;
inline constexpr int kFaceWidth = 100, kFaceHeight = 125, kFaceInset = 6;
inline constexpr int kButtonCount = 4;

// "map\mapcal4.apj": one marker a month on the calendar; the month's runs.
inline constexpr const char* kMonthMarkSheet = "map\\mapcal4.apj";
inline constexpr int kMonthMarkSize = 12;
inline constexpr int kMonthMarkFrames = 6;
// Two columns of six, January at the top left.
constexpr SheetRect MonthMarkRect(int month) {
  return {8 + (month / 6) * 20, 16 + (month % 6) * 13, kMonthMarkSize, kMonthMarkSize};
}

// "map\map2.apj": one object a province, its rectangle on the map picture and
// in its first pattern entry its cell of the shape picture. Province 18 has
// two objects and the scene uses the first at twice its width.
inline constexpr const char* kProvinceSheet = "map\\map2.apj";
inline constexpr int kProvinceCount = 40;
inline constexpr int kProvinceObjectCount = kProvinceCount + 1;
inline constexpr int kDoubleWidthProvince = 18;
constexpr int ProvinceObject(int province) { return province <= kDoubleWidthProvince ? province : province + 1; }

// "map\mapcountry.apj": one owner mark a province, a flag on the castle drawn
// round the province's marker point of the map picture (the scene moves the
// marks right by kMapOffsetX).
inline constexpr const char* kOwnerMarkSheet = "map\\mapcountry.apj";
inline constexpr int kOwnerMarkWidth = 16, kOwnerMarkHeight = 20;
inline constexpr int kOwnerMarkOffsetX = -8, kOwnerMarkOffsetY = -20;  // from the marker point
inline constexpr int kOwnerHoverFrames[4] = {0, 1, 2, 3};   // a province under the pointer
inline constexpr int kOwnerPlayerFrames[4] = {4, 5, 6, 7};  // the player's provinces
inline constexpr int kOwnerStillFrame = 8;
inline constexpr int kOwnerTurnFrames[4] = {8, 9, 10, 11};  // the kingdom whose turn runs
inline constexpr int kOwnerMarkCells = 12;

// "map\map3.apj": one news mark a province, a burst around its castle.
inline constexpr const char* kNewsMarkSheet = "map\\map3.apj";
inline constexpr int kNewsMarkSize = 28;
inline constexpr int kNewsMarkFrames = 4;
inline constexpr int kNewsMarkOffsetX = -14, kNewsMarkOffsetY = -17;  // from the marker point

// Sounds. The map's music by the player's province count (tier 0 below 20,
// 1 for 20..29, 2 from 30), and its effects, under the Data1 sound folder.
inline constexpr const char* kMapBgmFormat = "Music\\BGM%02d.wav";
inline constexpr int kMapBgmFirst = 4, kMapBgmTiers = 3;
inline constexpr const char* kSuccessSound = "Se\\se3.wav";
inline constexpr const char* kFailureSound = "Se\\se5.wav";
inline constexpr const char* kEventSound = "Se\\se4.wav";
inline constexpr const char* kAlarmSound = "Se\\se6.wav";
inline constexpr const char* kExtraSound = "Se\\se2.wav";
inline constexpr const char* kDecisionSound = "SE\\SE\\26.wav";
inline constexpr const char* kExecutionSound = "SE\\SE\\30.wav";
inline constexpr const char* kAttackSound = "SE\\SE\\25.wav";
inline constexpr const char* kMapSounds[] = {kSuccessSound, kFailureSound,   kEventSound,     kAlarmSound,
                                             kExtraSound,   kDecisionSound, kExecutionSound, kAttackSound};
// The duel music the rival table names (its number - 2), under the Data3
// sound folder, in the same format.
inline constexpr int kDuelBgms[] = {3, 9, 10, 13, 14, 15};
// The music of the war's endings under the Data1 sound folder, same format:
// a final battle won, a final battle lost, the whole world taken.
inline constexpr int kFinalWonBgm = 2, kFinalLostBgm = 11, kGameClearBgm = 12;
inline constexpr int kWarEndBgms[] = {kFinalWonBgm, kFinalLostBgm, kGameClearBgm};

}  // namespace campaign::map_media

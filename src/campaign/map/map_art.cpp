// What the map loads at Enter and gives back at Leave.
#include "campaign/map/map_media.h"
#include "campaign/map/map_scene.h"
#include "engine/media/media_folders.h"
#include "engine/media/substitute.h"
#include "platform/system.h"

namespace campaign {
namespace mm = map_media;

namespace {

// A picture the map can do without: a missing file leaves it empty instead
// of stopping the game.
engine::SurfacePtr LoadOptional(const std::string& path) {
  // The substitute is only probed for here. The load below gets the original path in both cases,
  // so a null result from this block means that neither file exists.
  if (!engine::MediaFileExists(path)) {
    const auto substitute = engine::SubstitutePath(path, engine::PictureSubstituteKey(path));
    if (!substitute || !engine::MediaFileExists(*substitute)) return nullptr;
  }
  return engine::LoadBitmapSurface(path);
}

// The sheet object exists whatever the load did, which is why LoadArt dereferences the result
// without a null check.
std::unique_ptr<engine::SpriteSheet> LoadSheet(const char* name) {
  auto sheet = std::make_unique<engine::SpriteSheet>();
  engine::LoadSpriteSheet(engine::Media().Data1Bitmap + name, sheet.get());
  return sheet;
}

// All objects share one start time, so their animations run in step.
void StartAll(engine::SpriteSheet& sheet, int state, uint32_t now) {
  for (int i = 0; i < sheet.ObjectCount; ++i) engine::StartSprite(&sheet.Objects[i], state, now);
}

void ShiftAll(engine::SpriteSheet& sheet, int dx) {
  for (int i = 0; i < sheet.ObjectCount; ++i) sheet.Objects[i].StartX += dx;
}

// What the sheet holds is given back before the object itself is deleted. A null pointer is
// accepted and left null, so releasing twice does no harm.
void Free(std::unique_ptr<engine::SpriteSheet>& sheet) {
  if (sheet) engine::FreeSpriteSheet(sheet.get());
  sheet.reset();
}

}  // namespace

engine::SurfacePtr LoadMapPicture(const std::string& name) { return LoadOptional(engine::Media().Data1Bitmap + name); }

void MapScene::LoadArt() {
  const uint32_t now = platform::Ticks();
  const std::string& bitmaps = engine::Media().Data1Bitmap;
  // Without the second picture the base table serves as its own floor, so SeaFrame still gets two
  // filled tables. If the sea picture itself is missing, neither palette is touched and SeaFrame
  // returns null.
  if (LoadIndexedPicture(bitmaps + mm::kSeaPicture, &SeaPicture)) {
    BasePalette = SeaPicture.colours;
    IndexedPicture floor;
    PulsePalette = LoadIndexedPicture(bitmaps + mm::kPulsePicture, &floor) ? floor.colours : BasePalette;
  }
  // The cached runs were cut from the previous shape picture and must not outlive it.
  for (auto& shape : ProvinceShapeRuns) shape = ShapeRuns{};
  if (LoadIndexedPicture(bitmaps + mm::kShapePicture, &ShapePicture)) {
    for (int i = 0; i < mm::kShapeColourCount; ++i) ShapeColours[i] = ShapePicture.colours[i];
  }
  PulseLevel = mm::kPulseLevels;
  PulseDirection = 1;

  ProvinceOverlay = LoadMapPicture(mm::kProvinceOverlay);
  if (ProvinceOverlay) engine::SetSurfaceColorKey(ProvinceOverlay.get(), platform::Rgb(0, 0, 255));
  MenuSheet = LoadSheet(mm::kMenuSheet);
  StartAll(*MenuSheet, 1, now);
  HighlightTile = engine::LoadBitmapSurface(mm::kHighlightTileResource);
  CalendarGlow = LoadMapPicture(mm::kCalendarGlow);
  if (CalendarGlow) engine::SetSurfaceColorKey(CalendarGlow.get(), platform::Rgb(0, 0, 0));
  MonthMarkSheet = LoadSheet(mm::kMonthMarkSheet);
  for (int i = 0; i < MonthMarkSheet->ObjectCount; ++i) {
    engine::SpriteObject& o = MonthMarkSheet->Objects[i];
    o.BlendMode = 1;
    // Only the current month's mark starts in state 2. UpdateMapScreen later steps and draws that
    // one alone.
    engine::StartSprite(&o, i == world_.CurrentMonth ? 2 : 0, now);
  }
  DrawMonthCalendar();
  YellowKeyed = engine::LoadBitmapSurface(mm::kYellowKeyedResource);
  if (YellowKeyed) engine::SetSurfaceColorKey(YellowKeyed.get(), platform::Rgb(255, 255, 0));

  OwnerMarkSheet = LoadSheet(mm::kOwnerMarkSheet);
  // Owner and news marks are placed in map picture coordinates, so they are moved right once here.
  // ProvinceSheet is left unshifted because HighlightProvince adds MapOffsetX itself; shifting it
  // here too would move the tints twice.
  ShiftAll(*OwnerMarkSheet, MapOffsetX);
  StartAll(*OwnerMarkSheet, 1, now);
  ProvinceSheet = LoadSheet(mm::kProvinceSheet);
  StartAll(*ProvinceSheet, 1, now);
  NewsMarkSheet = LoadSheet(mm::kNewsMarkSheet);
  ShiftAll(*NewsMarkSheet, MapOffsetX);
  StartAll(*NewsMarkSheet, 1, now);

  PanelFont = platform::Font::Create("굴림", -14);
  MessageFont = platform::Font::Create("굴림", -16);
  // The size follows the button tile: 20 pixels high less 2 gives 18.
  ButtonFont = platform::Font::Create("굴림", -(mm::kHighlightTileHeight - 2));
  PageArrow = engine::LoadBitmapSurface(mm::kPageArrowResource);
  if (PageArrow) engine::SetSurfaceColorKey(PageArrow.get(), platform::Rgb(0, 0, 255));
}

void MapScene::ReleaseArt() {
  SeaPicture = IndexedPicture{};
  // SeaFrame returns a cached frame without looking at the palettes or the land, so frames kept
  // past this point would show the old art after the next load.
  for (auto& frame : SeaFrames) frame.reset();
  // Level -1 makes SeaFrame return null until StepPalettePulse picks a level again.
  SeaLevelShown = -1;
  ShapePicture = IndexedPicture{};
  for (auto& shape : ProvinceShapeRuns) shape = ShapeRuns{};
  PanelFont.reset();
  MessageFont.reset();
  ButtonFont.reset();
  ProvinceOverlay.reset();
  CalendarPicture.reset();
  CalendarGlow.reset();
  CalendarPressed.reset();
  HighlightTile.reset();
  PageArrow.reset();
  YellowKeyed.reset();
  TintSurface.reset();
  Free(MenuSheet);
  Free(MonthMarkSheet);
  Free(ProvinceSheet);
  Free(OwnerMarkSheet);
  Free(NewsMarkSheet);
}

// The month is pasted into the calendar picture itself, so a fresh calendar is loaded on each
// call; otherwise the new month would land on top of the last one. CurrentMonth counts from 0 and
// the file names from 1: month 0 opens month01cal.BMP.
void MapScene::DrawMonthCalendar() {
  CalendarPressed = LoadMapPicture(mm::kCalendarPressed);
  if (CalendarPressed) engine::SetSurfaceColorKey(CalendarPressed.get(), platform::Rgb(0, 0, 0));
  CalendarPicture = LoadMapPicture(mm::kCalendarPicture);
  char name[64];
  std::snprintf(name, sizeof name, mm::kMonthCalendarFormat, world_.CurrentMonth + 1);
  engine::SurfacePtr month = LoadMapPicture(name);
  // A calendar without its month is not shown at all: the empty pointer makes UpdateMapScreen skip
  // it.
  if (!CalendarPicture || !month) {
    CalendarPicture.reset();
    return;
  }
  engine::SetSurfaceColorKey(month.get(), platform::Rgb(0, 0, 255));
  platform::Blit(*CalendarPicture, mm::kCalendarMonthX, mm::kCalendarMonthY, *month, month->Bounds(),
                 platform::kBlitColorKey);
  engine::SetSurfaceColorKey(CalendarPicture.get(), platform::Rgb(0, 0, 255));
}

}  // namespace campaign

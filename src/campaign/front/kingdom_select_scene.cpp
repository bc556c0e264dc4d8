/*
 * Runs the choice of kingdom that opens a new game and then starts the campaign. Pointing at the
 * map selects a province and loads its lord's pictures; a click opens the difficulty menu, whose
 * choice leads to a confirmation. The input methods change the selection or the menu state and
 * then redraw the whole screen, while a timed frame keeps the map's colours and the marker moving.
 * Confirming releases the scene's pictures and music before the world is set up and the map, or an
 * event leading to it, takes over.
 */
#include "campaign/front/kingdom_select_scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "campaign/front/event_scene.h"
#include "campaign/front/front_media.h"
#include "campaign/front/new_game.h"
#include "campaign/map/map_media.h"
#include "campaign/map/map_rules.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/province_layout.h"
#include "campaign/world/queries.h"
#include "campaign/world/start_data.h"
#include "engine/display/display.h"
#include "engine/display/pixel_effects.h"
#include "engine/media/media_folders.h"
#include "engine/media/registry.h"
#include "engine/picture/pictures.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_slots.h"
#include "engine/text/text_helpers.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace campaign {

namespace mm = map_media;

namespace {

// Added to a screen x before the map's hit test: a pointer at x = 100 is tested at 158. The y
// needs no shift.
constexpr int kMapShift = 58;
// Province indices, not kingdom numbers.
constexpr int kFirstLordProvinces[4] = {0, 10, 35, 39};
// Without the highlight bar the items keep its size.
constexpr int kMenuWidth = mm::kHighlightTileWidth, kMenuItemHeight = mm::kHighlightTileHeight;
// The strength strip and its label stand at fixed columns of the text box.
constexpr int kStripX = 400, kStripBelowBox = 17, kStrengthLabelRight = 402;

// Templates with empty rectangles: OpenMenu copies them to menu_ and places them there. Their
// lengths, 3 and 2, are also the numbers by which OpenMenu picks a menu.
const SelectMenuItem kDifficultyMenu[3] = {
    {"초급", kSelectEasy, {}}, {"상급", kSelectHard, {}}, {"취소", kSelectCancel, {}}};
const SelectMenuItem kConfirmMenu[2] = {{"예", kSelectConfirm, {}}, {"아니오", kSelectCancel, {}}};

constexpr int kInfoWidth = 229, kInfoHeight = 49;

// A member slot outside the general table gives an empty name, so the caller can print the result
// without a check.
const char* GeneralName(int g) { return g >= 0 && g < kGeneralCount ? GeneralProfiles[g].name : ""; }

}  // namespace

// Indexed by province, not by owner. Each rating must stay within 1..5: 5 picks the strip at y = 0
// and 1 the strip at y = 96, the last of the picture.
const int KingdomStrengthRatings[kProvinceCount] = {
    5, 2, 2, 2, 2, 3, 1, 2, 2, 3, 4, 1, 2, 1, 3, 2, 2, 3, 3, 3,
    1, 2, 1, 3, 4, 1, 3, 2, 3, 1, 2, 2, 2, 4, 2, 4, 2, 3, 3, 5,
};

platform::Point InfoPanelPosition(int province) {
  const ProvincePoint m = ProvinceMarkers[province];
  int x = m.x - 22;
  const int y = m.y + 18;
  // A marker at (500, 200) first gives x = 478; 478 + 229 passes 638, so the panel moves to x =
  // 409, with y = 218.
  if (x + kInfoWidth > 638) x = 638 - kInfoWidth;
  return {x, y};
}

std::array<bool, kProvinceCount> SelectableProvinces(int new_game_value) {
  std::array<bool, kProvinceCount> out{};
  if (new_game_value > 0) {
    out.fill(true);
  } else {
    // With a setting of 0 or less the array starts all false and only these entries are opened.
    for (int p : kFirstLordProvinces) out[p] = true;
  }
  return out;
}

int NewGameSetting() {
  char value[32];
  if (!engine::RegReadValue("NewGame", value, sizeof value)) return 0;
  // Text that does not begin with a number also yields 0, which leaves just the four first
  // provinces open.
  return std::atoi(value);
}

int SelectProvinceAt(int x, int y) {
  // The lowest province number wins where two hit areas overlap.
  for (int p = 0; p < kProvinceCount; ++p)
    if (HitTestProvince(p, {x + kMapShift, y})) return p;
  return -1;
}

const LordEventRow* FindLordEvent(const World& world) {
  // Depends on PlayerKingdom, so StartNewGame must have run for the new choice before this is
  // called.
  const Kingdom* k = FindKingdom(world, world.PlayerKingdom);
  if (!k) return nullptr;
  for (int i = 0; i < LordEventTable.count && i < kKingdomCount; ++i)
    if (LordEventTable.rows[i].lord == k->members[0]) return &LordEventTable.rows[i];
  return nullptr;
}

int LoadLordVoice(int kingdom, int variant) {
  if (kingdom < 0 || kingdom >= kKingdomCount || (variant != 0 && variant != 1)) return -1;
  char name[16];
  // Kingdom 7 gives "007" for variant 0 and "b107" for variant 1. The range check above keeps the
  // number at two digits.
  std::snprintf(name, sizeof name, variant == 0 ? "0%02d" : "b1%02d", kingdom);
  return engine::SoundOpen(engine::PathPrintf("%svoice\\%s.wav", engine::Media().Data3Sound.c_str(), name));
}

int BeginNewGame(World& world, int kingdom, int difficulty) {
  // This sets the calendar, player and difficulty but does not load the start tables, so the world
  // must already hold them.
  StartNewGame(world, kingdom, difficulty);
  const int voice = LoadLordVoice(kingdom, 0);
  engine::SoundPlayAndWait(voice);
  // The slot can be closed here because the call before it waits for the voice to end.
  engine::SoundClose(voice);
  engine::FadeScreen(0);
  // The map is made before the event is looked up because both ways need it: directly as the next
  // scene, or as the event's successor, which the event then owns until it hands over.
  auto* map = new MapScene(world);
  const LordEventRow* row = FindLordEvent(world);
  if (!row) return engine::ChangeScene(map, engine::kModeCampaign, nullptr);
  auto* event = new EventScene;
  event->ScriptNumber = row->opening;
  event->Music = engine::SoundOpen(engine::Media().Data3Sound + front_media::kSelectMusic);
  event->OutroSound = LoadLordVoice(kingdom, 1);
  event->Successor = map;
  event->SuccessorMode = engine::kModeCampaign;
  return engine::ChangeScene(event, engine::kModeCampaign, nullptr);
}

KingdomSelectScene::KingdomSelectScene() : world_(TheWorld()) {}
KingdomSelectScene::~KingdomSelectScene() = default;

int KingdomSelectScene::Enter(int, void*) {
  const std::string& bitmaps = engine::Media().Data2Bitmap;
  if (LoadIndexedPicture(bitmaps + mm::kSeaPicture, &sea_)) {
    base_ = sea_.colours;
    IndexedPicture floor;
    // Without the second picture both colour tables are equal, so the pulse has no second set of
    // colours to move towards.
    floor_ = LoadIndexedPicture(bitmaps + mm::kPulsePicture, &floor) ? floor.colours : base_;
  }
  overlay_ = engine::LoadBitmapSurface(bitmaps + mm::kProvinceOverlay);
  if (overlay_) engine::SetSurfaceColorKey(overlay_.get(), 0xFF0000);
  sheet_ = std::make_unique<engine::SpriteSheet>();
  engine::LoadSpriteSheet(bitmaps + front_media::kSelectSheet, sheet_.get());
  if (platform::Surface* panel = sheet_->Images[front_media::kSelectPanelImage].Surface.get())
    engine::SetSurfaceColorKey(panel, 0xFF0000);
  const uint32_t now = platform::Ticks();
  for (int i = 0; i < sheet_->ObjectCount; ++i) engine::StartSprite(&sheet_->Objects[i], 1, now);
  // Has to follow the loading of the sheet, since the positions come from its objects, and precede
  // the first Draw and OpenMenu, which use them.
  TakeLayout();
  markers_ = std::make_unique<engine::SpriteSheet>();
  engine::LoadSpriteSheet(bitmaps + mm::kOwnerMarkSheet, markers_.get());
  for (int i = 0; i < markers_->ObjectCount; ++i) engine::StartSprite(&markers_->Objects[i], 1, now);
  shapes_ = std::make_unique<engine::SpriteSheet>();
  engine::LoadSpriteSheet(bitmaps + mm::kProvinceSheet, shapes_.get());
  for (int i = 0; i < shapes_->ObjectCount; ++i) engine::StartSprite(&shapes_->Objects[i], 1, now);
  if (const platform::Surface* cells = shapes_->Images[0].Surface.get()) {
    // The layer is filled with black first and the shapes are copied with the colour key, so keyed
    // pixels stay black. DrawSelectedProvince blends from this layer and not from the sheet
    // itself.
    shape_layer_ = platform::Surface::Create(cells->Width(), cells->Height());
    if (shape_layer_) {
      platform::Fill(*shape_layer_, shape_layer_->Bounds(), 0);
      engine::SetSurfaceColorKey(shapes_->Images[0].Surface.get(), 0xFF0000);
      platform::Blit(*shape_layer_, 0, 0, *cells, cells->Bounds(), platform::kBlitColorKey);
    }
  }
  strips_ = engine::LoadBitmapSurface(front_media::kStrengthStripResource);
  if (strips_) engine::SetSurfaceColorKey(strips_.get(), 0xFF0000);
  bar_ = engine::LoadBitmapSurface(mm::kHighlightTileResource);
  // The menu font is made two pixels lower than the bar so that a label fits inside it; without
  // the bar the default item height serves.
  const int bar_height = bar_ ? bar_->Height() : kMenuItemHeight;
  menu_font_ = platform::Font::Create("굴림", -(bar_height - 2));
  card_art_ = engine::LoadBitmapSurface(mm::kSelectionCardResource);
  if (card_art_) info_ = platform::Surface::Create(kInfoWidth, kInfoHeight);
  font_ = platform::Font::Create("굴림", -16);
  selectable_ = SelectableProvinces(NewGameSetting());
  // Comes after the markers, the card art and the info surface are ready, because it writes to all
  // of them. Any that are missing are skipped.
  SelectProvince(0);
  music_ = engine::SoundOpen(engine::Media().Data3Sound + front_media::kSelectMusic);
  Draw();
  engine::FadeScreen(1);
  engine::SoundPlay(music_, 1);
  engine::Present();
  // Asks for OnFrame at the pace of the colour pulse, so the picture moves on even when the mouse
  // rests.
  RequestFrameEvery(mm::kPulseStepMs);
  return 1;
}

int KingdomSelectScene::Leave(int) {
  sea_ = IndexedPicture{};
  overlay_.reset();
  face_.reset();
  strips_.reset();
  bar_.reset();
  menu_font_.reset();
  // Each sheet's contents are freed through FreeSpriteSheet while its object still exists; only
  // then is the object itself dropped.
  for (auto* sheet : {&sheet_, &markers_, &shapes_}) {
    if (*sheet) engine::FreeSpriteSheet(sheet->get());
    sheet->reset();
  }
  shape_layer_.reset();
  card_art_.reset();
  info_.reset();
  font_.reset();
  engine::SoundClose(music_);
  music_ = -1;
  return 1;
}

// Without the sheet the pieces keep their places of the sheet as generated.
void KingdomSelectScene::TakeLayout() {
  namespace fm = front_media;
  // A sheet with too few objects leaves the default positions of the header in force.
  if (!sheet_ || sheet_->ObjectCount < fm::kSelectSheetObjects) return;
  const engine::SpriteObject& menu = sheet_->Objects[fm::kSelectMenuFrame];
  const engine::SpriteObject& box = sheet_->Objects[fm::kSelectTextBox];
  const engine::SpriteObject& face = sheet_->Objects[fm::kSelectFaceFrame];
  menu_origin_ = {menu.X + 6, menu.Y + 6};
  // A box at (130, 372) of 506 x 104 gives the area 140, 392, 626, 456, equal to the default. Draw
  // takes the 20 off the top again to find the box, so the two must change together.
  text_area_ = {box.X + 10, box.Y + 20, box.X + box.Width - 10, box.Y + box.Height - 20};
  face_at_ = {face.X + 6, face.Y + 6};
}

// Takes a valid province index, as it reads the owner table unchecked. A province without a
// kingdom gets no face, and Draw then leaves the frame empty.
void KingdomSelectScene::SelectProvince(int s) {
  selected_ = s;
  const int owner = world_.ProvinceOwners[s];
  const Kingdom* k = FindKingdom(world_, owner);
  face_ = k ? engine::LoadFace(k->members[0], 100) : nullptr;
  if (info_ && card_art_) {
    // Copying the band anew wipes the face of the lord selected before.
    platform::Blit(*info_, 0, 0, *card_art_, {0, mm::kSelectionCardTop, kInfoWidth, mm::kSelectionCardTop + kInfoHeight});
    if (engine::SurfacePtr small = k ? engine::LoadFace(k->members[0], 40) : nullptr)
      platform::Blit(*info_, 5, 5, *small, small->Bounds());
  }
  if (!markers_) return;
  const uint32_t now = platform::Ticks();
  // Every marker is set again, so the earlier selection need not be remembered. Markers and
  // provinces share their numbering, and the pattern is written before StartSprite starts it.
  for (int p = 0; p < markers_->ObjectCount; ++p) {
    engine::SpriteObject& mark = markers_->Objects[p];
    if (p == s) {
      for (int f = 0; f < 4; ++f) mark.Pattern[f] = mm::kOwnerPlayerFrames[f];
      mark.PatternCount = 4;
      mark.Loop = 1;
      engine::StartSprite(&mark, 2, now);
    } else {
      mark.Pattern[0] = mm::kOwnerStillFrame;
      mark.PatternCount = 1;
      engine::StartSprite(&mark, 1, now);
    }
  }
}

// The selected province's marker steps and is drawn; its country shape is
// laid over the map at half strength.
void KingdomSelectScene::DrawSelectedProvince(platform::Surface* back) {
  if (shapes_ && shape_layer_) {
    const int object = mm::ProvinceObject(selected_);
    if (object < shapes_->ObjectCount) {
      const engine::SpriteObject& o = shapes_->Objects[object];
      // One province's shape spans two cells, so its width is doubled before the limit is applied.
      const int w = std::min(selected_ == mm::kDoubleWidthProvince ? 2 * o.Width : o.Width, mm::kTintWidth);
      const int h = std::min(o.Height, mm::kShapeCell);
      const int c = o.Pattern[0];
      // The first pattern entry is a cell number, counted row by row: the remainder by the column
      // count gives the column, the quotient the row.
      const int cx = (c % mm::kShapeColumns) * mm::kShapeCell, cy = (c / mm::kShapeColumns) * mm::kShapeCell;
      if (w > 0 && h > 0)
        engine::BlendHalf(*back, *shape_layer_, platform::MakeRect(o.X, o.Y, w, h), platform::MakeRect(cx, cy, w, h));
    }
  }
  if (markers_ && selected_ < markers_->ObjectCount) {
    engine::SpriteObject* mark = &markers_->Objects[selected_];
    engine::StepSprite(mark, platform::Ticks());
    engine::DrawSprite(back, markers_.get(), mark);
  }
}

void KingdomSelectScene::OpenMenu(int which) {
  menu_count_ = 0;
  // The menu's number is also its item count, and any value other than 2 or 3 closes the menu.
  const SelectMenuItem* items = which == 3 ? kDifficultyMenu : which == 2 ? kConfirmMenu : nullptr;
  if (!items) return;
  menu_count_ = which;
  for (int i = 0; i < which; ++i) {
    menu_[i] = items[i];
    const int w = bar_ ? bar_->Width() : kMenuWidth, h = bar_ ? bar_->Height() : kMenuItemHeight;
    // One free row separates the items: with a bar 20 high and the origin at y = 290, the tops are
    // 290, 311 and 332.
    const int top = menu_origin_.y + i * (h + 1);
    menu_[i].rect = {menu_origin_.x, top, menu_origin_.x + w, top + h};
  }
  highlighted_ = 0;
}

int KingdomSelectScene::MenuItemAt(int x, int y) const {
  // Bounded by the open menu's count, because the third entry of the difficulty menu stays in
  // menu_ while the two-item confirmation is up.
  for (int i = 0; i < menu_count_; ++i)
    if (menu_[i].rect.Contains(x, y)) return i;
  return -1;
}

void KingdomSelectScene::HandleCode(int code) {
  switch (code) {
    case kSelectEasy:
    case kSelectHard:
      // Easy, 103, becomes 0 and hard, 104, becomes 1, the value StartNewGame tests for. The two
      // codes must stay adjacent.
      difficulty_ = code - kSelectEasy;
      OpenMenu(2);
      break;
    case kSelectCancel:
      // Cancelling either menu returns to the free choice of a province, not to the menu before.
      OpenMenu(0);
      break;
    case kSelectConfirm: {
      engine::SoundStop(music_);
      World& world = world_;
      // The choice is copied to locals before the scene is left, so the start of the game does not
      // depend on this object.
      const int kingdom = world.ProvinceOwners[selected_], difficulty = difficulty_;
      Leave(0);
      BeginNewGame(world, kingdom, difficulty);
      // Returns without the redraw below, since Leave has already released the pictures.
      return;
    }
    default:
      break;
  }
  Draw();
  engine::Present();
}

int KingdomSelectScene::OnFrame() {
  Draw();
  engine::Present();
  return 1;
}

int KingdomSelectScene::OnMouseMove(int x, int y) {
  // An open menu locks the province: the mouse then moves only the highlight. Positions that
  // change nothing return before the redraw.
  if (menu_count_ == 0) {
    const int p = SelectProvinceAt(x, y);
    if (p < 0 || p == selected_) return 1;
    SelectProvince(p);
  } else {
    const int i = MenuItemAt(x, y);
    if (i < 0 || i == highlighted_) return 1;
    highlighted_ = i;
  }
  Draw();
  engine::Present();
  return 1;
}

int KingdomSelectScene::OnLButtonDown(int x, int y) {
  if (menu_count_ == 0) {
    // The click must fall on the province already selected by pointing; a click on empty sea gives
    // -1 and never matches.
    if (SelectProvinceAt(x, y) != selected_ || !selectable_[selected_]) return 0;
    difficulty_ = 0;
    OpenMenu(3);
    Draw();
    engine::Present();
    return 1;
  }
  // A click outside the items gives -1, which differs from any highlight, so the menu stays open.
  if (MenuItemAt(x, y) != highlighted_) return 0;
  HandleCode(menu_[highlighted_].code);
  return 1;
}

void KingdomSelectScene::Draw() {
  platform::Surface* back = engine::BackBuffer();
  if (!back) return;
  const uint32_t now = platform::Ticks();
  platform::Fill(*back, back->Bounds(), 0);
  if (sea_.Loaded()) {
    // Draw also runs on mouse movement, so the pulse advances by elapsed time and not by calls.
    // The first call renders at once because there is no screen picture yet, and the unsigned
    // difference stays right when the tick counter wraps.
    if (!sea_.screen || now - pulse_tick_ >= static_cast<uint32_t>(mm::kPulseStepMs)) {
      pulse_tick_ = now;
      platform::ColorRef table[mm::kPaletteSize];
      PulseColours(base_.data(), floor_.data(), pulse_level_, table);
      sea_.Render(table);
      MovePulse(pulse_level_, pulse_direction_);
    }
    if (sea_.screen) platform::Blit(*back, 0, 0, *sea_.screen, sea_.screen->Bounds());
  }
  if (overlay_) platform::Blit(*back, 0, 0, *overlay_, overlay_->Bounds(), platform::kBlitColorKey);

  if (engine::SpriteSheet* sheet = sheet_.get()) {
    namespace fm = front_media;
    if (platform::Surface* panel = sheet->Images[fm::kSelectPanelImage].Surface.get())
      platform::Blit(*back, 0, 0, *panel,
                     {fm::kSelectPanelLeft, 0, std::min(fm::kSelectPanelRight, panel->Width()), panel->Height()},
                     platform::kBlitColorKey);
    // The menu frame stands empty without a menu: it shows with its items.
    for (int i = sheet->ObjectCount - 1; i >= 0; --i)
      if (i != fm::kSelectMenuFrame || menu_count_ > 0) engine::DrawSprite(back, sheet, &sheet->Objects[i]);
  }
  platform::DrawContext dc(*back);
  // Drawn after the sheet's pieces so that the face lies over its frame.
  if (face_) platform::Blit(*back, face_at_.x, face_at_.y, *face_, {0, 0, 100, 125});
  // Without a font all text, the menu items and the info panel are left out, but the map still
  // shows the selection.
  if (!font_) {
    DrawSelectedProvince(back);
    return;
  }
  dc.SetFont(font_.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(0xFFFFFF);
  const int owner = world_.ProvinceOwners[selected_];
  const Kingdom* k = FindKingdom(world_, owner);
  const char* kingdom_name = owner >= 0 && owner < kKingdomCount ? KingdomProfiles[owner].name : "";
  const platform::Rect text = text_area_;
  char line[160];
  // The menu count decides the text box's contents: the question before the start, the request for
  // a difficulty, or the lord and kingdom under the pointer.
  if (menu_count_ == 2) {
    std::snprintf(line, sizeof line, "%s, 난이도 - %s으로 시작합니다\n결정하셨습니까?", kingdom_name,
                  difficulty_ ? "상급" : "초급");
    engine::DrawShadowTextLines(dc, line, -1, text, platform::kTextLeft, 4);
  } else if (menu_count_ == 3) {
    engine::DrawShadowText(dc, "난이도를 골라주세요", -1, text, platform::kTextLeft);
  } else {
    std::snprintf(line, sizeof line, "군주  %s", k ? GeneralName(k->members[0]) : "");
    if (selectable_[selected_]) {
      engine::TextOutShadow(dc, text.left, text.top, kingdom_name, -1);
      engine::TextOutShadow(dc, text.left, text.top + 20, KingdomProfiles[owner].text, -1);
      engine::TextOutShadow(dc, text.left, text.top + 40, line, -1);
      const platform::Rect label{text.left, text.top, kStrengthLabelRight, text.bottom};
      engine::DrawShadowText(dc, "힘", -1, label, platform::kTextRight);
      if (strips_) {
        const int top = StrengthStripTop(KingdomStrengthRatings[selected_]);
        // With the default area the box begins at 392 - 20 = 372 and the strip at 389.
        const int box_top = text_area_.top - 20;  // the text area's inset
        platform::Blit(*back, kStripX, box_top + kStripBelowBox, *strips_,
                       {0, top, front_media::kStrengthStripWidth, top + front_media::kStrengthStripHeight},
                       platform::kBlitColorKey);
      }
    } else {
      engine::TextOutShadow(dc, text.left, text.top, line, -1);
      engine::DrawShadowText(dc, "선택할수 없습니다", -1, text, platform::kTextRight);
    }
  }
  if (menu_font_) dc.SetFont(menu_font_.get());
  for (int i = 0; i < menu_count_; ++i) {
    const platform::Rect& r = menu_[i].rect;
    if (i == highlighted_ && bar_)
      platform::Blit(*back, r.left, r.top, *bar_, bar_->Bounds());
    else if (i == highlighted_)
      dc.FillRect(r, 0x3080D0);
    engine::DrawShadowText(dc, menu_[i].label, -1, r,
                           platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine);
  }
  // The menu may have switched to its own font; the info panel's text needs the normal one again.
  dc.SetFont(font_.get());
  DrawSelectedProvince(back);
  // Drawn last so that the panel covers the tinted country and the marker beside it.
  if (menu_count_ == 0 && selectable_[selected_]) {
    const platform::Point at = InfoPanelPosition(selected_);
    if (info_) {
      platform::Blit(*back, at.x, at.y, *info_, info_->Bounds());
    } else {
      const platform::Rect panel{at.x, at.y, at.x + kInfoWidth, at.y + kInfoHeight};
      dc.FillRect(panel, 0x402010);
      dc.FrameRect(panel, 0x85C9E0);
    }
    char power[32];
    std::snprintf(power, sizeof power, "%d", GetKingdomPower(world_, owner));
    engine::TextOutShadow(dc, at.x + 55, at.y + 10, "국명", -1);
    engine::TextOutShadow(dc, at.x + 55, at.y + 26, "국력", -1);
    engine::TextOutShadow(dc, at.x + 93, at.y + 10, world_.ProvinceTable[selected_].name, -1);
    engine::TextOutShadow(dc, at.x + 93, at.y + 26, power, -1);
  }
}

}  // namespace campaign

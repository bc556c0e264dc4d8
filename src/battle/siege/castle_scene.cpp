/*
 * Runs the screen for the fight over a castle, while a derived scene supplies the input and
 * applies the rules at each step. Load copies the war's step, works out who attacks and fills the
 * media slots, and Show puts up the first picture. The derived scene moves phase_ to running, asks
 * StepDue whether a step has come round, then calls Decide and at last ReturnToMap. Draw reads the
 * barrier and the soldiers from the world each time, so what the rules write appears at the next
 * Redraw. Leave serves the failure paths, the way out and the destructor alike.
 */
#include "battle/siege/castle_scene.h"

#include <string>

#include "battle/siege/castle_media.h"
#include "campaign/map/map_scene.h"
#include "campaign/world/growth.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/media/substitute.h"
#include "engine/picture/pictures.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_slots.h"
#include "engine/text/text_helpers.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace battle {
namespace {

namespace cm = castle_media;

constexpr platform::ColorRef kPanelColour = platform::Rgb(224, 201, 133);
constexpr platform::ColorRef kWhite = platform::Rgb(255, 255, 255);
// Indexes into sheets_. They have to match the order of sheet_names in Load, or the button methods
// work on the wrong sheet.
constexpr int kHead = 0, kMessageFrame = 1, kButtons = 2;
// While the steps run the button animates; the steps themselves are timed
// from the ticks, so a frame this often is enough.
constexpr uint32_t kRunningFrameMs = 20;

// A picture the scene can do without: a missing file is simply not drawn,
// without the warning a required picture gives.
engine::SurfacePtr LoadOptional(const std::string& path) {
  // The file or its substitute has to exist before the loader is called; otherwise the caller gets
  // null, which Draw tests for.
  if (!engine::MediaFileExists(path)) {
    const auto substitute = engine::SubstitutePath(path, engine::PictureSubstituteKey(path));
    if (!substitute || !engine::MediaFileExists(*substitute)) return nullptr;
  }
  return engine::LoadBitmapSurface(path);
}

// The -1 marks the slot as empty: Playing and HoldsMedia both read a negative slot as no sound
// held.
int CloseSlot(int* slot) {
  engine::SoundClose(*slot);
  *slot = -1;
  return 1;
}

}  // namespace

// The sheet name, title and label are kept as bare pointers, so they must outlive the scene, as
// string literals do. The kingdoms and the province stay -1 until Load fills them in.
CastleScene::CastleScene(campaign::World& world, CastleRole role, const char* button_sheet, int buttons,
                         const char* title, const char* attackers_label)
    : world_(world),
      sides_{role, -1, -1, -1},
      button_sheet_(button_sheet),
      buttons_(buttons),
      title_(title),
      attackers_label_(attackers_label) {
  RequestFramesOnInput();
}

CastleScene::~CastleScene() { Leave(0); }

int CastleScene::Load(void* param) {
  if (!param) return 0;
  step_ = *static_cast<const WarStep*>(param);
  const BattleSetup& s = step_.setup;
  // The setup speaks of player and opponent, the rules of attackers and defenders: in a siege the
  // opponent attacks, in an assault the player does.
  if (sides_.role == CastleRole::kSiege) {
    sides_.attackers = s.opponentKingdom;
    sides_.defenders = s.playerKingdom;
  } else {
    sides_.attackers = s.playerKingdom;
    sides_.defenders = s.opponentKingdom;
  }
  sides_.province = s.province;
  const campaign::General* leader = campaign::FindGeneral(world_, s.leadingGeneral);
  phrase_row_ = leader ? leader->phraseRow : 0;

  const campaign::Province* province = campaign::FindProvince(world_, s.province);
  if (province) {
    field_ = LoadOptional(engine::MakeBattlefieldPath(province->terrain, s.weather));
    castle_ = LoadOptional(engine::PathPrintf(("%s" + std::string(cm::kCastlePictureFormat)).c_str(),
                                              engine::Media().Data1Bitmap.c_str(), province->castle));
  }
  const char* sheet_names[3] = {cm::kHeadSheet, cm::kMessageSheet, button_sheet_};
  const uint32_t now = platform::Ticks();
  for (int i = 0; i < 3; ++i) {
    sheets_[i] = std::make_unique<engine::SpriteSheet>();
    // All three sheets are required. A failure at the third releases the first two and the
    // pictures as well, so the caller gets 0 with nothing held.
    if (!engine::LoadSpriteSheet(engine::Media().Data2Bitmap + sheet_names[i], sheets_[i].get())) {
      Leave(0);
      return 0;
    }
    for (int k = 0; k < sheets_[i]->ObjectCount; ++k) engine::StartSprite(&sheets_[i]->Objects[k], 1, now);
  }
  choice_ = 0;
  // Button 0 starts as the choice. SiegeScene keeps button b's plain cell at 4 * b and its picked
  // cell at 4 * b + 1, so cell 1 here is button 0 picked.
  ShowCell(0, 1);

  // The lookup comes first because the number then indexes KingdomTable directly; an unknown
  // kingdom becomes -1 and gets no face. Defenders are on the left, attackers on the right.
  const int left = campaign::FindKingdom(world_, sides_.defenders) ? sides_.defenders : -1;
  const int right = campaign::FindKingdom(world_, sides_.attackers) ? sides_.attackers : -1;
  faces_[0] = left >= 0 ? engine::LoadFace(world_.KingdomTable[left].members[0], cm::kFaceSize) : nullptr;
  faces_[1] = right >= 0 ? engine::LoadFace(world_.KingdomTable[right].members[0], cm::kFaceSize) : nullptr;
  faces_[2] = engine::LoadFace(s.leadingGeneral, cm::kFaceSize);
  title_font_ = platform::Font::Create("굴림", -36);
  text_font_ = platform::Font::Create("굴림", -16);
  music_ = engine::SoundOpen(engine::Media().Data3Sound + cm::kMusic);
  held_sound_ = engine::SoundOpen(engine::Media().Data1Sound + cm::kHeldSound);
  lost_sound_ = engine::SoundOpen(engine::Media().Data1Sound + cm::kLostSound);
  storm_sound_ = engine::SoundOpen(engine::Media().Data1Sound + cm::kStormSound);
  phase_ = kChoosing;
  return 1;
}

void CastleScene::Show() {
  Draw();
  engine::FadeScreen(1);
  engine::SoundPlay(music_, 1);
  engine::Present();
}

int CastleScene::Leave(int) {
  // FreeSpriteSheet needs the sheet object, so it runs before the reset. The null pointers left
  // behind let a second Leave, such as the destructor's, pass over the sheets.
  for (auto& sheet : sheets_) {
    if (sheet) engine::FreeSpriteSheet(sheet.get());
    sheet.reset();
  }
  castle_.reset();
  field_.reset();
  for (auto& face : faces_) face.reset();
  title_font_.reset();
  text_font_.reset();
  CloseSlot(&music_);
  CloseSlot(&held_sound_);
  CloseSlot(&lost_sound_);
  CloseSlot(&storm_sound_);
  return 1;
}

void CastleScene::Draw() {
  platform::Surface* back = engine::BackBuffer();
  if (!back) return;
  platform::Fill(*back, back->Bounds(), 0);
  if (field_)
    platform::Blit(*back, cm::kFieldX, cm::kFieldY, *field_,
                   platform::MakeRect(cm::kFieldSourceX, cm::kFieldSourceY, cm::kFieldWidth, cm::kFieldHeight));
  for (auto& sheet : sheets_) {
    if (!sheet) continue;
    // Objects are painted from last to first, so where two overlap the lower index ends on top.
    // ButtonAt tests from index 0 upwards and so finds the upper one first.
    for (int k = sheet->ObjectCount - 1; k >= 0; --k) engine::DrawSprite(back, sheet.get(), &sheet->Objects[k]);
  }
  if (castle_)
    platform::Blit(*back, cm::kCastleX, cm::kCastleY, *castle_,
                   platform::MakeRect(0, 0, cm::kCastleWidth, cm::kCastleHeight));

  const platform::Rect face_rect = platform::MakeRect(0, 0, cm::kFaceWidth, cm::kFaceHeight);
  const int face_x[3] = {cm::kLeftFaceX, cm::kRightFaceX, cm::kLeaderFaceX};
  const int face_y[3] = {cm::kFaceY, cm::kFaceY, cm::kLeaderFaceY};
  for (int i = 0; i < 3; ++i)
    if (faces_[i]) platform::Blit(*back, face_x[i], face_y[i], *faces_[i], face_rect);

  platform::DrawContext dc(*back);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  if (text_font_) {
    dc.SetFont(text_font_.get());
    dc.SetTextColor(kPanelColour);
    const campaign::Province* province = campaign::FindProvince(world_, sides_.province);
    const campaign::Kingdom* left = campaign::FindKingdom(world_, sides_.defenders);
    const campaign::Kingdom* right = campaign::FindKingdom(world_, sides_.attackers);
    const std::string barrier = std::to_string(province ? province->barrier : 0);
    const std::string soldiers = std::to_string(FrontLineOf(world_, sides_.attackers).soldiers);
    if (province) engine::TextOutShadow(dc, 99, 51, province->name, -1);
    if (left) engine::TextOutShadow(dc, 99, 67, left->name, -1);
    engine::TextOutShadow(dc, 99, 114, "결계", -1);
    engine::TextOutShadow(dc, 172, 114, barrier.c_str(), -1);
    engine::TextOutShadow(dc, 382, 51, attackers_label_, -1);
    if (right) engine::TextOutShadow(dc, 382, 67, right->name, -1);
    engine::TextOutShadow(dc, 382, 114, "병력", -1);
    engine::TextOutShadow(dc, 452, 114, soldiers.c_str(), -1);
  }
  if (title_font_) {
    dc.SetFont(title_font_.get());
    dc.SetTextColor(kWhite);
    const int width = dc.TextExtent(title_).cx;
    engine::TextOutShadow(dc, cm::kTitleCentreX - width / 2, cm::kTitleY, title_, -1);
  }
  if (text_font_) {
    dc.SetFont(text_font_.get());
    dc.SetTextColor(kWhite);
    engine::DrawShadowTextLines(dc, message_, -1,
                                {cm::kMessageLeft, cm::kMessageTop, cm::kMessageRight, cm::kMessageBottom},
                                platform::kTextLeft, 2);
  }
}

void CastleScene::Redraw() {
  Draw();
  engine::Present();
}

int CastleScene::ButtonAt(int x, int y) const {
  const engine::SpriteSheet* sheet = sheets_[kButtons].get();
  if (!sheet) return -1;
  for (int b = 0; b < buttons_ && b < sheet->ObjectCount; ++b)
    if (engine::SpriteHitTest(&sheet->Objects[b], x, y)) return b;
  return -1;
}

// Gives null without a sheet or for an index outside it, so ShowCell does nothing and ButtonCell
// reports -1 in those cases.
static engine::SpriteObject* ButtonObject(engine::SpriteSheet* sheet, int button) {
  return sheet && button >= 0 && button < sheet->ObjectCount ? &sheet->Objects[button] : nullptr;
}

int CastleScene::ButtonCell(int button) const {
  const engine::SpriteObject* o = ButtonObject(sheets_[kButtons].get(), button);
  return o ? o->Pattern[0] : -1;
}

bool CastleScene::ButtonRunning(int button) const {
  const engine::SpriteObject* o = ButtonObject(sheets_[kButtons].get(), button);
  // 2 is the value RunButton passes to StartSprite; StopButton passes 1.
  return o && o->State == 2;
}

bool CastleScene::Playing(Sound which) const {
  // The order has to follow the Sound enum, since which is used as the index.
  const int slots[] = {music_, held_sound_, lost_sound_, storm_sound_};
  return slots[which] >= 0 && engine::SoundIsPlaying(slots[which]);
}

bool CastleScene::HoldsMedia() const {
  bool held = castle_ || field_ || title_font_ || text_font_;
  for (const auto& sheet : sheets_) held |= sheet != nullptr;
  for (const auto& face : faces_) held |= face != nullptr;
  for (int slot : {music_, held_sound_, lost_sound_, storm_sound_}) held |= slot >= 0;
  return held;
}

void CastleScene::ShowCell(int button, int cell) {
  if (engine::SpriteObject* o = ButtonObject(sheets_[kButtons].get(), button)) o->Pattern[0] = cell;
}

void CastleScene::RunButton(int button) {
  engine::StartSprite(ButtonObject(sheets_[kButtons].get(), button), 2, platform::Ticks());
  RequestFrameEvery(kRunningFrameMs);
}

void CastleScene::StopButton(int button) {
  engine::StartSprite(ButtonObject(sheets_[kButtons].get(), button), 1, platform::Ticks());
}

void CastleScene::StepButton(int button) {
  engine::StepSprite(ButtonObject(sheets_[kButtons].get(), button), platform::Ticks());
}

// Unsigned subtraction keeps the difference right when the tick counter wraps. More than the
// interval must have passed: with 1500 and a last step at 10000, 11500 is too early and 11501 is
// due. The next interval counts from now, so a late frame delays the later steps instead of making
// several run in a row.
bool CastleScene::StepDue(uint32_t now) {
  if (now - last_step_ <= static_cast<uint32_t>(step_interval_)) return false;
  last_step_ = now;
  return true;
}

// Overwrites step_interval_, so a caller that sets a default of its own must do so before this
// call.
void CastleScene::StartStorm(int rounds) {
  engine::SoundPlay(storm_sound_, 0);
  rounds_left_ = rounds;
  step_interval_ = StormInterval(rounds);
}

// Also ends the timed frames, as nothing moves by itself any more. It draws nothing: the caller
// sets message_ and redraws.
void CastleScene::Decide(bool player_won) {
  phase_ = kDecided;
  engine::SoundStop(music_);
  engine::SoundStop(storm_sound_);
  engine::SoundPlay(player_won ? held_sound_ : lost_sound_, 0);
  RequestFramesOnInput();
}

// The outcome has to be in Handover before ChangeScene, which is given its address. Handover
// belongs to the world, not to this scene, so Leave does not touch it.
void CastleScene::ReturnToMap(int outcome) {
  Leave(0);
  engine::FadeScreen(0);
  world_.Handover.outcome = outcome;
  engine::ChangeScene(new campaign::MapScene(world_), engine::kModeCampaign, &world_.Handover);
}

// Does the same as ReturnToMap without the fade, for a screen that was never shown. The 0 is there
// for Enter to return directly.
int CastleScene::FailEntry(int outcome) {
  Leave(0);
  world_.Handover.outcome = outcome;
  engine::ChangeScene(new campaign::MapScene(world_), engine::kModeCampaign, &world_.Handover);
  return 0;
}

}  // namespace battle

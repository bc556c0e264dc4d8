/*
 * Shows two generals trading lines before a battle, then passes the war's step on. Enter copies
 * that step, loads the pictures, fetches the lines and slides the panels in. From then on
 * pageIndex drives the scene: Draw shows the line it points at, a click or a key raises it, and
 * once it reaches lines.count the panels slide out and a rebuilt step goes to the next scene. A
 * pageIndex of -1 means panels without text, which both slides rely on.
 */
#include "battle/talk/battle_talk_scene.h"

#include <algorithm>

#include "battle/round/round_media.h"
#include "battle/round/round_rules.h"
#include "battle/war_scenes.h"
#include "campaign/front/front_media.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/data_file.h"
#include "engine/media/media_folders.h"
#include "engine/picture/pictures.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_registry.h"
#include "engine/text/text_helpers.h"
#include "platform/surface.h"
#include "readers/event_script.h"

namespace battle {
namespace {

constexpr int kFaceW = 75, kFaceH = 94;
constexpr int64_t kBlueKey = 0xFF0000;
constexpr platform::Rect kBottomText{156, 396, 480, 447};
constexpr platform::Rect kTopText{156, 44, 480, 95};
// The two panels: the opponent's across the top, the player's at the bottom.
constexpr platform::Rect kTopPanel{19, 5, 522, 119};
// Both rectangles bound the pieces Draw places and must move with them. Here the text frame starts
// at x 124, the portrait frame ends at 524 + 95 = 619, and both end at y 471 (375 + 96 and 357 +
// 114).
constexpr platform::Rect kBottomPanel{124, 350, 619, 471};

}  // namespace

BattleTalkScene::BattleTalkScene() { setup.playerKingdom = campaign::TheWorld().PlayerKingdom; }

int BattleTalkScene::HeldResources() const {
  int n = text_font_ != nullptr;
  for (const auto* s : {&background_, &face_a_, &face_b_, &face_leader_, &frame_}) n += *s != nullptr;
  return n;
}

int BattleTalkScene::Enter(int, void* param) {
  if (!param) return 0;
  const WarStep& step = *static_cast<const WarStep*>(param);
  setup = step.setup;
  unitsA = step.unitsA;
  unitsB = step.unitsB;
  rivalPairIndex = step.rivalPair;
  musicSlot = step.musicSlot;

  face_a_ = engine::LoadFace(setup.playerGeneral, kFaceW);
  face_b_ = engine::LoadFace(setup.opponentGeneral, kFaceW);
  face_leader_ = engine::LoadFace(setup.leadingGeneral, kFaceW);
  background_ = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + round_media::kBackground);
  frame_ = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + round_media::kFramePicture);
  // Only the background and the frame are required; Draw skips a face that is missing.
  if (!background_ || !frame_) {
    Leave(0);
    return 0;
  }
  engine::SetSurfaceColorKey(frame_.get(), kBlueKey);
  text_font_ = platform::Font::Create("굴림", -16);

  ReadBattleTalk(setup.opponentGeneral, setup.playerGeneral);
  pageIndex = -1;
  SlideIn();
  pageIndex = 0;
  if (platform::Surface* back = engine::BackBuffer()) Draw(back, 1);
  engine::Present();
  RequestFramesOnInput();
  return 1;
}

void BattleTalkScene::ReadBattleTalk(int a, int b) {
  lines = TalkLines{};
  // The lines were emptied first, so a general outside 0..220 leaves a talk without lines: the
  // panels appear bare and the first click ends the scene.
  if (a < 0 || a > 220 || b < 0 || b > 220) return;
  const campaign::World& world = campaign::TheWorld();
  if (rivalPairIndex < 0) {
    // The range test has to come first, as the province number indexes ProvinceOwners.
    const bool player_defends = setup.province >= 0 && setup.province < campaign::kProvinceCount &&
                                world.ProvinceOwners[setup.province] == setup.playerKingdom;
    StockTalk(world, a, b, player_defends, &lines);
    return;
  }
  // File numbers start at 1 and 0 means there is none, hence the which - 1 below.
  const int which = readers::DialogueFileOf(rivalPairIndex);
  if (!which) return;
  auto file = engine::OpenDataFile(engine::Media().Data1Bitmap + campaign::front_media::kDialogueFiles[which - 1]);
  ReadTalkSection(file.get(), rivalPairIndex, a, &lines);
}

void BattleTalkScene::Draw(platform::Surface* surface, int full) {
  if (!surface) return;
  if (full && background_) platform::Blit(*surface, 0, 0, *background_, background_->Bounds());
  if (frame_) {
    // The portrait frame is 95 by 114 and the face 75 by 94, which leaves a border of 10 on each
    // side: a frame at 19, 5 puts its face at 29, 15.
    platform::Blit(*surface, 19, 5, *frame_, {256, 96, 351, 210}, platform::kBlitColorKey);
    if (face_b_) platform::Blit(*surface, 29, 15, *face_b_, {0, 0, kFaceW, kFaceH});
    platform::Blit(*surface, 124, 23, *frame_, {0, 0, 398, 96}, platform::kBlitColorKey);
    platform::Blit(*surface, 524, 357, *frame_, {256, 96, 351, 210}, platform::kBlitColorKey);
    if (face_a_) platform::Blit(*surface, 534, 367, *face_a_, {0, 0, kFaceW, kFaceH});
    platform::Blit(*surface, 124, 375, *frame_, {0, 0, 398, 96}, platform::kBlitColorKey);
  }
  if (pageIndex < 0 || pageIndex >= lines.count || !text_font_) return;
  platform::DrawContext dc(*surface);
  dc.SetFont(text_font_.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  // Any speaker other than the opponent's general gets the bottom box.
  const bool top = lines.speakers[pageIndex] == setup.opponentGeneral;
  engine::DrawShadowTextLines(dc, lines.texts[pageIndex], -1, top ? kTopText : kBottomText, platform::kTextLeft, 0);
}

// Draws both panels once on a blue surface, then copies them from there at each position. Blue is
// that surface's colour key, so whatever Draw leaves untouched stays see-through.
void BattleTalkScene::RunSlide(bool in) {
  platform::Surface* back = engine::BackBuffer();
  if (!back) return;
  auto composed = platform::Surface::Create(640, 480);
  if (!composed) return;
  const uint32_t blue = platform::PixelFromColor(composed->Format(), platform::Rgb(0, 0, 255));
  platform::Fill(*composed, composed->Bounds(), blue);
  composed->SetColorKey(blue);
  Draw(composed.get(), 0);
  const PanelXs home{kTopPanel.left, kBottomPanel.left, 0, 0, 0};
  // Both positions are off the screen: the top panel is 503 wide, so at -522 its right edge is at
  // -19, and 640 is the first column beyond the right border.
  const PanelXs away{-522, 640, 0, 0, 0};
  if (in && background_) {
    platform::Blit(*back, 0, 0, *background_, background_->Bounds());
    engine::Present();
  }
  for (const PanelXs& x : SlidePositions(in ? away : home, in ? home : away)) {
    // Repainting the whole background wipes the panels from their previous position.
    if (background_) platform::Blit(*back, 0, 0, *background_, background_->Bounds());
    int i = 0;
    for (const platform::Rect& r : {kTopPanel, kBottomPanel}) {
      if (x[i] < 640 && x[i] + (r.right - r.left) > 0) platform::Blit(*back, x[i], r.top, *composed, r, platform::kBlitColorKey);
      ++i;
    }
    engine::Present();
  }
}

void BattleTalkScene::SlideIn() { RunSlide(true); }

void BattleTalkScene::SlideOut() {
  pageIndex = -1;
  RunSlide(false);
}

int BattleTalkScene::OnLButtonDown(int, int) {
  ++pageIndex;
  if (pageIndex < lines.count) {
    if (platform::Surface* back = engine::BackBuffer()) Draw(back, 1);
    engine::Present();
    return 1;
  }
  // The slide needs the pictures, so it comes before Leave. Leave keeps the setup, the armies and
  // the music slot, from which the step is rebuilt.
  SlideOut();
  Leave(0);
  WarStep step = {};
  step.setup = setup;
  step.unitsA = unitsA;
  step.unitsB = unitsB;
  step.rivalPair = rivalPairIndex;
  step.musicSlot = musicSlot;
  if (engine::Scene* movie = CreateWarScene(WarSceneKind::kMovie)) {
    engine::ChangeScene(movie, engine::kModeBattle, &step);
  } else {
    // Without the movie the round screen comes back.
    WarOpening opening = OpeningOf(step);
    engine::ChangeScene(engine::CreateScene(engine::SceneKind::kBattleRound), engine::kModeBattle, &opening);
  }
  return 1;
}

int BattleTalkScene::OnKeyDown(int) { return OnLButtonDown(0, 0); }

int BattleTalkScene::Leave(int) {
  text_font_.reset();
  for (auto* s : {&background_, &face_a_, &face_b_, &face_leader_, &frame_}) s->reset();
  return 1;
}

}  // namespace battle

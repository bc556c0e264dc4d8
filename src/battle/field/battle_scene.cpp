// The field battle's life: construction, entry, leave, the frame pacing and
// phase dispatch, the start of the melee, its frames, the result and input.
#include "battle/field/battle_scene.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/field/field_media.h"
#include "battle/frame_gate.h"
#include "battle/war_scenes.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/movie/movie_player.h"
#include "engine/picture/pictures.h"
#include "engine/scene/scene_manager.h"
#include "engine/shell/message_box.h"
#include "engine/sound/sound_slots.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace battle {
namespace {

namespace fm = field_media;
using platform::Rect;

// The rectangle is left, top, right, bottom, as the width and height sums in Enter show: 607
// pixels wide and 346 high.
constexpr BattleView kDefaultView = {0, 0, 0, 0, {18, 80, 625, 426}};

}  // namespace

BattleScene::BattleScene() : world_(&campaign::TheWorld()) { RequestFrameEvery(kBattleFrameMs); }

// effect is a raw pointer owned by the scene, so it has to be freed here as well, for a scene
// destroyed without Leave.
BattleScene::~BattleScene() { FreeEffect(); }

// Copies the step into the scene's own fields, replacing out-of-range values, so that Enter can
// use them unchecked as indexes. The step itself is kept in step_ for MakeStep to build on.
void BattleScene::TakeStep(const WarStep& step) {
  step_ = step;
  opponentGeneral = step.setup.opponentGeneral;
  opponentKingdom = step.setup.opponentKingdom;
  province = step.setup.province;
  playerGeneral = step.setup.playerGeneral;
  playerKingdom = step.setup.playerKingdom;
  leadingGeneral = step.setup.leadingGeneral;
  weather = step.setup.weather;
  view = step.view;
  // Until a formation is chosen for it, a step carries none: both armies
  // stand in formation 0.
  const bool unset = view.viewRect[2] <= view.viewRect[0] || view.viewRect[3] <= view.viewRect[1];
  // An empty or inverted rectangle marks a view that was never filled in. The terrain is saved
  // first because assigning kDefaultView zeroes it; if the province is found, its own terrain
  // takes precedence over the saved one.
  if (unset) {
    const int terrain = view.battlefieldIndex;
    view = kDefaultView;
    view.battlefieldIndex = view.pictureNumber = terrain;
    if (const campaign::Province* p = campaign::FindProvince(world(), province))
      view.battlefieldIndex = view.pictureNumber = p->terrain;
  }
  formationA = step.formationA >= 0 && step.formationA < 10 ? step.formationA : 0;
  formationB = step.formationB >= 0 && step.formationB < 10 ? step.formationB : 0;
  // Moves run from 1 to 129 and -1 means none. The 0 that MakeStep writes therefore comes back in
  // as -1.
  moveA = step.moveA >= 1 && step.moveA <= 129 ? step.moveA : -1;
  moveB = step.moveB >= 1 && step.moveB <= 129 ? step.moveB : -1;
  unitsA = step.unitsA;
  unitsB = step.unitsB;
}

// Starts from the step received, so whatever the scene does not track passes through unchanged. It
// reads only members that ReleaseAll leaves alone, so it works before or after the release.
WarStep BattleScene::MakeStep() const {
  WarStep step = step_;
  step.setup = {opponentGeneral, opponentKingdom, province, playerGeneral, playerKingdom, leadingGeneral, weather};
  step.view = view;
  step.unitsA = unitsA;
  step.unitsB = unitsB;
  step.formationA = formationA;
  step.formationB = formationB;
  step.moveA = 0;  // each move is played once
  step.moveB = 0;
  // ReleaseAll closes the sounds on the way out, so a slot number handed on would refer to
  // nothing.
  step.musicSlot = -1;
  return step;
}

// Loads everything the battle needs, scrolls the field into view, then deploys the armies and
// starts the first stage. With a null param the fields keep their present values. The battlefield
// picture and the three sheets are required, and failing to load one ends in FailEntry; the rain
// and wind pictures may be missing.
int BattleScene::Enter(int mode, void* param) {
  (void)mode;
  if (param) TakeStep(*static_cast<const WarStep*>(param));
  const std::string& bitmaps = engine::Media().Data2Bitmap;

  battlefield = engine::LoadBitmapSurface(engine::MakeBattlefieldPath(view.battlefieldIndex, weather));
  if (!battlefield) return FailEntry();
  battlefieldWidth = battlefield->Width();
  battlefieldHeight = battlefield->Height();

  rainPicture = engine::LoadBitmapSurface(engine::PathPrintf(fm::kRainFormat, bitmaps.c_str()));
  if (rainPicture) {
    engine::SetSurfaceColorKey(rainPicture.get(), 0);
    rainWidth = rainPicture->Width();
    rainHeight = rainPicture->Height();
  }
  windPicture = engine::LoadBitmapSurface(engine::PathPrintf(fm::kWindFormat, bitmaps.c_str()));
  if (windPicture) {
    engine::SetSurfaceColorKey(windPicture.get(), 0);
    windWidth = windPicture->Width();
    // The picture holds two frames, one above the other: 64 pixels of height give frames of 32.
    windFrameHeight = windPicture->Height() / 2;
  }

  if (!engine::LoadSpriteSheet(engine::PathPrintf(fm::kHeadSheet, bitmaps.c_str()), &headSheet)) {
    engine::ShowMessageBox("Error read head.apj", "Error");
    return FailEntry();
  }
  for (int k = 0; k < headSheet.ObjectCount; ++k) engine::StartSprite(&headSheet.Objects[k], 1, 0);
  if (!engine::LoadSpriteSheet(engine::PathPrintf(fm::kResultSheet, bitmaps.c_str()), &resultSheet)) {
    engine::ShowMessageBox("Error read flag", "Error");
    return FailEntry();
  }
  for (int k = 2; k <= 3 && k < resultSheet.ObjectCount; ++k) {
    // The two plates slide in from 16 pixels higher; the pattern shown is
    // set by the result.
    resultSheet.Objects[k].PatternCount = 10;
    resultSheet.Objects[k].StartY -= 16;
  }
  for (int k = 0; k < resultSheet.ObjectCount; ++k) engine::StartSprite(&resultSheet.Objects[k], 1, 0);
  if (!engine::LoadSpriteSheet(engine::PathPrintf(fm::kMessageSheet, bitmaps.c_str()), &messageSheet)) {
    engine::ShowMessageBox("Error read message box", "Error");
    return FailEntry();
  }
  for (int k = 0; k < messageSheet.ObjectCount; ++k) engine::StartSprite(&messageSheet.Objects[k], 1, 0);

  faceA = engine::LoadFace(playerGeneral, 75);
  faceB = engine::LoadFace(opponentGeneral, 75);
  faceLeader = engine::LoadFace(leadingGeneral, 75);
  panelFont = platform::Font::Create("굴림", -14);
  bannerFont = platform::Font::Create("굴림", -16);

  view.cameraX = 0;
  clipRect = {view.viewRect[0], 156, view.viewRect[2], view.viewRect[3]};
  const int viewWidth = view.viewRect[2] - view.viewRect[0];
  const int viewHeight = view.viewRect[3] - view.viewRect[1];
  // Picture pixels per unit of cameraX, which OnKeyDown keeps within -700 to 700, a span of 1400.
  // With a view 607 wide, a picture 1310 wide gives (1310 - 607 - 3) / 1400 = 0.5. The cast keeps
  // the division from truncating to an integer.
  viewScale = static_cast<double>(battlefieldWidth - viewWidth - 3) / 1400;

  LoadSoldierSheets();
  // OnFrame runs no phase at -1, so nothing is played until a later step sets one.
  phase = -1;

  platform::Surface* back = engine::BackBuffer();
  if (back) platform::Fill(*back, back->Bounds(), 0);
  // The picture scrolls up into place; one shorter than the view leaves
  // offsetY negative and every blit clips its source.
  do {
    // The loop draws at least once and can overshoot by up to 4 pixels, which the assignment after
    // it corrects. For a picture 480 high in a view of 346, starting from 0, it draws offsets 0 to
    // 130, stops at 135 and settles on 134.
    DrawBattlefield(back);
    DrawStatusPanel(back);
    engine::Present();
    view.offsetY += 5;
  } while (view.offsetY + viewHeight < battlefieldHeight);
  view.offsetY = battlefieldHeight - viewHeight;

  if (weather == 2) ScatterWindSprites();
  DrawBattlefield(back);
  DrawStatusPanel(back);
  engine::Present();

  DeployArmies();
  moveStage = 0;
  StartStage();
  return 1;
}

int BattleScene::FailEntry() {
  // Nothing loaded stays behind, and the war goes on: the round scene sees
  // this battle lost and the general unable to fight again.
  ReleaseAll();
  for (BattleUnit& u : unitsA.units)
    if (u.general == playerGeneral) {
      // This has to come before MakeStep below, which copies unitsA, so that the round scene
      // receives the unit already marked.
      u.able = 0;
      break;
    }
  outcome = kFieldAWipedOut;
  engine::Scene* next = CreateWarScene(WarSceneKind::kRound);
  if (!next) return 0;
  WarOpening opening = OpeningOf(MakeStep());
  return engine::ChangeScene(next, engine::kModeBattle, &opening);
}

void BattleScene::FreeEffect() {
  // The null test and the reset at the end allow repeated calls: ReleaseAll frees the effect and
  // the destructor calls this again.
  if (!effect) return;
  effect->Release();
  delete effect;
  effect = nullptr;
}

// Runs from Leave and also from FailEntry at whatever point loading stopped, so each release here
// has to cope with something that was never loaded. Anything new that Enter loads belongs here
// too.
void BattleScene::ReleaseAll() {
  FreeEffect();
  panelFont.reset();
  bannerFont.reset();
  resultFont_.reset();
  battlefield.reset();
  faceA.reset();
  faceB.reset();
  faceLeader.reset();
  for (int i = 0; i < 5; ++i) {
    sheetsA[i].reset();
    sheetsB[i].reset();
    tintedA[i].reset();
    tintedB[i].reset();
  }
  for (int i = 0; i < 3; ++i) {
    fadeSheetsA[i].reset();
    fadeSheetsB[i].reset();
  }
  rainPicture.reset();
  windPicture.reset();
  engine::SoundCloseAll();
  // The slots were closed together above; -1 keeps MeleeStart from closing a stale number that may
  // since belong to another sound.
  musicSlot = meleeSoundSlot = voiceSlot = -1;
  engine::FreeSpriteSheet(&headSheet);
  engine::FreeSpriteSheet(&resultSheet);
  engine::FreeSpriteSheet(&messageSheet);
  if (engine::IsMovieStarted()) engine::StopMovie();
  engine::CloseMovie();
}

int BattleScene::Leave(int flag) {
  (void)flag;
  ReleaseAll();
  return 1;
}

int BattleScene::OnFrame() {
  // A call the gate turns away changes nothing in the scene, so soldiers, wind and slides move at
  // the battle's pace however often the caller asks.
  if (!PassBattleFrameGate(platform::Ticks())) return 0;
  if (weather == 2) MoveWindSprites();
  switch (phase) {
    case 0: IntroFrame(); break;
    case 1: VoiceFrame(); break;
    case 2: EffectFrame(); break;
    case 3: MeleeFrame(); break;
    case 4: ResultFrame(); break;
    default: return 0;
  }
  return 1;
}

void BattleScene::StepBoth() {
  StepSoldiers(0);
  StepSoldiers(1);
}

// Switches from the opening to the melee: picks the music, sets the standing soldiers advancing
// and draws the first full picture. From the next frame on, OnFrame goes to MeleeFrame.
int BattleScene::MeleeStart() {
  if (musicSlot >= 0) engine::SoundClose(musicSlot);
  musicSlot = -1;
  const campaign::General* a = campaign::FindGeneral(world(), playerGeneral);
  const campaign::General* b = campaign::FindGeneral(world(), opponentGeneral);
  const int countA = a ? a->soldiers : 0, countB = b ? b->soldiers : 0;
  // Track 1 is for two armies of 100 or more; otherwise 2 is for side A being larger and 3 for
  // side B larger or equal. So 150 against 120 plays 1, 150 against 80 plays 2, and 50 against 50
  // plays 3. A general who is not found counts as 0 soldiers.
  int number = countB < countA ? 2 : 3;
  const int smaller = countB < countA ? countB : countA;
  if (smaller > 99) number = 1;
  musicSlot = engine::SoundOpen(engine::PathPrintf(fm::kMeleeMusicFormat, engine::Media().Data3Sound.c_str(), number));
  meleeSoundSlot = engine::SoundOpen(engine::PathPrintf(fm::kMeleeNoiseFormat, engine::Media().Data1Sound.c_str()));
  view.cameraX = 0;
  phase = 3;
  // Must precede the loop below, after which no soldier is left in the standing state. Soldiers in
  // other states are not touched by the loop.
  PushBackStanding();
  for (int side = 0; side < 2; ++side)
    for (auto& row : side == 0 ? soldiersA : soldiersB)
      for (Soldier& s : row)
        if (s.state == kSoldierStanding) SetSoldierState(&s, kSoldierAdvancing);
  engine::SoundPlay(musicSlot, 1);
  engine::SoundPlay(meleeSoundSlot, 1);
  RedrawAll(engine::BackBuffer());
  engine::Present();
  return 1;
}

// Moves both armies, then draws back to front: field, soldiers, weather. The end of the melee is
// tested last, so the final positions are already drawn when the result comes up.
void BattleScene::MeleeFrame() {
  StepBoth();
  MeleeRows();
  platform::Surface* back = engine::BackBuffer();
  DrawBattlefieldClip(back);
  DrawAllRows(back);
  DrawWeather(back);
  RefreshCounts(back);
  // ShowResult sets phase to 4, so the test below presents the whole screen in that same frame.
  // Ordinary frames present only the strip from the top of the screen to the bottom of the view,
  // with the default view x 18 to 625 and y 0 to 426.
  if (phase == 3 && ArmiesPassed()) ShowResult();
  if (phase == 4)
    engine::Present();
  else
    engine::PresentRect({clipRect.left, 0, clipRect.right, clipRect.bottom});
}

// Runs once per battle, since phase 4 sends later frames to ResultFrame. That matters because the
// face and the numbers are painted into the message sheet's own images, and a second pass would
// write over the first.
void BattleScene::ShowResult() {
  phase = 4;
  engine::SoundStop(meleeSoundSlot);
  engine::SheetImage& faceImage = messageSheet.Images[1];
  if (faceLeader && faceImage.Surface)
    platform::Blit(*faceImage.Surface, 10, 10, *faceLeader, {0, 0, 75, 94});
  DecideResult();
  WriteResultTable();
  const uint32_t now = platform::Ticks();
  for (int k = 0; k < 2 && k < messageSheet.ObjectCount; ++k) engine::StartSprite(&messageSheet.Objects[k], 2, now);
  const campaign::General* a = campaign::FindGeneral(world(), playerGeneral);
  const campaign::General* b = campaign::FindGeneral(world(), opponentGeneral);
  // Object 2 is side A's plate and object 3 side B's, the pair Enter raised by 16 pixels. The
  // soldier count picks the pattern, with 0 for a general who is not found.
  if (resultSheet.ObjectCount > 3) {
    resultSheet.Objects[2].PatternIndex = SizeClass(a ? a->soldiers : 0);
    resultSheet.Objects[3].PatternIndex = SizeClass(b ? b->soldiers : 0);
  }
  // OnLButtonDown refuses to leave the result until both of these have come down to 0.
  resultSlideY = 130;
  resultSlideX = 26;
}

// Side B's numbers end at x 160, side A's begin at x 246, and the labels are centred on 203,
// halfway between. A number 30 pixels wide on the left thus starts at 130. Without the image or
// the font the table stays unwritten.
void BattleScene::WriteResultTable() {
  engine::SheetImage& table = messageSheet.Images[0];
  if (!table.Surface || !bannerFont) return;
  platform::DrawContext dc(*table.Surface);
  dc.SetFont(bannerFont.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  // Enough for any 32-bit number: a sign, ten digits and the terminator take 12.
  char text[16];
  auto right = [&](int value, int y) {
    std::snprintf(text, sizeof text, "%d", value);
    const platform::Size size = dc.TextExtent(text);
    dc.TextOut(160 - size.cx, y, text);
  };
  auto left = [&](int value, int y) {
    std::snprintf(text, sizeof text, "%d", value);
    dc.TextOut(246, y, text);
  };
  auto centre = [&](const char* label, int y) {
    const platform::Size size = dc.TextExtent(label);
    dc.TextOut(203 - size.cx / 2, y, label);
  };
  right(totalB, 25);
  right(resultDeltaB_, 53);
  left(totalA, 25);
  left(resultDeltaA_, 53);
  centre("돌파명수", 25);
  centre("사기", 53);
}

void BattleScene::ResultFrame() {
  StepBoth();
  RedrawAll(engine::BackBuffer());
  engine::Present();
}

int BattleScene::OnLButtonDown(int x, int y) {
  (void)x;
  (void)y;
  // Stopping the movie is all a click does here; the phase is left for IntroFrame to advance. The
  // click counts as handled even when no movie is running.
  if (phase == 0) {
    if (engine::IsMovieStarted()) engine::StopMovie();
    return 1;
  }
  if (phase != 4 || resultSlideX != 0 || resultSlideY != 0) return 0;
  return HandOver();
}

// Leaves the battle with its outcome. The step is taken first, and a decided battle asks for the
// round scene before releasing anything, so that a refusal leaves the result screen intact and
// another click can try again.
int BattleScene::HandOver() {
  const WarStep step = MakeStep();
  if (outcome != kFieldUndecided) {
    // Without a round scene to go to the result stays on the screen.
    engine::Scene* next = CreateWarScene(WarSceneKind::kRound);
    if (!next) return 0;
    Leave(0);
    WarOpening opening = OpeningOf(step);
    return engine::ChangeScene(next, engine::kModeBattle, &opening);
  }
  // Undecided: the armies choose their formations again, or, while no
  // formation scene is registered, fight on in the same ones.
  Leave(0);
  engine::Scene* next = CreateWarScene(WarSceneKind::kFormation);
  if (!next) next = CreateWarScene(WarSceneKind::kFieldBattle);
  if (!next) {
    auto* again = new BattleScene;
    // The constructor picks the common world, so a battle fought in a different one has to pass
    // its own on.
    again->SetWorld(world_);
    next = again;
  }
  WarStep copy = step;
  return engine::ChangeScene(next, engine::kModeBattle, &copy);
}

int BattleScene::OnRButtonUp(int x, int y) {
  (void)x;
  (void)y;
  return 0;
}

int BattleScene::OnKeyDown(int key) {
  if (phase == 2 && key == static_cast<int>(platform::keys::kF5)) {
    replayMovie = 1;
    return 1;
  }
  if ((phase == 3 || phase == 4) &&
      (key == static_cast<int>(platform::keys::kLeft) || key == static_cast<int>(platform::keys::kRight))) {
    // Each press moves 20 units and stops at the limit: from 690 the right key gives 700, and the
    // next press returns 0 without redrawing. The redraw happens at once instead of waiting for
    // the frame gate.
    const int before = view.cameraX;
    const int x = std::clamp(before + (key == static_cast<int>(platform::keys::kLeft) ? -20 : 20), -700, 700);
    if (x == before) return 0;
    view.cameraX = x;
    RedrawAll(engine::BackBuffer());
    engine::Present();
    return 1;
  }
  return 0;
}

}  // namespace battle

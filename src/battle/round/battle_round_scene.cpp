/*
 * Runs the screen between the rounds of a war, where the player picks a unit to send or retreats.
 * Enter prepares both armies, slides the panels in and either declares the war decided or makes a
 * first choice for both sides. Mouse and keys then move selectedCard, and Draw derives frames,
 * unit lines and advisor text from it. A click on an able unit goes through StartRound to the
 * talk, the movie or a rival event; once the war is decided, a click leads to the map, a siege or
 * an assault. Both ways slide out before Leave, because the slide still draws the pictures.
 */
#include "battle/round/battle_round_scene.h"

#include <cstdio>

#include "battle/round/round_media.h"
#include "battle/war_scenes.h"
#include "campaign/front/event_scene.h"
#include "campaign/map/map_scene.h"
#include "engine/display/display.h"
#include "engine/display/pixel_effects.h"
#include "engine/media/media_folders.h"
#include "engine/picture/pictures.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_slots.h"
#include "engine/text/text_helpers.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace battle {

using campaign::TheWorld;

namespace {

constexpr int kFaceW = 75, kFaceH = 94;
// A card is 75 wide, so neighbours stand 5 pixels apart.
constexpr int kCardStep = 80;
constexpr platform::ColorRef kGold = platform::Rgb(224, 201, 133);
constexpr platform::ColorRef kWhite = platform::Rgb(255, 255, 255);
constexpr int64_t kBlueKey = 0xFF0000;  // 0x00BBGGRR
constexpr platform::Rect kRetreatRect{552, 314, 602, 364};
constexpr platform::Rect kPhraseRect{173, 398, 503, 448};

// Card 2, for instance, covers x 313 up to but not including 388. The origin and step match what
// DrawCards uses for the lower row, so what is drawn and what is hit stay together.
platform::Rect PlayerCardRect(int c) { return {153 + kCardStep * c, 270, 228 + kCardStep * c, 364}; }
bool Inside(const platform::Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// A picture that failed to load is skipped, which lets the screen run without its ornaments; the
// target itself must exist.
void Keyed(platform::Surface* dst, int x, int y, const platform::Surface* src, const platform::Rect& cell) {
  if (src) platform::Blit(*dst, x, y, *src, cell, platform::kBlitColorKey);
}

void Whole(platform::Surface* dst, int x, int y, const platform::Surface* src, unsigned flags) {
  if (src) platform::Blit(*dst, x, y, *src, src->Bounds(), flags);
}

engine::SurfacePtr KeyedResource(int number) {
  engine::SurfacePtr s = engine::LoadBitmapSurface(number);
  if (s) engine::SetSurfaceColorKey(s.get(), 0);
  return s;
}

// A strip of faces, card by card, darkened for a unit that cannot be sent.
engine::SurfacePtr FaceStrip(const campaign::World& world, int kingdom, const CardMap& cards, const BattleArmy& army) {
  auto strip = platform::Surface::Create(kFaceW * campaign::kArmyUnits, kFaceH);
  if (!strip) return nullptr;
  platform::Fill(*strip, strip->Bounds(), 0);
  const campaign::Kingdom* k = campaign::FindKingdom(world, kingdom);
  for (int c = 0; c < cards.count; ++c) {
    // A card's place on the screen and the unit's index in the army are different numbers;
    // cards.unit leads from the first to the second.
    const int u = cards.unit[c];
    // A face that cannot be loaded leaves its place black, and the strip is still usable.
    if (engine::SurfacePtr face = engine::LoadFace(k->members[u], kFaceW))
      platform::Blit(*strip, c * kFaceW, 0, *face, {0, 0, kFaceW, kFaceH});
    // The darkening is baked into the strip after the face is copied, so a later change of able
    // would not show until the strip is built again.
    if (!army.units[u].able) engine::DarkenHalf(*strip, {c * kFaceW, 0, (c + 1) * kFaceW, kFaceH});
  }
  return strip;
}

}  // namespace

// The step lives in static storage because the event scene passes its address on to the movie
// after StartRound has returned. There is one such step, and a new rival event overwrites it.
WarStep& RivalEventStep() {
  static WarStep step;
  return step;
}

BattleRoundScene::BattleRoundScene() = default;
BattleRoundScene::~BattleRoundScene() = default;

int BattleRoundScene::HeldResources() const {
  int n = 0;
  for (const auto* s : {&background_, &player_strip_, &opponent_strip_, &frame_, &emblem_, &versus_, &retreat_,
                        &leader_face_})
    n += *s != nullptr;
  for (const auto* f : {&small_font_, &text_font_, &title_font_, &result_font_}) n += *f != nullptr;
  return n;
}

// Gives back what Enter has loaded so far and returns Enter's failure value.
int BattleRoundScene::Fail() {
  Leave(0);
  return 0;
}

int BattleRoundScene::Enter(int, void* param) {
  if (!param) return 0;
  const WarOpening& opening = *static_cast<const WarOpening*>(param);
  campaign::World& world = TheWorld();
  opponentKingdom = opening.opponentKingdom;
  province = opening.province;
  playerKingdom = opening.playerKingdom;
  weather = opening.weather;
  unitsA = opening.unitsA;
  unitsB = opening.unitsB;

  emblem_ = KeyedResource(round_media::kEmblemResource);
  versus_ = KeyedResource(round_media::kVersusResource);
  retreat_ = KeyedResource(round_media::kRetreatResource);

  warDecided = 0;
  player_cards_ = BuildCards(world, playerKingdom);
  // PrepareArmy must run before FaceStrip, which reads the able flags to decide which faces to
  // darken. The same order holds for the opponent below.
  PrepareArmy(world, playerKingdom, player_cards_, false, &unitsA);
  player_strip_ = FaceStrip(world, playerKingdom, player_cards_, unitsA);
  if (!player_strip_) return Fail();
  leadingGeneral = LeadingGeneralOf(world, playerKingdom);
  leader_face_ = engine::LoadFace(leadingGeneral, kFaceW);
  opponent_cards_ = BuildCards(world, opponentKingdom);
  PrepareArmy(world, opponentKingdom, opponent_cards_, true, &unitsB);
  opponent_strip_ = FaceStrip(world, opponentKingdom, opponent_cards_, unitsB);
  if (!opponent_strip_) return Fail();

  background_ = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + round_media::kBackground);
  frame_ = engine::LoadBitmapSurface(engine::Media().Data2Bitmap + round_media::kFramePicture);
  // The background, the frame picture and both strips are required. The emblem, versus sign,
  // retreat button, leader's face, fonts and music may be missing, and their users test for that.
  if (!background_ || !frame_) return Fail();
  engine::SetSurfaceColorKey(frame_.get(), kBlueKey);
  small_font_ = platform::Font::Create("굴림", -14);
  text_font_ = platform::Font::Create("굴림", -16);
  title_font_ = platform::Font::Create("바탕", -36);
  result_font_ = platform::Font::Create("바탕", -36);
  // Everything that still sounds is closed before the round's music is opened; the other way round
  // would close the new slot as well.
  engine::SoundCloseAll();
  musicSlot = engine::SoundOpen(engine::Media().Data3Sound + round_media::kRoundMusic);
  if (musicSlot >= 0) engine::SoundPlay(musicSlot, 1);

  // Cleared before the slide, so the panels come in without a chosen unit or advisor's line. The
  // slide also needs the pictures loaded above.
  selectedCard = opponentPick = kNoSelection;
  advisorText = nullptr;
  SlideIn();

  // The opponent is tested first, so when neither side has an able unit the player wins. Outcome 1
  // is victory, 3 defeat and 0 retreat; a war decided here still waits for a click.
  if (!AnyUnitAble(unitsB, opponent_cards_)) {
    warOutcome = 1, warDecided = 1;
  } else if (!AnyUnitAble(unitsA, player_cards_)) {
    warOutcome = 3, warDecided = 1;
  } else {
    opponentPick = PickOpponentUnit(world, opponentKingdom, opponent_cards_, unitsB);
    selectedCard = DefaultPlayerUnit(world, playerKingdom, player_cards_, unitsA);
  }
  if (platform::Surface* back = engine::BackBuffer()) Draw(back, 1);
  engine::Present();
  // The retreat button's blink is the only thing that moves.
  RequestFrameEvery(50);
  return 1;
}

int BattleRoundScene::Leave(int) {
  for (auto* s : {&background_, &player_strip_, &opponent_strip_, &frame_, &emblem_, &versus_, &retreat_,
                  &leader_face_})
    s->reset();
  for (auto* f : {&small_font_, &text_font_, &title_font_, &result_font_}) f->reset();
  // StartRound sets the slot to -1 when the music is to play on, so this closes just what the
  // scene still owns. Resetting it afterwards keeps a second Leave from closing a slot that may by
  // then belong to another scene.
  engine::SoundClose(musicSlot);
  musicSlot = -1;
  return 1;
}

void BattleRoundScene::DrawCards(platform::Surface* surface, const platform::Surface* strip, const CardMap& cards,
                                 int y) {
  if (!strip) return;
  // The row is recognised by its y: 30 is the opponent's, which starts at x 50, and another y
  // takes the player's start at 153. Moving the upper row means changing this test too.
  const int x0 = y == 30 ? 50 : 153;
  for (int c = 0; c < cards.count; ++c)
    platform::Blit(*surface, x0 + kCardStep * c, y, *strip, {c * kFaceW, 0, (c + 1) * kFaceW, kFaceH});
}

void BattleRoundScene::DrawUnitLines(platform::DrawContext& dc, int kingdom, int unit, int name_x, int value_x) {
  const campaign::World& world = TheWorld();
  // Soldiers and morale are read from the world's general when drawn, not from the army records
  // copied at Enter.
  const campaign::General* g = UnitGeneral(world, kingdom, unit);
  if (!g) return;
  char number[16];
  engine::TextOutShadow(dc, name_x, 172, g->name, -1);
  engine::TextOutShadow(dc, name_x, 188, "병수", -1);
  std::snprintf(number, sizeof number, "%d", g->soldiers);
  engine::TextOutShadow(dc, value_x, 188, number, -1);
  engine::TextOutShadow(dc, name_x, 204, "사기", -1);
  std::snprintf(number, sizeof number, "%d", g->morale);
  engine::TextOutShadow(dc, value_x, 204, number, -1);
  engine::TextOutShadow(dc, name_x, 220, "병종", -1);
  // Races are named by general records starting at 192, so race 3 reads general 195.
  if (const campaign::General* race = campaign::FindGeneral(world, 192 + g->race))
    engine::TextOutShadow(dc, value_x, 220, race->name, -1);
}

// With full set, the background and the title or result are painted as well. RunSlide passes 0 to
// get the panels alone on a keyed surface. Later pictures cover earlier ones, so the order of the
// calls is the stacking order.
void BattleRoundScene::Draw(platform::Surface* surface, int full) {
  if (!surface) return;
  const campaign::World& world = TheWorld();
  if (full) Whole(surface, 0, 0, background_.get(), platform::kBlitNone);
  DrawCards(surface, opponent_strip_.get(), opponent_cards_, 30);
  const int pick_card = opponent_cards_.CardOf(opponentPick);
  // The frame goes on after the card and starts 3 pixels left of and above it: 47 against 50 and
  // 27 against 30.
  if (pick_card >= 0) Keyed(surface, 47 + kCardStep * pick_card, 27, frame_.get(), {0, 208, 81, 308});
  Keyed(surface, 47, 142, frame_.get(), {0, 96, 248, 207});
  Keyed(surface, 353, 142, frame_.get(), {0, 96, 248, 207});
  Whole(surface, 222, 132, emblem_.get(), platform::kBlitColorKey);
  Whole(surface, 279, 179, versus_.get(), platform::kBlitColorKey);
  DrawCards(surface, player_strip_.get(), player_cards_, 270);
  const int selected_card = selectedCard == kRetreatButton ? -1 : player_cards_.CardOf(selectedCard);
  if (selected_card >= 0) Keyed(surface, 150 + kCardStep * selected_card, 267, frame_.get(), {1, 208, 81, 308});
  // In the dark half of the blink the button is simply not drawn, which works because a full draw
  // has just repainted the background beneath it.
  if (!(selectedCard == kRetreatButton && !blinkOn)) Whole(surface, 552, 314, retreat_.get(), platform::kBlitColorKey);
  Keyed(surface, 41, 357, frame_.get(), {256, 96, 351, 210});
  // Here the face goes over its frame, set 10 pixels in from the frame's corner on both axes.
  if (leader_face_) platform::Blit(*surface, 51, 367, *leader_face_, {0, 0, kFaceW, kFaceH});
  Keyed(surface, 150, 375, frame_.get(), {0, 0, 398, 96});

  platform::DrawContext dc(*surface);
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetFont(small_font_.get());
  dc.SetTextColor(kGold);
  if (small_font_) {
    if (const campaign::Kingdom* k = campaign::FindKingdom(world, opponentKingdom))
      engine::TextOutShadow(dc, 73, 155, k->name, -1);
    if (opponentPick >= 0) DrawUnitLines(dc, opponentKingdom, opponentPick, 73, 128);
    if (const campaign::Kingdom* k = campaign::FindKingdom(world, playerKingdom))
      engine::TextOutShadow(dc, 409, 155, k->name, -1);
    // The retreat button shares selectedCard with the unit numbers, so it must be ruled out before
    // the value is used as a unit.
    if (selectedCard >= 0 && selectedCard != kRetreatButton) DrawUnitLines(dc, playerKingdom, selectedCard, 409, 455);
  }

  const int row = PhraseRowOf(world, leadingGeneral);
  // A decided war takes precedence over the selection. If none of the cases applies, advisorText
  // keeps what it had, which is null right after Enter.
  if (warDecided) {
    advisorText = warOutcome == 3 ? DefeatPhrases[row] : warOutcome == 1 ? VictoryPhrases[row] : RetreatPhrases[row];
  } else if (selectedCard == kRetreatButton) {
    advisorText = RetreatAskPhrases[row];
  } else if (selectedCard >= 0) {
    advisorText = ChooseGeneralPhrases[row];
  }
  if (advisorText && text_font_) {
    dc.SetFont(text_font_.get());
    dc.SetTextColor(kWhite);
    engine::DrawShadowTextLines(dc, advisorText, -1, kPhraseRect, platform::kTextLeft, 0);
  }
  if (!full) return;
  if (warDecided) {
    if (!result_font_) return;
    dc.SetFont(result_font_.get());
    engine::TextOutShadow(dc, 276, 180, warOutcome == 3 ? "패전" : warOutcome == 1 ? "승리" : "퇴각", -1);
  } else if (title_font_) {
    dc.SetFont(title_font_.get());
    engine::TextOutShadow(dc, 264, 170, "ROUND", -1);
    char number[16];
    // The counter holds the rounds already begun, so 0 is shown as round 1. StartRound raises it,
    // and the next visit shows the following number.
    std::snprintf(number, sizeof number, "%d", world.Handover.roundCounter + 1);
    engine::TextOutShadow(dc, 297, 206, number, -1);
  }
}

// Composes the panels once and then copies them to each step's positions, presenting after each
// step. The whole slide runs inside this call, so no input is handled by the scene meanwhile.
// Without a back buffer or a work surface the slide is left out and the caller carries on.
void BattleRoundScene::RunSlide(const PanelXs& from, const PanelXs& to, bool restore_under) {
  platform::Surface* back = engine::BackBuffer();
  if (!back) return;
  auto composed = platform::Surface::Create(640, 480);
  if (!composed) return;
  // Blue both fills the work surface and is its colour key, so pixels that Draw leaves alone stay
  // transparent when a panel is copied.
  const uint32_t blue = platform::PixelFromColor(composed->Format(), platform::Rgb(0, 0, 255));
  platform::Fill(*composed, composed->Bounds(), blue);
  composed->SetColorKey(blue);
  Draw(composed.get(), 0);
  auto panel_at = [&](int i, int x) {
    const SlidePanel& p = kRoundPanels[i];
    // A panel wholly outside the 640 pixels is skipped. One 200 wide is left out at x -200, where
    // its right edge is 0, and drawn from -199 on.
    if (x >= 640 || x + (p.right - p.left) <= 0) return;
    platform::Blit(*back, x, p.top, *composed, {p.left, p.top, p.right, p.bottom}, platform::kBlitColorKey);
  };
  PanelXs at = from;
  if (restore_under) {
    Whole(back, 0, 0, background_.get(), platform::kBlitNone);
    engine::Present();
  }
  for (const PanelXs& step : SlidePositions(from, to)) {
    if (restore_under) {
      // All old places are restored before any panel is drawn anew; in a single loop, restoring
      // one panel could wipe out a neighbour just drawn.
      for (int i = 0; i < kSlidePanels; ++i) {
        const SlidePanel& p = kRoundPanels[i];
        // Source and destination have the same coordinates, so the patch fits the background
        // around it.
        if (background_)
          platform::Blit(*back, at[i], p.top, *background_, {at[i], p.top, at[i] + p.right - p.left, p.bottom});
      }
    } else {
      Whole(back, 0, 0, background_.get(), platform::kBlitNone);
    }
    for (int i = 0; i < kSlidePanels; ++i) panel_at(i, step[i]);
    // The next step must restore where the panels are now, not where they started.
    at = step;
    engine::Present();
  }
}

void BattleRoundScene::SlideIn() { RunSlide(RoundPanelsIn(), RoundPanelsHome(), true); }
void BattleRoundScene::SlideOut() { RunSlide(RoundPanelsHome(), RoundPanelsOut(), false); }

int BattleRoundScene::OnFrame() {
  // The blink turns when more than 150 ms have passed, so at exactly 150 it waits for a later
  // frame.
  if (selectedCard == kRetreatButton && platform::Ticks() - blinkTimer > 150) {
    blinkOn = !blinkOn;
    blinkTimer = platform::Ticks();
  }
  if (platform::Surface* back = engine::BackBuffer()) Draw(back, 1);
  engine::Present();
  return 1;
}

void BattleRoundScene::Select(int unit) {
  // The blink starts lit when the button is newly chosen; choosing it again leaves the rhythm
  // alone.
  if (unit == kRetreatButton && selectedCard != kRetreatButton) {
    blinkTimer = platform::Ticks();
    blinkOn = 1;
  }
  selectedCard = unit;
}

// Pointing is enough to select. Over a unit that cannot fight, or over empty ground, the last
// selection stays.
int BattleRoundScene::OnMouseMove(int x, int y) {
  if (warDecided) return 0;
  const int before = selectedCard;
  const campaign::World& world = TheWorld();
  bool on_card = false;
  for (int c = 0; c < player_cards_.count; ++c) {
    if (!Inside(PlayerCardRect(c), x, y)) continue;
    const int u = player_cards_.unit[c];
    if (UnitCanFight(world, playerKingdom, unitsA, u)) Select(u), on_card = true;
  }
  if (!on_card && Inside(kRetreatRect, x, y)) {
    // Set directly rather than through Select, so each move inside the button restarts the blink
    // and keeps it lit while the mouse is moving.
    selectedCard = kRetreatButton;
    blinkTimer = platform::Ticks();
    blinkOn = 1;
  }
  // The screen is redrawn at once on a change; otherwise the regular frame takes care of it.
  if (selectedCard != before) {
    if (platform::Surface* back = engine::BackBuffer()) Draw(back, 1);
    engine::Present();
  }
  return 1;
}

int BattleRoundScene::OnKeyDown(int key) {
  if (warDecided) return 0;
  int direction;
  if (key == static_cast<int>(platform::keys::kLeft)) direction = -1;
  else if (key == static_cast<int>(platform::keys::kRight)) direction = 1;
  else return 0;
  const int next = StepSelection(TheWorld(), playerKingdom, player_cards_, unitsA, selectedCard, direction);
  // When the step leads nowhere new the key counts as not handled, and the blink is not disturbed.
  if (next == selectedCard) return 0;
  Select(next);
  if (platform::Surface* back = engine::BackBuffer()) Draw(back, 1);
  engine::Present();
  return 1;
}

// Works in two stages. While the war is open a click sends a unit or chooses retreat; once it is
// decided, the next click leaves the screen.
int BattleRoundScene::OnLButtonDown(int x, int y) {
  campaign::World& world = TheWorld();
  if (warDecided) {
    engine::SoundStop(musicSlot);
    SlideOut();
    Leave(0);
    world.Handover.outcome = warOutcome;
    const bool own = province >= 0 && province < campaign::kProvinceCount && world.ProvinceOwners[province] == playerKingdom;
    // Retreating from a province the player does not own goes straight to the map. Retreating from
    // one's own goes through the follow-up decision like a victory or a defeat.
    if (warOutcome == 0 && !own) {
      HandTo(new campaign::MapScene, nullptr);
    } else {
      ChooseBattleFollowUp();
    }
    return 1;
  }
  for (int c = 0; c < player_cards_.count; ++c) {
    if (!Inside(PlayerCardRect(c), x, y)) continue;
    const int u = player_cards_.unit[c];
    // A click selects even a unit that cannot be sent, so its values are shown, but the round
    // starts only for an able one.
    selectedCard = u;
    if (unitsA.units[u].able) StartRound();
    return 1;
  }
  if (Inside(kRetreatRect, x, y)) {
    // Retreat is first shown as a result and not acted on; setting warDecided makes the next click
    // carry it out.
    warDecided = 1;
    warOutcome = 0;
    advisorText = RetreatPhrases[PhraseRowOf(world, leadingGeneral)];
    if (platform::Surface* back = engine::BackBuffer()) Draw(back, 1);
    engine::Present();
  }
  return 1;
}

// Back to the map: a new map scene takes the outcome from the war's record.
void BattleRoundScene::HandTo(engine::Scene* next, void* param) {
  // Without a parameter the next scene is given the war's record in the world, so the outcome must
  // be written there before this call.
  engine::ChangeScene(next, engine::kModeCampaign, param ? param : &TheWorld().Handover);
}

void BattleRoundScene::StartRound() {
  campaign::World& world = TheWorld();
  const campaign::Kingdom* mine = campaign::FindKingdom(world, playerKingdom);
  const campaign::Kingdom* theirs = campaign::FindKingdom(world, opponentKingdom);
  // Both sides need a general before the member lists are read below; if one is missing, nothing
  // has been changed yet.
  if (!UnitGeneral(world, playerKingdom, selectedCard) || !UnitGeneral(world, opponentKingdom, opponentPick)) return;
  const int p = mine->members[selectedCard], o = theirs->members[opponentPick];
  // Without the next scene the war cannot go on: the round stays.
  engine::Scene* talk = CreateWarScene(WarSceneKind::kTalk);
  // Both candidates are created before the world is touched, so giving up here leaves flags and
  // counter alone. From here on each path must delete the scene it does not hand over.
  engine::Scene* movie = CreateWarScene(WarSceneKind::kMovie);
  if (!talk && !movie) return;
  world.MetFlags[o] = world.MetFlags[p] = 1;
  ++world.Handover.roundCounter;

  const int r = FindRivalPair(world, p, o);
  int event_flag = 0;
  if (r >= 0) {
    event_flag = world.RivalPairTable[r].eventFlag;
    // The pair's generals are blanked once they have met; their numbers live on in p and o, and
    // the row in r.
    world.RivalPairTable[r].generalA = world.RivalPairTable[r].generalB = -1;
  }
  int music = musicSlot;
  const int n = DuelMusicOf(r, p, o);
  if (n != campaign::kDuelNoMusic) {
    char name[32];
    // The file number is two less than the music number, so 5 opens file 3. If the file does not
    // open, the round's music stays in use.
    std::snprintf(name, sizeof name, round_media::kDuelMusicFormat, n - 2);
    const int slot = engine::SoundOpen(engine::Media().Data3Sound + name);
    if (slot >= 0) music = slot;
  }
  // The music that goes on belongs to the next scene from here.
  if (music == musicSlot) musicSlot = -1;

  WarStep step = {};
  step.setup = {o, opponentKingdom, province, p, playerKingdom, leadingGeneral, weather};
  step.unitsA = unitsA;
  step.unitsB = unitsB;
  step.rivalPair = r;
  step.musicSlot = music;

  if (event_flag && movie) {
    delete talk;
    SlideOut();
    Leave(0);
    RivalEventStep() = step;
    auto* event = new campaign::EventScene;
    // The script number is negative and one past the row: row 0 gives -1 and row 4 gives -5, so
    // row 0 does not end up as plain 0.
    event->ScriptNumber = -(r + 1);
    event->Successor = movie;
    event->SuccessorMode = engine::kModeBattle;
    event->SuccessorParam = &RivalEventStep();
    event->Music = music;
    event->StopMusic = 0;
    engine::ChangeScene(event, engine::kModeBattle, nullptr);
    return;
  }
  // The movie made above is dropped even when there is no talk, and a new one is made in its
  // place, so a single scene is left to hand over.
  delete movie;
  if (!talk) {
    // Only the movie is there: the talk is left out.
    talk = CreateWarScene(WarSceneKind::kMovie);
  }
  SlideOut();
  Leave(0);
  // Started after Leave has closed the round's piece. Music carried over from the round is
  // normally still playing and is not started again.
  if (music >= 0 && !engine::SoundIsPlaying(music)) engine::SoundPlay(music, 1);
  engine::ChangeScene(talk, engine::kModeBattle, &step);
}

// Called after Leave, so it relies on the armies and numbers that Leave keeps, and not on pictures
// or music.
void BattleRoundScene::ChooseBattleFollowUp() {
  campaign::World& world = TheWorld();
  const FollowUp f = DecideFollowUp(world, warOutcome, opponentKingdom, province, playerKingdom);
  engine::Scene* next = nullptr;
  // The map needs no scene from here, so next stays null and takes the same path as a siege or
  // assault that could not be created.
  if (f.kind != FollowUpKind::kMap)
    next = CreateWarScene(f.kind == FollowUpKind::kSiege ? WarSceneKind::kSiege : WarSceneKind::kAssault);
  if (!next) {
    // Without the siege or the assault the castle holds: the defence's siege
    // held out, the attack's assault failed.
    world.Handover.outcome = f.kind == FollowUpKind::kMap     ? f.outcome
                             : f.kind == FollowUpKind::kSiege ? campaign::kWarBeaten
                                                              : campaign::kWarRepelled;
    HandTo(new campaign::MapScene, nullptr);
    return;
  }
  WarStep step = {};
  // No single generals face each other in a siege or an assault, so both are -1.
  step.setup = {-1, opponentKingdom, province, -1, playerKingdom, leadingGeneral, weather};
  step.unitsA = unitsA;
  step.unitsB = unitsB;
  step.rivalPair = -1;
  // The round's music was closed before this call, so there is no slot to pass on.
  step.musicSlot = -1;
  step.castleFlag = f.castleFlag;
  engine::ChangeScene(next, engine::kModeBattle, &step);
}

}  // namespace battle

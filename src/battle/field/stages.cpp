// The special-move stages before the melee: the player's move, then the
// opponent's, each with its banner, movie, voice and effect.
#include <algorithm>

#include "battle/field/battle_scene.h"
#include "campaign/world/moves.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/movie/movie_player.h"
#include "engine/sound/sound_slots.h"
#include "engine/text/text_helpers.h"
#include "platform/system.h"

namespace battle {
namespace {

// Shared by all scenes. While it is null, EffectFrame gets no effect and ends the stage at once.
SpecialMoveFactory effect_factory = nullptr;

bool IsStageMove(int m) { return m >= 0 && m <= 129; }

}  // namespace

void BattleScene::InstallEffectFactory(SpecialMoveFactory factory) { effect_factory = factory; }

// Enters the stage moveStage names: 0 the player's, 1 the opponent's. A side without a stage move
// is skipped, and with none left the melee starts. EffectFrame calls it again after each stage.
void BattleScene::StartStage() {
  tintedInUse = 0;
  effect = nullptr;
  phase = 0;
  int m = -1;
  if (moveStage == 0) {
    m = moveA;
    if (!IsStageMove(m)) {
      moveStage = 1;
      m = -1;
    } else {
      // Holds a kingdom, not a side number: a move on one's own army affects the mover's kingdom,
      // any other move the enemy's.
      affectedSide = campaign::MoveActsOnOwnArmy(m) ? playerKingdom : opponentKingdom;
    }
  }
  // Not an else: the block above may just have advanced moveStage to 1.
  if (moveStage == 1) {
    if (!IsStageMove(moveB)) {
      moveStage = 2;
    } else {
      m = moveB;
      affectedSide = campaign::MoveActsOnOwnArmy(m) ? opponentKingdom : playerKingdom;
    }
  }
  currentMove = m;
  if (moveStage > 1 || m < 0) {
    MeleeStart();
    return;
  }
  const int left = view.viewRect[0], right = view.viewRect[2];
  // Turns the view to the affected army, the opponent's on the left. A view 640 wide gives -510
  // for him and 520 for the player.
  view.cameraX = affectedSide == opponentKingdom ? (left - right) / 2 - 190 : (right - left) / 2 + 200;
  StepBoth();
  RedrawAll(engine::BackBuffer());
  engine::Present();
  moviePending = 1;
  stageTimer = platform::Ticks();
}

void BattleScene::IntroFrame() {
  StepBoth();
  platform::Surface* back = engine::BackBuffer();
  RedrawAll(back);
  DrawStageBanner(back);
  engine::Present();
  // The banner stands for half a second before the movie opens. Later calls wait for the movie to
  // end, then move on to the voice.
  if (moviePending) {
    if (platform::Ticks() - stageTimer > 499) {
      RedrawAll(back);
      PlayStageMovie();
    }
    return;
  }
  if (!engine::IsMoviePlaying()) {
    if (engine::IsMovieStarted()) engine::StopMovie();
    engine::CloseMovie();
    phase = 1;
    PlayStageVoice();
    StepBoth();
  }
}

void BattleScene::PlayStageMovie() {
  // Both flags drop before the early returns, so a stage without a movie still moves on and a
  // replay happens only once.
  moviePending = 0;
  replayMovie = 0;
  const int general = moveStage == 0 ? playerGeneral : opponentGeneral;
  if (general == campaign::kMovieNeverGeneral) return;
  const int k = campaign::GetMoveParams(currentMove).movie;
  if (k < 0 || k > 36) return;
  engine::OpenMovie(engine::PathPrintf("%sWAZA%02d", engine::Media().Data2Movie.c_str(), k));
  if (!engine::CanPlayMovie()) return;
  const int vw = view.viewRect[2] - view.viewRect[0], vh = view.viewRect[3] - view.viewRect[1];
  int w = 0, h = 0;
  engine::GetMovieSize(&w, &h);
  // Doubled, then capped in each direction separately, so the proportions can change: in a view of
  // 640 by 400, a 320 by 240 movie fills 640 by 400.
  w = std::min(2 * w, vw);
  h = std::min(2 * h, vh);
  const int x = view.viewRect[0] + (vw - w) / 2, y = view.viewRect[1] + (vh - h) / 2;
  const platform::Rect r{x, y, x + w, y + h};
  engine::PlayMovie(&r);
}

int BattleScene::OpenStageVoice(int general, int move) {
  // A general outside the table gets column 9, which has no voice and so leads to 999. Without a
  // voice, moves whose movie number is 50 or more play a piece of music instead, and the others
  // return -1 for silence.
  const int c = general >= 0 && general < campaign::kGeneralCount ? campaign::GeneralVoiceTable[general] : 9;
  const campaign::MoveParams& params = campaign::GetMoveParams(move);
  const int v = c >= 0 && c < 5 ? params.voices[c] : 999;
  if (v >= 0 && v < 130) return engine::SoundOpen(engine::PathPrintf("%svoice\\%d.wav", engine::Media().Data2Sound.c_str(), v));
  if (params.movie < 50) return -1;
  return engine::SoundOpen(engine::PathPrintf("%sMusic\\XAV04.wav", engine::Media().Data3Sound.c_str()));
}

void BattleScene::PlayStageVoice() {
  voiceSlot = moveStage >= 1 ? OpenStageVoice(opponentGeneral, moveB) : OpenStageVoice(playerGeneral, moveA);
  stageTimer = platform::Ticks();
  if (voiceSlot < 0 || (engine::SoundSwitches & engine::kSoundMusicOff)) {
    // A zero start time makes VoiceFrame's wait look long over, so a silent stage goes on without
    // the pause.
    stageTimer = 0;
    return;
  }
  engine::SoundPlay(voiceSlot, 0);
}

void BattleScene::VoiceFrame() {
  StepBoth();
  platform::Surface* back = engine::BackBuffer();
  RedrawAll(back);
  DrawStageBanner(back);
  engine::Present();
  // Waits a fixed 2.5 seconds, not for the voice to finish; EffectFrame holds the stage open for a
  // voice still playing.
  if (platform::Ticks() - stageTimer > 2499) {
    phase = 2;
    startEffect = 1;
  }
}

void BattleScene::DrawStageBanner(platform::Surface* surface) {
  if (!surface || !panelFont) return;
  platform::DrawContext dc(*surface);
  dc.SetFont(panelFont.get());
  dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
  dc.SetTextColor(platform::Rgb(255, 255, 255));
  const unsigned centred = platform::kTextCenter | platform::kTextVCenter | platform::kTextSingleLine;
  // Names the army the move acts on, which is not always the one that made it.
  engine::DrawShadowText(dc, affectedSide == playerKingdom ? "아   군" : "적   군", -1, {0, 430, 640, 450}, centred);
  const char* name = campaign::GetMoveParams(currentMove).name;
  engine::DrawShadowText(dc, name ? name : "", -1, {0, 450, 640, 470}, centred);
}

void BattleScene::EffectFrame() {
  if (startEffect) {
    startEffect = 0;
    effect = effect_factory ? effect_factory(currentMove, this) : nullptr;
    stage_done_ = effect == nullptr;
  }
  const bool armyA = affectedSide == playerKingdom;
  // Only the affected army moves during a stage.
  StepSoldiers(armyA ? 0 : 1);
  platform::Surface* back = engine::BackBuffer();
  DrawBattlefield(back);
  DrawStageBanner(back);
  if (!stage_done_) {
    // Rows are drawn in rising order with the effect's part between them, so later rows cover the
    // effect of earlier ones.
    for (int r = 0; r < kDepthRows; ++r) {
      if (rowCountA[r] <= 0 && rowCountB[r] <= 0) continue;
      const int count = armyA ? rowCountA[r] : rowCountB[r];
      // Row 0 is drawn with size index 0 and factor 0.5, row 29 with index 4 (29 / 5 capped) and
      // factor 1.0.
      if (count > 0)
        DrawSoldierRow(back, armyA ? soldiersA[r] : soldiersB[r], std::min(r / 5, 4), (r / 29.0 + 1) * 0.5, r,
                       armyA ? 0 : 1);
      if (effect) {
        effect->DrawRow(back, r);
        effect->ApplyRow(r, this);
      }
    }
    if (effect && !effect->Tick()) {
      FreeEffect();
      stage_done_ = true;
    }
  } else {
    DrawAllRows(back);
  }
  DrawWeather(back);
  // Before the panel, so that the generals' records already hold this frame's losses.
  CountSoldiers();
  DrawStatusPanel(back);
  if (!stage_done_) {
    engine::Present();
    return;
  }
  if (voiceSlot >= 0 && engine::SoundIsPlaying(voiceSlot)) {
    engine::Present();
    return;
  }
  engine::SoundClose(voiceSlot);
  voiceSlot = -1;
  // Men still in an animation are dropped here, so the next stage or the melee starts with live
  // ones only.
  RecountRows();
  if (replayMovie) {
    stageTimer = platform::Ticks();
    PlayStageMovie();
    return;
  }
  // Only the player's stage can turn the weather against the opponent's
  // move still to come; after his own stage his move is spent.
  const bool players_stage = moveStage == 0;
  ++moveStage;
  if (players_stage && IsStageMove(moveB) && moveB >= 1 && moveB < campaign::kMoveCount && weather >= 0 &&
      weather < campaign::kClimateCount && campaign::GetMoveParams(moveB).climates[weather] == 0) {
    // The player's move changed the weather: the opponent keeps his move.
    for (BattleUnit& u : unitsB.units) {
      // His move cannot work in the new weather, so its slot is marked unused again on his first
      // unit. Setting moveB to -1 below makes StartStage skip his stage.
      if (u.general != opponentGeneral) continue;
      if (const campaign::General* g = campaign::FindGeneral(world(), opponentGeneral))
        for (int k = 0; k < 3; ++k)
          if (g->moves[k] == moveB) u.moveUsed[k] = 0;
      break;
    }
    moveB = -1;
  }
  StartStage();
}

}  // namespace battle

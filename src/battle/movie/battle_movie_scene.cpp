/*
 * Plays the terrain's battle movie up to a stop time, holds the battlefield picture for a second
 * and then passes the war on. Enter copies the set-up and the armies out of the step it is given,
 * starts the movie and paints the battlefield into the back buffer. OnFrame first waits for the
 * movie to end and then for the pause, and HandOver builds a fresh step from the members for the
 * next scene. A click or Return cuts the movie short but not the pause.
 */
#include "battle/movie/battle_movie_scene.h"

#include <cstdio>

#include "battle/round/round_media.h"
#include "battle/war_scenes.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/movie/movie_player.h"
#include "engine/picture/pictures.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_registry.h"
#include "engine/sound/sound_slots.h"
#include "platform/keys.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace battle {
namespace {

constexpr platform::Rect kViewRect{18, 80, 625, 426};
constexpr int kCameraX = 209;
constexpr uint32_t kPauseMs = 1000;

}  // namespace

int MovieTerrain(int terrain) { return terrain >= 0 && terrain <= 5 ? terrain : 0; }

double PlayedUntil(int terrain, double duration) {
  // The terrain is clamped before it indexes the table. A fraction of 3/4, for instance, would
  // stop a movie of 20 seconds at 15.
  const round_media::Fraction f = round_media::kPlayedFractions[MovieTerrain(terrain)];
  return duration * f.num / f.den;
}

int BattleMovieScene::Enter(int, void* param) {
  if (!param) return 0;
  const WarStep& step = *static_cast<const WarStep*>(param);
  setup = step.setup;
  unitsA = step.unitsA;
  unitsB = step.unitsB;
  const campaign::Province* p = campaign::FindProvince(campaign::TheWorld(), setup.province);
  // A province that is not found is shown as terrain 0, and the same number then picks the movie,
  // the fraction and the picture.
  const int terrain = MovieTerrain(p ? p->terrain : 0);
  view.battlefieldIndex = terrain;

  platform::Surface* back = engine::BackBuffer();
  if (back) platform::Fill(*back, back->Bounds(), 0);
  engine::Present();
  engine::OpenMovie(engine::Media().Data1Movie + round_media::kBattleMovies[terrain]);
  if (engine::CanPlayMovie()) {
    engine::GetMovieDuration(&duration);
    stopTime = PlayedUntil(terrain, duration);
    engine::SetMovieStopTime(stopTime);
    engine::PlayMovie(&kViewRect);
  }
  // The battlefield pictures come with the field battle: without one the
  // war goes on over a black field rather than closing the game.
  const std::string path = engine::MakeBattlefieldPath(terrain, setup.weather);
  if (engine::MediaFileExists(path)) {
    battlefield_ = engine::LoadBitmapSurface(path);
  } else {
    std::fprintf(stderr, "no battlefield picture %s\n", path.c_str());
  }
  view.pictureNumber = terrain;
  view.viewRect[0] = kViewRect.left, view.viewRect[1] = kViewRect.top;
  view.viewRect[2] = kViewRect.right, view.viewRect[3] = kViewRect.bottom;
  view.cameraX = kCameraX;
  view.offsetY = 0;
  // The source is as large as the view: 625 - 18 = 607 wide and 426 - 80 = 346 high, starting at
  // the camera's x. A change to kViewRect must be made here too.
  if (back && battlefield_)
    platform::Blit(*back, kViewRect.left, kViewRect.top, *battlefield_, {kCameraX, 0, kCameraX + 607, 346});
  engine::Present();
  return 1;
}

int BattleMovieScene::OnFrame() {
  if (!movie_done_) {
    if (!engine::WaitMovie() || engine::IsMoviePlaying()) return 1;
    engine::Present();
    engine::SetMovieVisible(0);
    engine::CloseMovie();
    movie_done_ = true;
    // The pause shows nothing new; the scene sleeps through it.
    pause_until_ = platform::Ticks() + kPauseMs;
    // 0 means that the movie is still running, so a sum that wraps to exactly 0 is moved on by one
    // tick.
    if (pause_until_ == 0) pause_until_ = 1;
    RequestFrameAt(pause_until_);
    return 1;
  }
  // The signed difference stays right when the tick count wraps: with the end at 0x100 and the
  // clock at 0xFFFFFF00 it is -512, so the pause goes on.
  if (static_cast<int32_t>(platform::Ticks() - pause_until_) < 0) {
    RequestFrameAt(pause_until_);
    return 1;
  }
  HandOver();
  return 1;
}

void BattleMovieScene::HandOver() {
  // Leave closes all sounds, which is why the step below carries no music slot; it keeps the
  // set-up, view and armies that are copied next.
  Leave(0);
  WarStep step = {};
  step.setup = setup;
  step.view = view;
  step.unitsA = unitsA;
  step.unitsB = unitsB;
  step.rivalPair = -1;
  step.musicSlot = -1;
  engine::Scene* next = CreateWarScene(WarSceneKind::kFormation);
  if (!next) next = CreateWarScene(WarSceneKind::kFieldBattle);
  if (next) {
    engine::ChangeScene(next, engine::kModeBattle, &step);
    return;
  }
  // Neither the formation nor the field battle: no battle is fought and the
  // round screen comes back with the armies as they were.
  WarOpening opening = OpeningOf(step);
  engine::ChangeScene(engine::CreateScene(engine::SceneKind::kBattleRound), engine::kModeBattle, &opening);
}

int BattleMovieScene::OnLButtonDown(int, int) {
  // Jumping to the stop time lets OnFrame find the movie ended and take its usual path, so a skip
  // needs no closing code of its own.
  if (engine::IsMoviePlaying()) engine::SetMoviePosition(stopTime);
  return 1;
}

int BattleMovieScene::OnKeyDown(int key) {
  if (key == static_cast<int>(platform::keys::kReturn)) return OnLButtonDown(0, 0);
  return 0;
}

int BattleMovieScene::Leave(int) {
  battlefield_.reset();
  if (engine::IsMovieStarted()) engine::StopMovie();
  engine::CloseMovie();
  engine::SoundCloseAll();
  return 1;
}

}  // namespace battle

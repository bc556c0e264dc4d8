/*
 * Plays one movie chosen by Won, then starts the game over from the opening. Enter starts the
 * movie, OnFrame waits for its end, and a click merely stops it, so the change of scene is left to
 * OnFrame. Won has to be set before Enter reads it.
 */
#include "campaign/front/ending_movie_scene.h"

#include "campaign/front/front_media.h"
#include "campaign/front/opening_movie_scene.h"
#include "engine/display/display.h"
#include "engine/movie/movie_player.h"
#include "engine/scene/scene_manager.h"
#include "engine/sound/sound_slots.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace campaign {

EndingMovieScene::EndingMovieScene() : start_time_(platform::Ticks()) {}

int EndingMovieScene::Enter(int, void*) {
  if (platform::Surface* back = engine::BackBuffer()) {
    platform::Fill(*back, {0, 0, 640, 480}, 0);
    engine::Present();
  }
  // The time is taken again here, so clicks made between construction and entry do not cut the
  // movie.
  start_time_ = platform::Ticks();
  // The ending always plays, and the option stays off afterwards.
  engine::SoundSwitches &= ~engine::kSoundMoviesOff;
  if (!PlayCentredMovie(Won ? front_media::kEndMovie : front_media::kGameOverMovie, false)) {
    // Without the movie the game still starts over, rather than leaving no
    // scene at all.
    engine::CloseMovie();
    ToOpening();
    return 1;
  }
  return 1;
}

int EndingMovieScene::OnFrame() {
  if (!engine::WaitMovie() || engine::IsMoviePlaying()) return 1;
  // The movie is closed before the opening scene is created.
  Leave(0);
  ToOpening();
  return 1;
}

int EndingMovieScene::OnLButtonDown(int, int) {
  const uint32_t click = engine::SceneManager::Instance().RoutedMessageTime();
  if (EndingClickCuts(click, start_time_) && engine::IsMovieStarted()) engine::StopMovie();
  return 1;
}

int EndingMovieScene::Leave(int) {
  if (engine::IsMovieStarted()) engine::StopMovie();
  engine::CloseMovie();
  return 1;
}

void EndingMovieScene::ToOpening() { engine::ChangeScene(new OpeningMovieScene, engine::kModeOpening, nullptr); }

}  // namespace campaign

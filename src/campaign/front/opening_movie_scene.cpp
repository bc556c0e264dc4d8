/*
 * Plays two films in turn and then opens the title. Enter resets the world and starts the first
 * film; OnFrame watches for its end, clears the screen and moves on, using movie_index_ to tell
 * which film is over. A click merely stops the film, leaving the advance to OnFrame.
 */
#include "campaign/front/opening_movie_scene.h"

#include <strings.h>

#include <string>

#include "campaign/front/front_media.h"
#include "campaign/front/title_scene.h"
#include "campaign/world/world.h"
#include "engine/display/display.h"
#include "engine/media/media_folders.h"
#include "engine/media/registry.h"
#include "engine/movie/movie_player.h"
#include "engine/scene/scene_manager.h"
#include "platform/surface.h"

namespace campaign {

namespace {
constexpr int kScreenWidth = 640, kScreenHeight = 480;
}

platform::Rect CentredMovieRect(int width, int height, int client_width, int client_height) {
  // A 320 x 240 film becomes 640 x 480 and fills the screen from (0, 0), while one of 400 x 300
  // keeps its size and stands at (120, 90).
  if (width < 400) width *= 2, height *= 2;
  const int left = (client_width - width) / 2, top = (client_height - height) / 2;
  return {left, top, left + width, top + height};
}

const char* SecondOpeningMovie() {
  char value[30];
  // The comparison ignores case, and an absent setting selects the smaller film's entry.
  const bool big = engine::RegReadValue("OpenType", value, sizeof value) && strcasecmp(value, "Big") == 0;
  return big ? front_media::kOpeningMovies[2] : front_media::kOpeningMovies[1];
}

bool PlayCentredMovie(const char* name, bool doubled_when_narrow) {
  engine::OpenMovie(engine::Media().Data3Movie + name);
  if (!engine::CanPlayMovie()) return false;
  int w = 0, h = 0;
  engine::GetMovieSize(&w, &h);
  platform::Rect r = CentredMovieRect(w, h, kScreenWidth, kScreenHeight);
  // Replaces the rectangle with one of the film's own size.
  if (!doubled_when_narrow) {
    const int left = (kScreenWidth - w) / 2, top = (kScreenHeight - h) / 2;
    r = {left, top, left + w, top + h};
  }
  engine::PlayMovie(&r);
  return true;
}

int OpeningMovieScene::Enter(int, void*) {
  InitNewGameState(TheWorld());
  movie_index_ = 0;
  PlayCentredMovie(front_media::kOpeningMovies[0], true);
  return 1;
}

int OpeningMovieScene::OnFrame() {
  if (!engine::WaitMovie() || engine::IsMoviePlaying()) return 1;
  if (engine::IsMovieStarted()) engine::StopMovie();
  engine::CloseMovie();
  if (platform::Surface* back = engine::BackBuffer()) {
    platform::Fill(*back, {0, 0, kScreenWidth, kScreenHeight}, 0);
    engine::Present();
  }
  ++movie_index_;
  // The index is 1 after the first film and 2 after the second. A second film that cannot be
  // played leads straight to the title.
  if (movie_index_ <= 1 && PlayCentredMovie(SecondOpeningMovie(), true)) return 1;
  Leave(0);
  engine::ChangeScene(new TitleScene, engine::kModeTitle, nullptr);
  return 1;
}

int OpeningMovieScene::OnLButtonDown(int, int) {
  if (engine::IsMovieStarted()) engine::StopMovie();
  return 1;
}

int OpeningMovieScene::Leave(int) {
  if (engine::IsMovieStarted()) engine::StopMovie();
  engine::CloseMovie();
  return 1;
}

}  // namespace campaign

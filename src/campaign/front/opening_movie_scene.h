#pragma once

#include "engine/scene/scene.h"
#include "platform/geometry.h"

namespace campaign {

// Where a movie of that size plays in a client area: doubled when narrower
// than 400 pixels, centred.
platform::Rect CentredMovieRect(int width, int height, int client_width, int client_height);

// The opening movie that follows "start.avi": "op620.avi" for an
// installation whose "OpenType" is "Big" (any case), else "op308.avi".
const char* SecondOpeningMovie();

// The first scene of every run and of every game after an ending: resets
// the world, plays the two opening movies (a click skips one) and leads to
// the title.
class OpeningMovieScene : public engine::Scene {
 public:
  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnFrame() override;
  int OnLButtonDown(int x, int y) override;

  int MovieIndex() const { return movie_index_; }

 private:
  int movie_index_ = 0;
};

// Opens and plays a movie of the Data3 movie folder centred on the screen;
// false when it cannot play.
bool PlayCentredMovie(const char* name, bool doubled_when_narrow);

}  // namespace campaign

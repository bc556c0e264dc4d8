#pragma once

#include <cstdint>

#include "engine/scene/scene.h"

namespace campaign {

// A click cuts the ending only when it came after the scene started: one
// queued before (the click that ended the last page) does not.
inline bool EndingClickCuts(uint32_t click_time, uint32_t start_time) {
  return static_cast<int32_t>(click_time - start_time) > 0;
}

// The ending ("end.avi" when won, else "gameover.avi"); then the game
// starts over from the opening.
class EndingMovieScene : public engine::Scene {
 public:
  EndingMovieScene();

  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnFrame() override;
  int OnLButtonDown(int x, int y) override;

  int Won = 0;
  uint32_t StartTime() const { return start_time_; }

 private:
  void ToOpening();
  uint32_t start_time_ = 0;
};

}  // namespace campaign

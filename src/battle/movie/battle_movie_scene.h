#pragma once

#include "battle/records.h"
#include "engine/picture/bitmap_surface.h"
#include "engine/scene/scene.h"

namespace battle {

// The terrain's battle movie (0 for a terrain outside 0..5) and the part of
// it that is played, in seconds of a movie of `duration` seconds.
int MovieTerrain(int terrain);
double PlayedUntil(int terrain, double duration);

// Armies clashing in the battlefield's rectangle between the talk and the
// formation choice; it fixes the battlefield view. Entered with a WarStep
// (mode 4); its Leave closes every sound, the music handed down included.
// Its successor is the formation scene, or the field battle while that is
// not there; without either the round screen comes back.
class BattleMovieScene : public engine::Scene {
 public:
  BattleMovieScene() = default;

  int Enter(int mode, void* param) override;
  int Leave(int flag) override;
  int OnFrame() override;
  int OnLButtonDown(int x, int y) override;
  int OnKeyDown(int key) override;

  BattleSetup setup = {};
  BattleArmy unitsA = {}, unitsB = {};
  BattleView view = {};
  double stopTime = 0;
  double duration = 0;
  bool HasBattlefield() const { return battlefield_ != nullptr; }
  // Ticks when the pause after the movie ends, 0 while the movie runs.
  uint32_t PauseUntil() const { return pause_until_; }

 private:
  void HandOver();

  engine::SurfacePtr battlefield_;
  uint32_t pause_until_ = 0;
  bool movie_done_ = false;
};

}  // namespace battle

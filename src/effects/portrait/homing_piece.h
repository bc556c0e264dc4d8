#pragma once

// Small animated sprites of the portrait families, in screen coordinates.
// A HomingPiece flies 9 pixels a step straight at the centre of its target
// and ends its flight on any point inside it; a looping piece starts again
// from a random point of its spawn rectangle. A ScatterPiece flies 3 pixels
// a step away from its centre until it leaves the field. Their art is a
// strip of cells side by side, borrowed from the effect.

#include <cstdint>

#include "platform/geometry.h"

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects {

class HomingPiece {
 public:
  explicit HomingPiece(int frameCount) : frameCount(frameCount) {}
  virtual ~HomingPiece() = default;

  // art may be null (its strip could not be read): the piece flies unseen.
  virtual int Start(const platform::Rect& target, const platform::Rect& spawn, int x, int y, int loop,
                    platform::Surface* art, battle::BattleScene* battle);
  // 0 when not running.
  virtual int Tick();
  // 0 when the flight has ended, else 1 after one step.
  virtual int Move();
  virtual void SetLoop(int flag) { loop = flag; }
  virtual int GetLoop() const { return loop; }
  virtual void SetFramePeriod(int ms) { framePeriod = ms; }
  int Draw(platform::Surface* surface);

  int frame = 0;
  int state = 0;  // 0 not started, 1 running, 2 finished
  int frameCount;
  int x = 0, y = 0;
  platform::Rect target;
  platform::Rect spawn;
  int cellWidth = 0, cellHeight = 0;
  uint32_t lastTick = 0;
  int framePeriod = 30;
  battle::BattleScene* battle = nullptr;
  platform::Surface* art = nullptr;
  int loop = 0;
  int startX = 0, startY = 0;
  int centreX = 0, centreY = 0;

 protected:
  // One step when more than period ms have passed: 1 while running; sets
  // *respawned when a looping piece started a new flight.
  int StepAfter(uint32_t period, bool* respawned);
};

class ScatterPiece : public HomingPiece {
 public:
  explicit ScatterPiece(int frameCount) : HomingPiece(frameCount) {}

  int StartScatter(const platform::Rect& target, const platform::Rect& spawn, int x, int y, int loop,
                   platform::Surface* plainArt, platform::Surface* mirroredArt, battle::BattleScene* battle);
  int Tick() override;
  int Move() override;

  platform::Surface* plainArt = nullptr;
  platform::Surface* mirroredArt = nullptr;

 private:
  // The art that faces away from the centre.
  void Face();
};

}  // namespace effects

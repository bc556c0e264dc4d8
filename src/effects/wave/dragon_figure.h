#pragma once

// The dragon of the dragon wave: it descends onto the field, shows two
// landing poses, waits while the fire runs, then flies off and is gone.

#include <cstdint>

#include "effects/pieces/effect_art.h"

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects {

class DragonFigure {
 public:
  enum State : int { kNew, kDescending, kLanded, kLandedTurned, kWaiting, kLeaving, kGone };

  // Always 1. y the top it starts from, landY where its top comes to rest.
  int Start(int mirror, platform::Surface* art, battle::BattleScene* battle, int x, int y, int landY);
  // 0 once gone.
  int Step();
  void Draw(platform::Surface* surface);

  int x = 0;  // world x
  int y = 0;  // screen y of the top
  int landY = 0;
  platform::Surface* art = nullptr;
  int cellWidth = 0, cellHeight = 0;
  uint32_t lastTick = 0;
  int state = kNew;
  int speedX = 0, speedY = 0;
  int mirror = 0;
  battle::BattleScene* battle = nullptr;
  EffectSound sound04;  // closed once when it is gone, or with the figure
};

}  // namespace effects

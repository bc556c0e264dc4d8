#pragma once

// One spark of the muster's gathering: 16 cells side by side played once,
// one every more than 35 ms, at a screen position.

#include <cstdint>

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects {

struct MusterSpark {
  int Start(int x, int y, platform::Surface* art, battle::BattleScene* battle);
  // 0 when not running or just finished.
  int Tick();
  int Draw(platform::Surface* surface);
  int IsFinished() const { return state > 1 ? 1 : 0; }

  int x = 0, y = 0;
  int state = 0;  // 0 new, 1 running, 2 finished
  int frame = 0;
  int cellHeight = 0, cellWidth = 0;
  uint32_t lastTick = 0;
  platform::Surface* art = nullptr;
  battle::BattleScene* battle = nullptr;
};

}  // namespace effects

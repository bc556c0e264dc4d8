#pragma once

// A column of smoke that rises part by part from a screen position, then
// plays its cells through five loops, the parts fading out in the last.

#include <cstdint>

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects {

struct SmokePuff {
  // 0 without art or battle.
  int Start(int x, int baseY, int riseSteps, platform::Surface* art, battle::BattleScene* battle);
  // 0 once finished.
  int Step();
  int Draw(platform::Surface* surface);
  bool IsFinished() const { return state > 1; }

  int x = 0;  // screen x of the column's left edge
  int riseSteps = 0;
  int rise = 0;  // parts grown so far
  int frame = 0;
  int loops = 0;
  int state = 0;  // 0 not started, 1 running, 2 finished
  uint32_t lastTick = 0;
  platform::Surface* art = nullptr;  // a strip of 8 cells, borrowed
  int cellWidth = 0;
  int cellHeight = 0;
  battle::BattleScene* battle = nullptr;
  int baseY = 0;  // screen y of the lowest part's top
};

}  // namespace effects

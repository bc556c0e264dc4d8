#pragma once

// A column of glitter rising from a point of a magic circle: up to five
// parts stacked 64 px apart, each a cell of a strip of 4.

#include <cstdint>

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects {

struct Sparkle {
  // 0 without art or battle.
  int Start(int x, int y, int row, platform::Surface* art, battle::BattleScene* battle);
  int Tick();
  int Draw(platform::Surface* surface);

  int x = 0;  // world x
  int y = 0;  // screen y of the lowest part's centre
  int row = 0;
  int state = 0;  // 1 running
  int frame = 0;  // 0..3
  int parts = 0;  // 0..5
  uint32_t lastTick = 0;
  int cellWidth = 0;
  int height = 0;
  platform::Surface* art = nullptr;  // not owned
  battle::BattleScene* battle = nullptr;
};

}  // namespace effects

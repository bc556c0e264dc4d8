#pragma once

// One line of a burst effect: a flame 64 px further along its depth row
// every step, each flame playing its eight cells, the line fading after four
// loops. It flings soldiers of the four rows in front that stand under its
// newest flames.

#include <cstdint>

#include "effects/pieces/effect_art.h"

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects {

// The row after which a line on row with flames height px tall is drawn:
// the deepest row manned by either army whose ground line lies above the
// flames' lower edge, else the first manned row below it, else 29.
int ChooseDrawRow(const battle::BattleScene& battle, int row, int height);

struct BurstLine {
  enum : int { kIdle = 0, kBurning = 1, kDone = 2 };

  // 0 without art. The picture stays the effect's.
  int Start(int mirror, int firstCount, int startX, int row, platform::Surface* art, battle::BattleScene* battle);
  int Tick();
  int Draw(platform::Surface* surface);
  int Strike();
  bool IsRunning() const { return state == kBurning; }

  int state = kIdle;
  int count = 0;  // position of the newest flame
  int frame = 0;
  int firstCount = 0;
  int loops = 0;
  int row = 0;
  int drawRow = 0;  // the row after which the line is drawn
  int startX = 0;
  int mirror = 0;  // 1: positions run towards positive x
  platform::Surface* art = nullptr;
  int cellWidth = 0;
  int height = 0;
  uint32_t lastTick = 0;
  EffectSound sound;
  battle::BattleScene* battle = nullptr;

 private:
  int FlameAt(platform::Surface& surface, int world_x, int top, int cell) const;
};

}  // namespace effects

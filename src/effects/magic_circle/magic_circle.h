#pragma once

// One glowing ring turning on the ground of a depth row, with sparkles
// rising from its eight points; the ring fades after 16 turns and the
// sparkles go on a while.

#include <array>
#include <cstdint>
#include <memory>

#include "effects/magic_circle/sparkle.h"

namespace effects {

struct MagicCircle {
  static constexpr int kPoints = 8;

  // 0 when a picture or the battle is missing. most: the most sparkles the
  // density may reach.
  int Start(int most, int row, int x, platform::Surface* ringArt, platform::Surface* sparkleArt,
            battle::BattleScene* battle);
  // 0 once done.
  int Tick();
  int Draw(platform::Surface* surface);

  int x = 0;  // world x of the centre
  int y = 0;  // the row's ground line
  int row = 0;
  int state = 0;  // 0 not started, 1 turning, 2 fading, 3 done
  int step = 0;   // ring cell counter 0..16
  uint32_t lastTick = 0;
  int ringCellWidth = 0;
  int ringHeight = 0;
  int mirror = 0;
  platform::Surface* ringArt = nullptr;     // not owned
  platform::Surface* sparkleArt = nullptr;  // not owned
  battle::BattleScene* battle = nullptr;
  std::array<std::unique_ptr<Sparkle>, kPoints> sparkles;
  int sparkleCount = 0;
};

}  // namespace effects

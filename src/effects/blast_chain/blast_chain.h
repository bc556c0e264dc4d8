#pragma once

// Eight explosions set off 130 px apart along a depth row, one more every
// step of more than 65 ms; each is a flame column over a ground flash and a
// two-sided burst. The three newest fling back the soldiers around them.

#include <cstdint>

#include "effects/pieces/effect_art.h"

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects {

class BlastChain {
 public:
  // 0 when a picture or the battle is missing.
  int Start(int mirror, int firstCount, int startX, int row, platform::Surface* columnArt,
            platform::Surface* flashArt, platform::Surface* burstArt, platform::Surface* mirroredBurstArt,
            battle::BattleScene* battle);
  // 0 once done.
  int Tick();
  int Draw(platform::Surface* surface);
  int Strike();

  static constexpr int kSpacing = 130;
  static constexpr int kLastCount = 8;
  static constexpr int kLastAfter = 16;  // past it the chain is done
  static constexpr int kSounds = 10;

  int state = 0;  // 0 not started, 1 running, 2 done
  int count = 0;  // newest explosion
  int after = 0;  // steps since the eighth
  int firstCount = 0;
  int row = 0;
  int startX = 0;
  int mirror = 0;
  platform::Surface* columnArt = nullptr;  // the effect's, all four
  platform::Surface* flashArt = nullptr;
  platform::Surface* burstArt = nullptr;
  platform::Surface* mirroredBurstArt = nullptr;
  int columnCellWidth = 0, columnHeight = 0;
  int flashWidth = 0, flashHeight = 0;
  int burstCellWidth = 0, burstCellHeight = 0;
  uint32_t lastTick = 0;
  EffectSound sounds[kSounds];  // SE 09, one for each explosion 0..7
  battle::BattleScene* battle = nullptr;

  // World x of explosion i's centre.
  int CentreX(int i) const { return mirror ? startX + kSpacing * i : startX - kSpacing * i; }

 private:
  void Sound(int i);
};

}  // namespace effects

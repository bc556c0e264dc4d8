#pragma once

// One bolt of a pillar effect: a glowing head that races along its depth row
// 32 px a frame, pulls a segmented body after it, stops at a random distance
// and ends in a blast. Soldiers just in front of its row that the head
// passes may be flung back, the more likely the later its phase.

#include <cstdint>

#include "effects/pieces/effect_art.h"

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects {

struct PillarBolt {
  enum : int { kIdle = 0, kLaunching = 1, kRunning = 2, kStopped = 3, kBlast = 4, kDone = 5 };

  // 0 when a picture is missing. The pictures stay the effect's.
  int Start(int mirror, int firstCount, int startX, int row, platform::Surface* headArt, platform::Surface* bodyArt,
            platform::Surface* blastArt, battle::BattleScene* battle);
  // Once a battle frame; 0 once the blast has played.
  int Tick();
  int Draw(platform::Surface* surface);
  int Strike();
  bool IsRunning() const { return state >= kLaunching && state <= kBlast; }
  // World x of the head.
  int HeadX() const;

  int state = kIdle;
  int count = 0;  // frames run: the head stands 32 px further a count
  int frame = 0;  // head cell 0..3, blast cell 0..15
  int segment = 0;
  int launchCount = 0;
  int row = 0;
  int startX = 0;
  int stopCount = 0;
  int mirror = 0;  // 1: runs towards positive x
  platform::Surface* headArt = nullptr;
  platform::Surface* bodyArt = nullptr;
  platform::Surface* blastArt = nullptr;
  int headCellWidth = 0, headHeight = 0;
  int bodyCellWidth = 0, bodyHeight = 0;
  int blastCellWidth = 0, blastCellHeight = 0;
  uint32_t frameTick = 0;
  uint32_t segmentTick = 0;
  uint32_t stopTick = 0;
  EffectSound runSound;
  EffectSound blastSound;
  battle::BattleScene* battle = nullptr;
};

}  // namespace effects

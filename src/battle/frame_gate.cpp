/*
 * Remembers the tick of the last frame let through; a refused call leaves it, so waiting adds up.
 */
#include "battle/frame_gate.h"

namespace battle {
namespace {

uint32_t last_frame = 0;
bool primed = false;

}  // namespace

bool PassBattleFrameGate(uint32_t now) {
  if (primed && now - last_frame < kBattleFrameMs) return false;
  primed = true;
  last_frame = now;
  return true;
}

void ResetBattleFrameGate() { primed = false; }

}  // namespace battle

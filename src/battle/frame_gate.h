#pragma once

#include <cstdint>

namespace battle {

// The battle scenes' one 25 ms frame gate, a single tick for the whole
// program: true (and the gate moves to now) when at least 25 ms passed since
// the last frame it let through, by unsigned difference so that the tick
// count may wrap.
bool PassBattleFrameGate(uint32_t now);
// Tests: the next call passes.
void ResetBattleFrameGate();

inline constexpr uint32_t kBattleFrameMs = 25;

}  // namespace battle

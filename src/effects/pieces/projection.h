#pragma once

// Where a point of the battlefield appears on the screen: the row scale
// shrinks distances towards the far rows, around the camera.

#include "platform/geometry.h"

namespace battle {
class BattleScene;
}

namespace effects {

inline constexpr int kGroundOffset = 226;  // a row's ground line: rowY + 226

// 0.5 for row 0, 1.0 for row 29.
double RowScale(int row);
// Screen x of world x on a row, truncated towards zero.
int ProjectX(const battle::BattleScene& battle, int world_x, int row);
// Screen y of a row's ground line; rows outside 0..29 use the nearest.
int GroundY(const battle::BattleScene& battle, int row);
// The battle's view rectangle, where every effect is clipped.
platform::Rect ViewRect(const battle::BattleScene& battle);

}  // namespace effects

/*
 * Turns battlefield positions into screen positions, with x scaled about screen column 320.
 */
#include "effects/pieces/projection.h"

#include <algorithm>

#include "battle/field/battle_scene.h"

namespace effects {

double RowScale(int row) { return (row / 29.0 + 1) * 0.5; }

int ProjectX(const battle::BattleScene& battle, int world_x, int row) {
  // A point 200 right of the camera lands at 420 on row 0 (scale 0.5) and at 520 on row 29.
  return static_cast<int>((world_x - battle.view.cameraX) * RowScale(row) + 320);
}

int GroundY(const battle::BattleScene& battle, int row) {
  return battle.rowY[std::clamp(row, 0, battle::kDepthRows - 1)] + kGroundOffset;
}

platform::Rect ViewRect(const battle::BattleScene& battle) {
  const auto& v = battle.view.viewRect;
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace effects

/*
 * Runs the small ten-frame sprites: Start sets the art, position and clock, Step advances at most
 * one frame a call, and Draw shows the current cell. EffectPiece projects its world x at each draw
 * and so follows the camera, while TrailPiece uses its x and y as they are.
 */
#include "effects/pieces/effect_piece.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/clipped_cell.h"
#include "effects/pieces/projection.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr int kFrames = 10;
constexpr int kFirstCell = 5;
constexpr uint32_t kFramePeriod = 100;  // a step when more than this has passed
}  // namespace

int EffectPiece::Start(int x_, int row_, int side_, platform::Surface* art_, battle::BattleScene* battle_) {
  art = art_;
  battle = battle_;
  side = side_;
  x = x_;
  row = row_;
  frame = loops = 0;
  state = 1;
  lastTick = platform::Ticks();
  cellWidth = art ? art->Width() / 8 : 0;
  cellHeight = art ? art->Height() / 2 : 0;
  if (battle) {
    const int ground = GroundY(*battle, row) - cellHeight;
    // The top is held at or below the level where half the cell stands above row 0's ground line,
    // so tall art on far rows is pushed down.
    const int lowest = GroundY(*battle, 0) - cellHeight / 2;
    y = ground < lowest ? lowest : ground;
  }
  return 1;
}

int EffectPiece::DrawCellAt(platform::Surface* surface, int sx, int sy, bool blended) {
  if (frame >= kFrames) return 0;
  if (!surface || !art || !battle || cellWidth <= 0 || cellHeight <= 0) return 0;
  const int cell = frame + kFirstCell;
  const int cx = (cell % 8) * cellWidth, cy = (cell / 8) * cellHeight;
  return DrawClippedCell(*surface, *art, {cx, cy, cx + cellWidth, cy + cellHeight}, sx, sy, ViewRect(*battle), blended);
}

int EffectPiece::Draw(platform::Surface* surface) {
  if (!battle) return 0;
  return DrawCellAt(surface, ProjectX(*battle, x, row), y, blend == 1);
}

int EffectPiece::Step() {
  if (state != 1) return 0;
  const uint32_t now = platform::Ticks();
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps.
  if (now - lastTick <= kFramePeriod) return 1;
  lastTick = now;
  if (++frame <= kFrames - 1) return 1;
  frame = 0;
  ++loops;
  state = 2;
  return 0;
}

int TrailPiece::Start(int x_, int y_, int side_, platform::Surface* art_, battle::BattleScene* battle_) {
  // The base call derives y from row 0, so y must be written after it.
  EffectPiece::Start(x_, 0, side_, art_, battle_);
  y = y_;
  return 1;
}

int TrailPiece::Draw(platform::Surface* surface) { return DrawCellAt(surface, x, y, false); }

}  // namespace effects

/*
 * Plays a strip of 16 cells once at a fixed position: Start must come first, Tick moves through
 * the cells by the clock, and Draw shows the current one while state is 1.
 */
#include "effects/portrait_spell/muster_spark.h"

#include "effects/pieces/projection.h"
#include "engine/display/pixel_effects.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr int kCells = 16;
constexpr uint32_t kPeriod = 35;
}  // namespace

int MusterSpark::Start(int x_, int y_, platform::Surface* art_, battle::BattleScene* battle_) {
  x = x_;
  y = y_;
  art = art_;
  battle = battle_;
  state = 1;
  frame = 0;
  lastTick = platform::Ticks();
  cellWidth = art ? art->Width() / kCells : 0;
  cellHeight = art ? art->Height() : 0;
  return 1;
}

int MusterSpark::Tick() {
  if (state != 1) return 0;
  const uint32_t now = platform::Ticks();
  if (now - lastTick > kPeriod) {
    lastTick = now;
    // Moves one cell at most per call, however late; cell 15 also gets its full period, so a run
    // takes more than 560 ms.
    if (++frame > kCells - 1) {
      state = 2;
      return 0;
    }
  }
  return 1;
}

int MusterSpark::Draw(platform::Surface* surface) {
  if (state != 1 || !art || !surface || !battle || cellWidth <= 0 || cellHeight <= 0) return 1;
  const platform::Rect dst{x, y, x + cellWidth, y + cellHeight};
  const platform::Rect shown = platform::Intersect(dst, ViewRect(*battle));
  if (shown.Empty()) return 1;
  // The offset turns screen into strip coordinates, so clipped edges stay aligned: with x = 287,
  // cells 40 wide and frame 3, screen x 297 reads strip x 130.
  engine::BlendThreeQuarters(*surface, *art, shown, shown.Offset(frame * cellWidth - x, -y));
  return 1;
}

}  // namespace effects

/*
 * Plays one piece's frame cycle: Start places it, Step counts frames and loops by the clock, and
 * Draw turns those counters into a cell of the strip.
 */
#include "effects/wave/wave_piece.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/pieces/clipped_cell.h"
#include "effects/pieces/projection.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kStepPeriod = 30;  // a step when more than this has passed
constexpr int kFirstCell = 3, kLastCell = 7;
}  // namespace

int WavePiece::Start(int x_, int row_, int side_, platform::Surface* art_, battle::BattleScene* battle_) {
  x = x_;
  row = row_;
  side = side_;
  art = art_;
  battle = battle_;
  frame = loops = 0;
  state = 1;
  lastTick = platform::Ticks();
  cellWidth = art ? art->Width() / 8 : 0;
  cellHeight = art ? art->Height() : 0;
  // Stands the picture on its row's ground line, but never lets its top rise above the ground line
  // of row 0.
  if (battle) y = std::max(GroundY(*battle, row) - cellHeight, GroundY(*battle, 0));
  return 1;
}

int WavePiece::Step() {
  if (state != 1) return 0;
  const uint32_t now = platform::Ticks();
  if (now - lastTick <= kStepPeriod) return 1;
  lastTick = now;
  if (++frame <= 3) return 1;
  ++loops;
  // Frames 0 to 3 take four steps a loop, so step 32 brings loops to 8. Frame is then set to 3 so
  // that the very next step ends the piece, giving the closing cell one step.
  frame = loops > kLoops - 1 ? 3 : 0;
  if (loops > kLoops) {
    state = 2;
    return 0;
  }
  return 1;
}

int WavePiece::Draw(platform::Surface* surface) {
  if (state != 1 || frame >= 4 || !surface || !art || !battle || cellWidth <= 0) return 0;
  const int cell = loops == kLoops ? kLastCell : kFirstCell + frame;
  return DrawClippedCell(*surface, *art, platform::MakeRect(cell * cellWidth, 0, cellWidth, cellHeight),
                  ProjectX(*battle, x, row), y, ViewRect(*battle), true)
             ? 1
             : 0;
}

}  // namespace effects

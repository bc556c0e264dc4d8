/*
 * Grows a column of smoke by one part a step, then loops its cells until the last loop empties it.
 * Step advances rise, frame and loops on a timer, and Draw works out each part's cell from those
 * three, showing nothing until Start has succeeded.
 */
#include "effects/charge/smoke_puff.h"

#include "effects/pieces/clipped_cell.h"
#include "effects/pieces/projection.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr int kCells = 8;
constexpr int kLastLoop = 4;
constexpr uint32_t kStepPeriod = 45;  // a step when more than this has passed
constexpr int kPartRise = 32;         // each part stands this much above the one below
}  // namespace

int SmokePuff::Start(int x_, int baseY_, int riseSteps_, platform::Surface* art_, battle::BattleScene* battle_) {
  if (!art_ || !battle_) return 0;
  x = x_;
  riseSteps = riseSteps_;
  art = art_;
  battle = battle_;
  baseY = baseY_;
  rise = frame = loops = 0;
  state = 1;
  lastTick = platform::Ticks();
  cellWidth = art->Width() / kCells;
  cellHeight = art->Height();
  return 1;
}

int SmokePuff::Step() {
  if (state > 1) return 0;
  if (loops > kLastLoop) {
    state = 2;
    return 0;
  }
  const uint32_t now = platform::Ticks();
  if (now - lastTick <= kStepPeriod) return 1;
  lastTick = now;
  if (rise < riseSteps) {
    ++rise;
    frame = 0;
  } else if (++frame == kCells) {
    ++loops;
    // After the fifth loop frame stays at 8, so Draw skips every part until the next Step sets
    // state 2.
    if (loops <= kLastLoop) frame = 0;
  }
  return 1;
}

int SmokePuff::Draw(platform::Surface* surface) {
  if (state != 1 || !surface || !art || !battle || cellWidth <= 0) return 0;
  const platform::Rect view = ViewRect(*battle);
  int drawn = 0;
  for (int i = rise; i >= 0; --i) {
    // Each part is one cell ahead of the part above it. With rise 8 and frame 3 in the last loop,
    // parts 0 to 3 reach k 8 or more and are gone.
    const int k = frame + rise - i;
    // The last loop lets the parts run out one after another.
    if (loops >= kLastLoop && k >= kCells) continue;
    const int cell = k % kCells;
    drawn |= DrawClippedCell(*surface, *art, platform::MakeRect(cell * cellWidth, 0, cellWidth, cellHeight), x,
                             baseY - kPartRise * i, view, true);
  }
  return drawn;
}

}  // namespace effects

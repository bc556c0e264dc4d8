/*
 * Animates one column of glitter: Tick adds a part per step until five stand, while the cell cycle
 * keeps running. It has no end of its own; the owning circle decides how long it is ticked and
 * drawn.
 */
#include "effects/magic_circle/sparkle.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/sheet_cell.h"
#include "effects/pieces/projection.h"
#include "engine/random.h"
#include "platform/system.h"

namespace effects {
namespace {
constexpr int kCells = 4;
constexpr int kMostParts = 5;
constexpr int kPartRise = 64;
constexpr uint32_t kStepPeriod = 70;  // a step when more than this has passed
}  // namespace

int Sparkle::Start(int x_, int y_, int row_, platform::Surface* art_, battle::BattleScene* battle_) {
  if (!art_ || !battle_) return 0;
  x = x_;
  y = y_;
  row = row_;
  art = art_;
  battle = battle_;
  state = 1;
  parts = 0;
  // A random first cell keeps the sparkles of one circle from flickering alike.
  frame = engine::Random(kCells);
  lastTick = platform::Ticks();
  cellWidth = art->Width() / kCells;
  height = art->Height();
  return 1;
}

int Sparkle::Tick() {
  if (state != 1) return 0;
  const uint32_t now = platform::Ticks();
  if (now - lastTick > kStepPeriod) {
    lastTick = now;
    if (parts < kMostParts) ++parts;
    frame = (frame + 1) % kCells;
  }
  return 1;
}

int Sparkle::Draw(platform::Surface* surface) {
  if (state != 1 || !battle) return 0;
  const int sx = ProjectX(*battle, x, row);
  const platform::Rect view = ViewRect(*battle);
  int drawn = 0;
  for (int i = 0; i < parts; ++i) {
    // Neighbouring parts show successive cells, so with frame 3 the column reads 3, 0, 1, 2, 3
    // from the bottom up.
    const int cell = (frame + i) % kCells;
    const int cy = y - kPartRise * i;
    drawn |= DrawClippedCell(surface, art, SheetCell(cell, 0, cellWidth, height), sx - cellWidth / 2, cy - height / 2,
                             view, true);
  }
  return drawn;
}

}  // namespace effects

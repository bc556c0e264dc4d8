#include "effects/burst/burst_line.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/pieces/clipped_cell.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr int kCells = 8;
constexpr int kLoops = 4;
constexpr uint32_t kStepPeriod = 65;  // a step when more than this has passed
constexpr int kSpacing = 64;          // world px between flames
constexpr int kSecondLift = 8;        // the newest flames' second flame, above the ground line
constexpr int kStruckRows = 4;
constexpr int kThreshold = 8;
bool Walked(const battle::BattleScene& battle, int row) {
  return battle.rowCountA[row] > 0 || battle.rowCountB[row] > 0;
}

}  // namespace

int ChooseDrawRow(const battle::BattleScene& battle, int row, int height) {
  // The flames lie on the ground in front of the line: the rows whose feet
  // stand above the flames' lower edge go under them, the rows in front of
  // it over them. The battle hands only the rows either army mans to the
  // effect, so the line goes after the deepest of those above the edge, or
  // the first one below it.
  const int bottom = GroundY(battle, row) + height;
  int chosen = -1;
  for (int q = std::max(row, 0); q < battle::kDepthRows; ++q) {
    if (!Walked(battle, q)) continue;
    if (GroundY(battle, q) < bottom || chosen < 0) chosen = q;
    if (GroundY(battle, q) >= bottom) break;
  }
  return chosen < 0 ? battle::kDepthRows - 1 : chosen;
}

int BurstLine::Start(int mirror_, int firstCount_, int startX_, int row_, platform::Surface* art_,
                     battle::BattleScene* battle_) {
  if (!art_ || !battle_) return 0;
  mirror = mirror_;
  firstCount = count = firstCount_;
  startX = startX_;
  row = row_;
  art = art_;
  battle = battle_;
  frame = loops = 0;
  state = kBurning;
  cellWidth = art->Width() / kCells;
  height = art->Height();
  lastTick = platform::Ticks();
  sound.Open("10");
  sound.Play(true);
  drawRow = ChooseDrawRow(*battle, row, height);
  return 1;
}

int BurstLine::Tick() {
  if (state > kBurning || loops >= kLoops) return 0;
  const uint32_t now = platform::Ticks();
  if (now - lastTick <= kStepPeriod) return 1;
  lastTick = now;
  ++count;
  if (++frame >= kCells) {
    ++loops;
    frame = 0;
    if (loops >= kLoops) {
      state = kDone;
      sound.Stop();
    }
  }
  return 1;
}

int BurstLine::FlameAt(platform::Surface& surface, int world_x, int top, int cell) const {
  return DrawClippedCell(surface, *art, platform::MakeRect(cell * cellWidth, 0, cellWidth, height),
                         ProjectX(*battle, world_x, row), top, ViewRect(*battle), true);
}

int BurstLine::Draw(platform::Surface* surface) {
  if (state != kBurning || !surface || !art || !battle) return 0;
  const int ground = GroundY(*battle, row);
  for (int q = count; q >= firstCount; --q) {
    const int a = count + frame - q;
    if (a / kCells + loops >= kLoops) continue;
    const int world_x = mirror ? startX + q * kSpacing : startX - q * kSpacing;
    FlameAt(*surface, world_x, ground, a % kCells);
    if (q >= count - 1) FlameAt(*surface, mirror ? world_x - 32 : world_x + 32, ground - kSecondLift, (a + 1) % kCells);
  }
  return 1;
}

int BurstLine::Strike() {
  if (state != kBurning || !battle) return 0;
  // The newest flame alone at first, then the three newest positions.
  const bool spread = count > firstCount;
  int left, right;
  if (mirror) {
    left = startX + count * kSpacing - (spread ? 2 * kSpacing : 0);
    right = startX + count * kSpacing + kSpacing;
  } else {
    left = startX - count * kSpacing;
    right = left + (spread ? 3 * kSpacing : kSpacing);
  }
  return StrikeRows(*battle, row + 1, row + kStruckRows, left, right, kThreshold, battle::kSoldierFlung);
}

}  // namespace effects

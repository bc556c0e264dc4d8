/*
 * Runs a single ring through its life: Start scatters sparkles over the eight points, Tick turns
 * the ring and steps the sparkles, and Draw layers both. lastTick serves two clocks in turn, first
 * the pace of the ring and then the fade, so the order of the checks in Tick matters.
 */
#include "effects/magic_circle/magic_circle.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/pieces/sheet_cell.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "engine/random.h"
#include "platform/system.h"

namespace effects {
namespace {

constexpr int kRingCells = 16;
constexpr int kRingBelow = 32;         // the ring's bottom below its ground line
constexpr uint32_t kTurnPeriod = 120;  // a turn when more than this has passed
constexpr uint32_t kFadeTime = 1500;   // sparkles after the ring, more than this
constexpr int kPointDx[MagicCircle::kPoints] = {-128, -64, 0, 64, 128, 64, 0, -64};
constexpr int kPointDy[MagicCircle::kPoints] = {0, -16, -32, -16, 0, 16, 32, 16};

}  // namespace

int MagicCircle::Start(int most, int row_, int x_, platform::Surface* ring, platform::Surface* sparkle,
                       battle::BattleScene* battle_) {
  if (!ring || !sparkle || !battle_) return 0;
  ringArt = ring;
  sparkleArt = sparkle;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  state = 1;
  step = 0;
  lastTick = platform::Ticks();
  ringCellWidth = ring->Width() / kRingCells;
  ringHeight = ring->Height();
  // This is a threshold for the rolls below, not a number of sparkles. With most at 4 and a roll
  // of 1 it becomes 3, and each point whose own roll is 0 to 3 gets a sparkle.
  sparkleCount = most > 0 ? std::min(engine::Random(most) + 2, most) : 0;
  row = row_;
  x = x_;
  y = GroundY(*battle, row);
  for (int p = 0; p < kPoints; ++p) {
    if (engine::Random(kPoints) > sparkleCount) continue;
    auto s = std::make_unique<Sparkle>();
    if (s->Start(x + kPointDx[p], y + kPointDy[p], row, sparkleArt, battle)) sparkles[p] = std::move(s);
  }
  return 1;
}

int MagicCircle::Tick() {
  if (state > 2 || state < 1) return 0;
  const uint32_t now = platform::Ticks();
  if (state == 1 && now - lastTick > kTurnPeriod) {
    lastTick = now;
    // The sixteenth turn ends the ring; lastTick was set just above, so the 1500 ms of fading
    // count from this moment.
    if (++step > kRingCells - 1) state = 2;
  }
  for (auto& s : sparkles)
    if (s) s->Tick();
  if (state == 2 && now - lastTick > kFadeTime) {
    state = 3;
    return 0;
  }
  return 1;
}

int MagicCircle::Draw(platform::Surface* surface) {
  if (state < 1 || !battle) return 0;
  int drawn = 0;
  // Points above the ground line lie behind the ring and go first; the rest are drawn after it, in
  // front.
  for (auto& s : sparkles)
    if (s && s->y < y) drawn |= s->Draw(surface);
  if (state == 1 && ringCellWidth > 0) {
    const int sx = ProjectX(*battle, x, row);
    const int cell = step % kRingCells;
    drawn |= DrawViewCell(surface, ringArt, SheetCell(cell, 0, ringCellWidth, ringHeight), sx - ringCellWidth / 2,
                          y + kRingBelow - ringHeight, *battle, true);
  }
  for (auto& s : sparkles)
    if (s && s->y >= y) drawn |= s->Draw(surface);
  return drawn;
}

}  // namespace effects

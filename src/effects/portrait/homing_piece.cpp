/*
 * Moves and draws small animated sprites that fly in a straight line, either at the centre of a
 * target or away from it. StepAfter is the shared clock: when a step is due it advances the cell
 * and calls the virtual Move, and when Move returns 0 it finishes the piece or puts a looping one
 * back into its spawn rectangle. Start must run first, because it records the start point and
 * centre that define the line.
 */
#include "effects/portrait/homing_piece.h"

#include <cstdlib>

#include "battle/field/battle_scene.h"
#include "effects/pieces/projection.h"
#include "engine/display/pixel_effects.h"
#include "engine/random.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {

constexpr int kHomingStep = 9;
constexpr int kScatterStep = 3;
constexpr uint32_t kScatterPeriod = 50;

// A random offset into a span, or 0 for a span without width (no draw).
int RandomIn(int span) { return span > 0 ? engine::Random(span) : 0; }

}  // namespace

int HomingPiece::Start(const platform::Rect& target_, const platform::Rect& spawn_, int x_, int y_, int loop_,
                       platform::Surface* art_, battle::BattleScene* battle_) {
  target = target_;
  spawn = spawn_;
  x = x_;
  y = y_;
  loop = loop_;
  art = art_;
  battle = battle_;
  // A random first cell keeps pieces that start together from animating in step.
  frame = RandomIn(frameCount);
  // A strip that could not be read is never measured: the piece draws nothing.
  cellWidth = art && frameCount > 0 ? art->Width() / frameCount : 0;
  cellHeight = art ? art->Height() : 0;
  lastTick = platform::Ticks();
  state = 1;
  startX = x;
  startY = y;
  centreX = (target.left + target.right) / 2;
  centreY = (target.top + target.bottom) / 2;
  return 1;
}

int HomingPiece::StepAfter(uint32_t period, bool* respawned) {
  *respawned = false;
  if (state != 1) return 0;
  const uint32_t now = platform::Ticks();
  // The unsigned difference stays right when the tick counter wraps. A step needs more than period
  // ms, so exactly period is still too early.
  if (now - lastTick <= period) return 1;
  lastTick = now;
  if (++frame >= frameCount) frame = 0;
  if (Move()) return 1;
  if (loop == 0) {
    state = 2;
    return 1;
  }
  frame = 0;
  // A spawn rectangle without width or height puts that coordinate at 0, not at its edge.
  x = spawn.Width() > 0 ? spawn.left + engine::Random(spawn.Width()) : 0;
  y = spawn.Height() > 0 ? spawn.top + engine::Random(spawn.Height()) : 0;
  startX = x;
  startY = y;
  *respawned = true;
  return 1;
}

int HomingPiece::Tick() {
  bool respawned;
  return StepAfter(framePeriod > 0 ? static_cast<uint32_t>(framePeriod) : 0, &respawned);
}

int HomingPiece::Move() {
  if (target.Contains(x, y)) return 0;
  if (startX == centreX) {
    y += startY < centreY ? kHomingStep : -kHomingStep;
  } else if (startY == centreY) {
    x += startX < centreX ? kHomingStep : -kHomingStep;
  } else {
    const int dx = centreX - startX, dy = centreY - startY;
    // The longer axis moves 9 pixels and the other is worked out afresh from the start point, so
    // rounding never adds up. From (0,0) to (90,30), x = 9 gives y = 30 * 9 / 90 = 3. The divisor
    // cannot be 0, as the two branches above took the straight lines.
    if (std::abs(dy) < std::abs(dx)) {
      x += dx > 0 ? kHomingStep : -kHomingStep;
      y = startY + static_cast<int>(static_cast<long long>(dy) * (x - startX) / dx);
    } else {
      y += dy > 0 ? kHomingStep : -kHomingStep;
      x = startX + static_cast<int>(static_cast<long long>(dx) * (y - startY) / dy);
    }
  }
  return 1;
}

int HomingPiece::Draw(platform::Surface* surface) {
  if (!art || !surface || !battle || frame >= frameCount || state != 1) return 1;
  if (cellWidth <= 0 || cellHeight <= 0) return 1;
  const platform::Rect dst{x, y, x + cellWidth, y + cellHeight};
  const platform::Rect shown = platform::Intersect(dst, ViewRect(*battle));
  if (shown.Empty()) return 1;
  // Turns the clipped screen area into strip coordinates: for cell 2 of width 32 at x = 100, a
  // left edge clipped to 110 reads from 110 + 64 - 100 = 74.
  const platform::Rect src = shown.Offset(frame * cellWidth - x, -y);
  engine::BlendThreeQuarters(*surface, *art, shown, src);
  return 1;
}

int ScatterPiece::StartScatter(const platform::Rect& target_, const platform::Rect& spawn_, int x_, int y_,
                               int loop_, platform::Surface* plainArt_, platform::Surface* mirroredArt_,
                               battle::BattleScene* battle_) {
  plainArt = plainArt_;
  mirroredArt = mirroredArt_;
  Start(target_, spawn_, x_, y_, loop_, plainArt, battle_);
  // Replaces the middle height set by Start, so pieces fly away from the midpoint of the target's
  // top edge.
  centreY = target.top;
  if (centreX < x) art = mirroredArt;
  return 1;
}

void ScatterPiece::Face() { art = centreX < x ? mirroredArt : plainArt; }

int ScatterPiece::Tick() {
  bool respawned;
  const int running = StepAfter(kScatterPeriod, &respawned);
  // A new flight may begin on the other side of the centre, so the art is chosen again.
  if (respawned) Face();
  return running;
}

int ScatterPiece::Move() {
  if (!battle || !battle->clipRect.Contains(x, y)) return 0;
  const int x0 = x, y0 = y;
  startX = x0;
  startY = y0;
  // A piece exactly on the centre also lands here and flies downwards.
  if (centreX == x0) {
    y += centreY > y0 ? -kScatterStep : kScatterStep;
  } else if (centreY == y0) {
    x += centreX > x0 ? -kScatterStep : kScatterStep;
  } else if (std::abs(centreY - y0) < std::abs(centreX - x0)) {
    x += centreX > x0 ? -kScatterStep : kScatterStep;
    // Keeps the piece on the ray from the centre: with centre (100,100) and piece (160,130), x
    // becomes 163 and y = 100 + 30 * 63 / 60 = 131.
    y = centreY + static_cast<int>(static_cast<long long>(y0 - centreY) * (x - centreX) / (x0 - centreX));
  } else {
    y += centreY > y0 ? -kScatterStep : kScatterStep;
    x = centreX + static_cast<int>(static_cast<long long>(x0 - centreX) * (y - centreY) / (y0 - centreY));
  }
  return 1;
}

}  // namespace effects

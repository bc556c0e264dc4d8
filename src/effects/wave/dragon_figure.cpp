/*
 * Drives one animated figure through timed states and draws it from a four-cell strip. Start puts
 * it in kDescending, and each Step call makes at most one timed move. Step never takes it out of
 * kWaiting: the owner must set state to kLeaving, and the flight then uses the speeds prepared
 * when the waiting began.
 */
#include "effects/wave/dragon_figure.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/clipped_cell.h"
#include "effects/pieces/projection.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kDescentPeriod = 40;  // more than this a descent step
constexpr uint32_t kPosePeriod = 300;    // at least this a landing pose
constexpr uint32_t kFlightPeriod = 30;   // more than this a flight step
constexpr int kDescentSteps = 20;
constexpr int kFarAway = 1000;
}  // namespace

int DragonFigure::Start(int mirror_, platform::Surface* art_, battle::BattleScene* battle_, int x_, int y_,
                        int landY_) {
  mirror = mirror_;
  art = art_;
  battle = battle_;
  x = x_;
  y = y_;
  landY = landY_;
  state = kDescending;
  lastTick = platform::Ticks();
  cellWidth = art ? art->Width() / 4 : 0;
  cellHeight = art ? art->Height() : 0;
  speedX = 0;
  // A start below the landing line still lands, on the first step.
  speedY = (landY - y) / kDescentSteps;
  // The division truncates, so a drop under 20 px would give speed 0 and never land. A drop of 210
  // gives 10 px a step and lands on step 21.
  if (speedY < 1) speedY = 1;
  sound04.Open("04");
  sound04.Play(true);
  return 1;
}

int DragonFigure::Step() {
  const uint32_t now = platform::Ticks();
  switch (state) {
    case kDescending:
      if (now - lastTick > kDescentPeriod) {
        lastTick = now;
        y += speedY;
        if (y >= landY) {
          y = landY;
          state = kLanded;
        }
      }
      break;
    case kLanded:
    case kLandedTurned:
      if (now - lastTick >= kPosePeriod) {
        lastTick = now;
        // Relies on the enum order kLanded, kLandedTurned, kWaiting: each pose lasts at least 300
        // ms, and reaching kWaiting sets the speeds for the later flight.
        if (++state == kWaiting) {
          speedX = mirror ? 50 : -50;
          speedY = -10;
        }
      }
      break;
    case kLeaving:
      if (now - lastTick > kFlightPeriod) {
        lastTick = now;
        x += speedX;
        // Added after the move, so a mirrored flight covers 50, 51, 52 units and so on.
        speedX += mirror ? 1 : -1;
        y += speedY;
        const bool away = mirror ? x > kFarAway : x < -kFarAway;
        if (away || y < battle->clipRect.top - 64) state = kGone;
      }
      break;
    default:
      break;
  }
  if (state == kGone) {
    sound04.Close();
    return 0;
  }
  return 1;
}

void DragonFigure::Draw(platform::Surface* surface) {
  if (state < kDescending || state > kLeaving || !surface || !art || !battle || cellWidth <= 0) return;
  // Placed by the row scale of the middle row.
  const int sx = static_cast<int>((x - battle->view.cameraX) * 40 / 58.0 + 320);
  // Cells: 0 descending, 1 first pose, 2 second pose and waiting, 3 leaving.
  const int cell = state == kDescending ? 0 : state == kLanded ? 1 : state == kLeaving ? 3 : 2;
  DrawClippedCell(*surface, *art, platform::MakeRect(cell * cellWidth, 0, cellWidth, cellHeight), sx, y, ViewRect(*battle));
}

}  // namespace effects

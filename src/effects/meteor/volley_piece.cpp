/*
 * Moves one figure down a slanted line to its row's ground and then plays a landing of 16 frames.
 * Step drives both phases from the shared lastTick, dropping trail pieces during the dive, and
 * Strike acts during the landing alone. Trails may outlast the figure, so IsFinished waits for
 * them.
 */
#include "effects/meteor/volley_piece.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/clipped_cell.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "engine/random.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kDivePeriod = 40;     // more than this a dive step
constexpr uint32_t kLandingPeriod = 35;  // more than this a landing frame
constexpr int kFlungThreshold = 10;
}  // namespace

VolleyPiece::~VolleyPiece() {
  for (TrailPiece*& t : trails) {
    delete t;
    t = nullptr;
  }
}

int VolleyPiece::IsFinished() const {
  if (state < 3) return 0;
  for (const TrailPiece* t : trails)
    if (t && !t->IsFinished()) return 0;
  return 1;
}

int VolleyPiece::Start(int mirror_, platform::Surface* trailArt_, platform::Surface* figureArt_,
                       battle::BattleScene* battle_) {
  mirror = mirror_;
  trailArt = trailArt_;
  figureArt = figureArt_;
  battle = battle_;
  cellWidth = figureArt ? figureArt->Width() / 8 : 0;
  cellHeight = figureArt ? figureArt->Height() / 2 : 0;
  const platform::Rect view = ViewRect(*battle);
  const int w = view.Width();
  const int r = w > 0 ? engine::Random(w) : 0;
  // The start is shifted against the sideways motion. For a view from 0 to 640, a mirrored figure
  // starts at r - 220 and moves right, an unmirrored one at r + 220 and moves left.
  x = mirror ? r + view.left - w / 2 + 100 : r + view.right - w / 2 - 100;
  row = 2 + engine::Random(23);
  y = battle->clipRect.top - cellHeight;
  ground = GroundY(*battle, row);
  stepX = mirror ? 32 : -32;
  stepY = 32;
  sound18.Open("18");
  sound08.Open("08");
  state = 1;
  lastTick = 0;
  return 1;
}

int VolleyPiece::Step() {
  StepOrDeletePieces(trails);
  const uint32_t now = platform::Ticks();
  if (state == 1 && now - lastTick > kDivePeriod) {
    lastTick = now;
    // The trail piece takes the position before the move. With all 20 slots in use the figure
    // still dives, but without a new piece or its sound.
    for (TrailPiece*& t : trails)
      if (!t) {
        t = new TrailPiece();
        t->Start(x, y, mirror, trailArt, battle);
        sound18.Play(false);
        break;
      }
    x += stepX;
    y += stepY;
    if (y >= ground - 20) {
      state = 2;
      frame = 0;
      lastTick = now;
      sound08.Play(false);
    }
  } else if (state == 2 && now - lastTick > kLandingPeriod) {
    lastTick = now;
    if (++frame > kLandingFrames - 1) {
      state = 3;
      return 0;
    }
  }
  return 1;
}

int VolleyPiece::Draw(platform::Surface* surface) {
  if (!surface || !battle) return 0;
  // The figure itself shows only while landing; during the dive its trail is all that is seen.
  // Frame 10 is column 2 of the second line of the sheet.
  if (state == 2 && frame < kLandingFrames && figureArt && cellWidth > 0 && cellHeight > 0) {
    const platform::Rect cell =
        platform::MakeRect((frame % 8) * cellWidth, (frame / 8) * cellHeight, cellWidth, cellHeight);
    DrawClippedCell(*surface, *figureArt, cell, x, y, ViewRect(*battle));
  }
  for (TrailPiece* t : trails)
    if (t && t->GetState() && !t->IsFinished()) t->Draw(surface);
  return 1;
}

void VolleyPiece::Strike() {
  if (state != 2 || !battle) return;
  // Turns the screen x back into a world x: with x 420, a row scale of 0.5 and the camera at 1000
  // it gives 1200.
  const int wx = static_cast<int>((x - 320) / RowScale(row) + battle->view.cameraX);
  int first = battle::kDepthRows - 1;
  for (int i = 0; i < battle::kDepthRows; ++i)
    if (battle->rowY[i] + kGroundOffset > y + 64) {
      first = i;
      break;
    }
  // Covers the five rows before first, so 12 means rows 7 to 11. No flag is cleared, so each call
  // during the landing strikes again.
  StrikeRows(*battle, first - 5, first - 1, wx - 40, wx + cellWidth + 40, kFlungThreshold, battle::kSoldierFlung);
}

}  // namespace effects

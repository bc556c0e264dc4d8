/*
 * Animates the sparkles and ground bursts of a shower and fills their places tick by tick.
 * StepPieces and StepBursts drive it: they put a new object into an empty place, Start it with the
 * borrowed picture, the battle and the effect's start time, and Step it on later calls until its
 * state becomes 2. Drawing is separate and uses the cell and position the last step left. A
 * finished object stays in its place, which keeps that place from being filled again.
 */
#include "effects/shower/shower_piece.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/sheet_cell.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "engine/random.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects::shower {

namespace {
constexpr uint32_t kPiecePeriod = 30;  // a step when more than this has passed
constexpr uint32_t kBurstPeriod = 20;
constexpr int kRise = 7;  // pixels a step
// Sheet cell for frames 0 to 7: from cell 3 down to cell 0 and back, with cell 0 held for two
// steps.
constexpr int kGrowShrink[8] = {3, 2, 1, 0, 0, 1, 2, 3};
}  // namespace

int ShowerPiece::Start(uint32_t startTick_, platform::Surface* art_, battle::BattleScene* battle_) {
  startTick = startTick_;
  art = art_;
  battle = battle_;
  x = y = 0;
  lastTick = 0;
  state = 1;
  frame = 8;
  // A missing picture leaves the piece running unseen.
  cellWidth = art ? art->Width() / 4 : 0;
  cellHeight = art ? art->Height() : 0;
  return 1;
}

// At 3999 ms a new spot is still handed out; at 4000 the state turns 2 and the piece is over.
int ShowerPiece::Reappear(uint32_t now) {
  if (now - startTick >= kShowerLength) {
    state = 2;
    return 0;
  }
  y = engine::Random(180) + 256;
  x = battle->clipRect.left;
  const int span = battle->clipRect.Width() - 32;
  // A clip 32 pixels wide or less leaves the piece at the left edge instead of asking for a random
  // number from an empty range.
  if (span > 0) x += engine::Random(span);
  frame = 0;
  return 1;
}

int ShowerPiece::Step() {
  if (state != 1 || !battle) return 0;
  const uint32_t now = platform::Ticks();
  if (now - lastTick <= kPiecePeriod) return 1;
  lastTick = now;
  if (++frame <= 7) return 1;
  return Reappear(now);
}

int ShowerPiece::Draw(platform::Surface* surface) {
  if (state != 1 || frame >= 8 || !battle) return 0;
  const platform::Rect cell = SheetCell(kGrowShrink[frame], 0, cellWidth, cellHeight);
  return DrawViewCell(surface, art, cell, x, y - cellHeight, *battle, true) ? 1 : 0;
}

int RisingShowerPiece::Step() {
  if (state != 1 || !battle) return 0;
  const uint32_t now = platform::Ticks();
  if (now - lastTick <= kPiecePeriod) return 1;
  lastTick = now;
  // The first step places the piece, wherever the clip's top lies.
  if (frame >= 8) return Reappear(now);
  frame = (frame + 1) % 8;
  y -= kRise;
  // The eight cells repeat during the climb, and the time limit is not looked at until the piece
  // is more than 64 pixels above the clip. A piece in flight when time runs out therefore finishes
  // its climb.
  if (y >= battle->clipRect.top - 64) return 1;
  return Reappear(now);
}

int GroundBurst::Start(uint32_t startTick_, platform::Surface* art_, battle::BattleScene* battle_) {
  startTick = startTick_;
  art = art_;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  state = 1;
  lastTick = 0;
  // A random first cell keeps bursts created in the same tick from animating in step.
  frame = engine::Random(4);
  cellWidth = art ? art->Width() / 4 : 0;
  cellHeight = art ? art->Height() : 0;
  const int v = engine::Random(160);
  row = battle::kDepthRows - 1;
  // Takes the first row whose rowY exceeds v; if none does, the last row set above stands.
  for (int i = 0; i < battle::kDepthRows; ++i)
    if (v < battle->rowY[i]) {
      row = i;
      break;
    }
  y = v + 251;
  // Dividing by the row's scale widens the world range where the scale is small: 0.5 gives 1100
  // instead of 550.
  const int r = engine::Random(static_cast<int>(550 / RowScale(row)));
  x = mirror ? 150 + r : -150 - r;
  return 1;
}

int GroundBurst::Step() {
  if (state != 1) return 0;
  const uint32_t now = platform::Ticks();
  if (now - lastTick <= kBurstPeriod) return 1;
  lastTick = now;
  if (++frame < 4) return 1;
  // Checked only after the fourth cell, so a burst ends on a whole cycle.
  if (now - startTick >= kShowerLength) {
    state = 2;
    return 0;
  }
  frame = 0;
  return 1;
}

int GroundBurst::Draw(platform::Surface* surface) {
  if (state != 1 || !battle) return 0;
  const int sx = ProjectX(*battle, x, row);
  const platform::Rect cell = SheetCell(frame, 0, cellWidth, cellHeight);
  return DrawViewCell(surface, art, cell, sx, y - cellHeight, *battle, true) ? 1 : 0;
}

}  // namespace effects::shower

namespace effects::shower {

int StepPieces(std::unique_ptr<ShowerPiece>* pieces, int count, bool rising, uint32_t startTick, platform::Surface* art,
               battle::BattleScene* battle) {
  int result = 0;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<ShowerPiece>& p = pieces[i];
    if (p) {
      if (p->GetState() == 0 || p->IsFinished()) continue;
      p->Step();
    } else if (engine::Random(7) > 5) {
      p = rising ? std::make_unique<RisingShowerPiece>() : std::make_unique<ShowerPiece>();
      p->Start(startTick, art, battle);
    }
    // An empty place counts as busy even when the draw fails, so the shower lasts until every
    // place has held a piece that finished.
    result = 1;
  }
  return result;
}

int StepBursts(std::unique_ptr<GroundBurst>* bursts, int count, uint32_t startTick, platform::Surface* art,
               battle::BattleScene* battle) {
  int result = 0;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<GroundBurst>& b = bursts[i];
    if (b) {
      if (b->state == 0 || b->state > 1) continue;
      b->Step();
    } else {
      b = std::make_unique<GroundBurst>();
      b->Start(startTick, art, battle);
    }
    result = 1;
  }
  return result;
}

}  // namespace effects::shower

/*
 * Moves one meteor from its fall through shrinking bounces to rest. Step does the motion and, at
 * each landing but the last, sets impact and calls Burst; Strike later consumes that flag. Pieces
 * outlive the motion, so IsFinished waits for them too.
 */
#include "effects/meteor/meteor_piece.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/clipped_cell.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "engine/random.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kStepPeriod = 30;  // a step when more than this has passed
constexpr int kDrawLift = 64;         // the picture's bottom lies this far below y
constexpr int kFlungThreshold = 12;
}  // namespace

MeteorPiece::~MeteorPiece() {
  for (EffectPiece*& p : pieces) {
    delete p;
    p = nullptr;
  }
}

int MeteorPiece::IsFinished() const {
  // Gravity drops to zero only in the step that lays the meteor to rest.
  if (gravity != 0 || state < 2) return 0;
  for (const EffectPiece* p : pieces)
    if (p && !p->IsFinished()) return 0;
  return 1;
}

int MeteorPiece::Start(int mirror_, platform::Surface* meteorArt_, platform::Surface* pieceArt_,
                       battle::BattleScene* battle_) {
  mirror = mirror_;
  meteorArt = meteorArt_;
  pieceArt = pieceArt_;
  battle = battle_;
  width = meteorArt ? meteorArt->Width() : 0;
  height = meteorArt ? meteorArt->Height() : 0;
  if (mirror)
    x = variant == 1 ? engine::Random(300) - 150 : engine::Random(300) - 10;
  else
    x = variant == 1 ? 130 - engine::Random(500) : 30 - engine::Random(300);
  lane = 2 + engine::Random(23);
  y = battle->clipRect.top - height - (variant == 1 ? 100 : 0);
  ground = GroundY(*battle, lane);
  drawRow = battle::kDepthRows - 1;
  // Picks the first row lying more than 64 below the lane, matching the picture's bottom, so the
  // meteor is drawn with the rows it reaches down to. Without such a row the last one stays.
  for (int r = lane; r < battle::kDepthRows; ++r)
    if (battle->rowY[r] > battle->rowY[lane] + kDrawLift) {
      drawRow = r;
      break;
    }
  speedX = variant == 1 ? 28 + engine::Random(15) : 18 + engine::Random(12);
  if (!mirror) speedX = -speedX;
  speedY = 15;
  gravity = variant == 1 ? 5 : 3;
  impact = 0;
  soundFall.Open("14");
  soundFall.Play(true);
  soundLand.Open(variant == 1 ? "02" : "01");
  state = 1;
  lastTick = platform::Ticks();
  return 1;
}

void MeteorPiece::Burst() {
  const int n = variant == 1 ? 4 : 1;
  // Index 0 is unused. Variant 1 with a width of 176 bursts at offsets 0, 44, 88 and 132; variant
  // 0 uses just the three-quarter point.
  const int offset[5] = {0, width - width / 4, width / 2, width / 4, 0};
  for (int k = n; k >= 1; --k) {
    EffectPiece** free = nullptr;
    for (EffectPiece*& p : pieces)
      if (!p) {
        free = &p;
        break;
      }
    // With all 20 slots taken, the remaining pieces of this burst are dropped.
    if (!free) return;
    *free = new EffectPiece(0);
    (*free)->Start(mirror ? x + width - offset[k] : x + offset[k], drawRow, mirror, pieceArt, battle);
  }
}

int MeteorPiece::Step() {
  // Runs ahead of the state and time checks, so that pieces go on after the meteor has come to
  // rest.
  StepOrDeletePieces(pieces);
  if (state != 1 && state != 2) return 1;
  const uint32_t now = platform::Ticks();
  if (now - lastTick <= kStepPeriod) return 1;
  lastTick = now;
  x += speedX;
  y += speedY;
  speedY += gravity;
  if (y < ground) return 1;
  y = ground;
  speedY = -(speedY / 4);
  // Whole-number halving is what ends the bouncing: a speed of 28 goes 14, 7, 3, 1, 0, so the
  // fifth landing is the last. The vertical speed keeps a quarter, 60 becoming -15.
  speedX = speedX / 2;
  if (state == 1) {
    impact = 1;
    state = 2;
    soundFall.Stop();
    soundLand.Play(false);
    Burst();
  } else if (speedX != 0) {
    impact = 1;
    Burst();
  } else {
    state = 3;
    speedX = speedY = gravity = 0;
  }
  return 1;
}

int MeteorPiece::Draw(platform::Surface* surface) {
  if (!surface || !battle) return 0;
  if (meteorArt) {
    const int sx = ProjectX(*battle, x, lane);
    DrawClippedCell(*surface, *meteorArt, meteorArt->Bounds(), sx, y + kDrawLift - height, ViewRect(*battle));
  }
  for (EffectPiece* p : pieces)
    if (p && p->GetState() && !p->IsFinished()) p->Draw(surface);
  return 1;
}

void MeteorPiece::Strike() {
  if (!impact || !battle) return;
  impact = 0;
  // The band ends just before drawRow: with drawRow 20, variant 1 strikes rows 13 to 19 and
  // variant 0 rows 17 to 19.
  const int behind = variant == 1 ? 7 : 3;
  StrikeRows(*battle, drawRow - behind, drawRow - 1, x - width / 2 - 40, x + width, kFlungThreshold,
             battle::kSoldierFlung);
}

}  // namespace effects

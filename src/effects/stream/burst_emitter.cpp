/*
 * Moves one head along a depth row, lays explosions behind it and strikes soldiers near it. Start
 * sets the clocks and state 1, and Tick alone advances the state up to 5, where it returns 0.
 * Position comes from startX, count and grow, which Draw and Strike read without changing, so both
 * follow the last Tick.
 */
#include "effects/stream/burst_emitter.h"

#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "effects/pieces/clipped_cell.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kFramePeriod = 40;  // a head cell when at least this has passed
constexpr uint32_t kStepPeriod = 35;   // an advance when more than this has passed
constexpr int kThreshold = 7;
}  // namespace

int BurstEmitter::Start(int firstCount, int startX_, int row_, platform::Surface* headArt_,
                        platform::Surface* pieceArt_, battle::BattleScene* battle_) {
  if (!headArt_ || !pieceArt_ || !battle_) return 0;
  headArt = headArt_;
  pieceArt = pieceArt_;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  count = firstCount;
  frame = grow = 0;
  startX = startX_;
  row = row_;
  stepTick = frameTick = platform::Ticks();
  state = 1;
  cellWidth = headArt->Width() / look.headCells;
  headHeight = headArt->Height();
  humSound.Open("14");
  humSound.Play(true);
  blastSound.Open(look.blastSound);
  return 1;
}

int BurstEmitter::Tick() {
  if (state == 5 || state == 0) return 0;
  const uint32_t now = platform::Ticks();
  if (now - frameTick >= kFramePeriod) {
    frameTick = now;
    frame = (frame + 1) % 4;
  }
  switch (state) {
    case 1:
      if (now - stepTick > kStepPeriod) {
        stepTick = now;
        grow += kGrowStep;
        // Four steps of 16 fill a block. From count 0, the third full block makes count 3 and ends
        // the push after 192 pixels.
        if (grow >= kBlock) {
          grow = 0;
          ++count;
        }
        if (count > kPushBlocks) state = 2;
      }
      break;
    case 2:
      state = 3;
      grow = 0;
      break;
    default:  // 3 and 4
      // Walking before laying means a new piece is not stepped in the tick that creates it.
      pieces.Walk();
      if (state == 4) {
        if (!pieces.AnyRunning()) state = 5;
      } else if (now - stepTick > kStepPeriod) {
        stepTick = now;
        // After a push from count 0, the odd counts 3 to 27 lay thirteen pieces. The count rises
        // even when no piece could be made, so the run still ends.
        if (count % 2 == 1) {
          if (EffectPiece* p = makePiece(0)) {
            p->Start(mirror ? startX + count * kBlock : startX - count * kBlock, row, mirror, pieceArt, battle);
            if (blastSound.Playing()) blastSound.Stop();
            blastSound.Play();
            pieces.PushFront(std::unique_ptr<EffectPiece>(p));
          }
        }
        ++count;
        if (count > kLastJump) state = 4;
      }
      break;
  }
  return state == 5 ? 0 : 1;
}

int BurstEmitter::Draw(platform::Surface* surface) {
  if (!battle) return 0;
  if (state >= 1 && state <= 3 && cellWidth > 0) {
    // When grow wraps from 64 to 0, count gains one block, so the head glides on without a jump.
    const int worldX = mirror ? startX + count * kBlock + grow : startX - count * kBlock - grow;
    const int sx = ProjectX(*battle, worldX, row);
    const int bottom = GroundY(*battle, row);
    // A head that would reach too high is moved down, not cut. With topQuarters 1, an 80 pixel
    // head may stand 20 pixels above row 0's ground line.
    const int highest = GroundY(*battle, 0) - headHeight * look.topQuarters / 4;
    int top = bottom - headHeight;
    if (top < highest) top = highest;
    const int cell = look.oddCells ? 2 * frame + 1 : frame;
    DrawClippedCell(surface, headArt, platform::MakeRect(cell * cellWidth, 0, cellWidth, headHeight), sx, top,
             ViewRect(*battle), look.blendHead);
  }
  if (state == 3 || state == 4) pieces.Draw(surface);
  return 1;
}

int BurstEmitter::Strike() {
  if (state != 3 || !battle) return 0;
  // The struck span is 256 wide. At count 5, startX 150 gives -170 to 86 unmirrored, and startX
  // -170 gives -42 to 214 mirrored.
  const int front = mirror ? startX + count * kBlock + kBlock : startX - count * kBlock + 4 * kBlock;
  return StrikeRows(*battle, row - 5, row, front - 4 * kBlock, front, kThreshold, battle::kSoldierFlung, look.tint);
}

}  // namespace effects

/*
 * Lays a line of explosions along one row and strikes around the newest. Start sets state 1; Tick
 * lays pieces until count passes its limit, waits in state 2 for the running ones, then stops the
 * sound and enters state 3.
 */
#include "effects/stream/stream_emitter.h"

#include "effects/pieces/strike.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kLayPeriod = 40;  // a piece when at least this has passed
constexpr int kThreshold = 8;
}  // namespace

int StreamEmitter::Start(int side_, int firstCount, int startX_, int row_, platform::Surface* art_,
                         battle::BattleScene* battle_) {
  side = side_;
  count = firstCount;
  startX = startX_;
  row = row_;
  art = art_;
  battle = battle_;
  lastTick = platform::Ticks();
  sound.Open("18");
  sound.Play();
  state = 1;
  drawRow = row - 1;
  return 1;
}

int StreamEmitter::Tick() {
  if (state == 0 || state == 3) return 0;
  pieces.Walk();
  if (state == 1) {
    const uint32_t now = platform::Ticks();
    if (now - lastTick < kLayPeriod) return 1;
    lastTick = now;
    // Counted before the piece is made, so a failed allocation leaves a gap but the sweep still
    // ends.
    ++count;
    if (EffectPiece* p = makePiece(blend)) {
      p->Start(side == 1 ? startX + count * kPieceStep : startX - count * kPieceStep, row, side, art, battle);
      if (count % 2 == 1) sound.Play();
      pieces.PushFront(std::unique_ptr<EffectPiece>(p));
    }
    if (count > kLastCount) state = 2;
    return 1;
  }
  if (pieces.AnyRunning()) return 1;
  sound.Stop();
  state = 3;
  return 1;
}

int StreamEmitter::Draw(platform::Surface* surface) {
  pieces.Draw(surface);
  return 1;
}

int StreamEmitter::Strike() {
  const EffectPiece* head = pieces.Newest();
  if (!battle || !PieceList::Running(head) || head->GetState() != 1) return 0;
  const int x = head->GetX();
  // Both spans are 240 wide: for x 100, side 1 covers -80 to 160 and the other side 100 to 340.
  const int left = side == 1 ? x - 180 : x;
  const int right = side == 1 ? x + 60 : x + 240;
  return StrikeRows(*battle, row - 5, row - 1, left, right, kThreshold, battle::kSoldierFlung);
}

}  // namespace effects

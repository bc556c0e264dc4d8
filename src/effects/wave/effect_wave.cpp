/*
 * Lays, ages and strikes with the pieces of one line, which it owns through the raw pointers in
 * its array. Start sets state 1; Step then adds pieces until the last step, waits in state 2 for
 * them to finish, and ends in state 3. Strike works from the step counters, not from the pieces.
 */
#include "effects/wave/effect_wave.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/strike.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr uint32_t kStepPeriod = 30;  // a step when more than this has passed
constexpr int kStrikeRows = 6;        // the line's row and the five behind it
constexpr int kNewestThreshold = 6, kThresholdByAge = 3;
}  // namespace

void EffectWave::DeletePieces() {
  for (WavePiece*& p : pieces) {
    delete p;
    p = nullptr;
  }
}

void EffectWave::Reset() {
  DeletePieces();
  step = firstStep = row = startX = drawRow = mirror = 0;
  lastTick = 0;
  state = 0;
  art = nullptr;
  battle = nullptr;
  pieceSlots = kSlots;
}

int EffectWave::Start(int mirror_, int firstStep_, int startX_, int row_, platform::Surface* art_,
                      battle::BattleScene* battle_) {
  if (!art_) return 0;
  mirror = mirror_;
  firstStep = firstStep_;
  startX = startX_;
  row = drawRow = row_;
  art = art_;
  battle = battle_;
  step = firstStep;
  state = 1;
  lastTick = platform::Ticks();
  return 1;
}

int EffectWave::Pieces() const {
  int n = 0;
  for (const WavePiece* p : pieces) n += p != nullptr;
  return n;
}

void EffectWave::Step() {
  // Packs the array in place: each slot is cleared before its piece moves down to index kept, so
  // order holds and no pointer appears twice. A piece that finishes during this call is deleted by
  // the next.
  int kept = 0;
  for (int i = 0; i < kSlots; ++i) {
    WavePiece* p = pieces[i];
    pieces[i] = nullptr;
    if (!p) continue;
    if (p->IsFinished()) {
      delete p;
      continue;
    }
    p->Step();
    pieces[kept++] = p;
  }
  if (state == 1) {
    const uint32_t now = platform::Ticks();
    if (now - lastTick <= kStepPeriod) return;
    lastTick = now;
    ++step;
    // The cap of 50 also keeps the shift below in bounds, since pieces[kept] must exist.
    const int limit = step < kSlots ? step : kSlots;
    if (kept < limit) {
      for (int i = kept; i > 0; --i) pieces[i] = pieces[i - 1];
      pieces[0] = new WavePiece();
      // Position comes from the step count: with startX 50, unmirrored, step 1 lies at 2 and step
      // 2 at -46.
      pieces[0]->Start(mirror ? startX + step * kPitch : startX - step * kPitch, row, mirror, art, battle);
    }
    if (step > kSteps - 1) state = 2;
    return;
  }
  if (state != 2) return;
  for (int i = 0; i < kept; ++i)
    if (!pieces[i]->IsFinished()) return;
  state = 3;
}

void EffectWave::Draw(platform::Surface* surface) {
  if (state != 1 && state != 2) return;
  for (WavePiece* p : pieces)
    if (p && p->GetState() && !p->IsFinished()) p->Draw(surface);
}

void EffectWave::Strike() {
  if (state != 1 || !battle) return;
  for (int i = step; i >= firstStep; --i) {
    const int right = mirror ? startX + kPitch * i + kPitch : startX - kPitch * i + 64;
    // The newest place gets 6, the one before it 9, then 12. Strips are 64 wide at a pitch of 48,
    // so neighbours overlap by 16.
    const int threshold = kNewestThreshold + kThresholdByAge * (step - i);
    StrikeRows(*battle, row - (kStrikeRows - 1), row, right - 64, right, threshold, battle::kSoldierFlung, 1);
  }
}

}  // namespace effects

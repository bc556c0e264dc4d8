/*
 * Runs a group of burst emitters as one move. Init loads the two pictures that the emitters
 * borrow, and the first Tick creates and starts the emitters, so their clocks and sounds begin
 * there and not at Init. Later Ticks advance the live ones, while DrawRow and ApplyRow pass a row
 * to the emitters standing on it.
 */
#include "effects/stream/burst_stream_effect.h"

#include <new>

#include "effects/pieces/strike.h"

namespace effects {

namespace {
constexpr BurstStreamTier kTier1 = {{17}, 1};
constexpr BurstStreamTier kTier2 = {{7, 17, 27}, 3};
// Six rows fill every place an effect has; the shorter tiers leave zeros that rowCount keeps from
// being used.
constexpr BurstStreamTier kTier3 = {{4, 9, 14, 19, 24, 29}, 6};
}  // namespace

BurstStreamEffect1::BurstStreamEffect1() : BurstStreamEffect(kTier1) {}
BurstStreamEffect2::BurstStreamEffect2() : BurstStreamEffect(kTier2) {}
BurstStreamEffect3::BurstStreamEffect3() : BurstStreamEffect(kTier3) {}

int BurstStreamEffect::Init(battle::BattleScene* battle_) {
  battle = battle_;
  if (!battle) return 0;
  mirror = IsMirrored(*battle) ? 1 : 0;
  if (!headArt.Load(headPicture_, mirror != 0, kMirrorCell)) return 0;
  if (!pieceArt.Load("03", mirror != 0, kMirrorCell)) return 0;
  return 1;
}

int BurstStreamEffect::DrawRow(platform::Surface* surface, int row) {
  for (auto& e : emitters)
    if (Live(e) && e->row == row) e->Draw(surface);
  return 1;
}

int BurstStreamEffect::ApplyRow(int row, battle::BattleScene*) {
  for (auto& e : emitters)
    if (Live(e) && e->row == row) e->Strike();
  return 1;
}

int BurstStreamEffect::Tick() {
  bool busy = false;
  if (!started_) {
    started_ = true;
    const int startX = mirror ? kMirroredStartX : kStartX;
    for (int place = 0; place < tier_.rowCount; ++place) {
      emitters[place].reset(new (std::nothrow) BurstEmitter(look_));
      // An emitter that cannot start stays in state 0 and counts as done.
      if (emitters[place] &&
          emitters[place]->Start(0, startX, tier_.rows[place], headArt.get(), pieceArt.get(), battle))
        busy = true;
    }
    // If no emitter could start, the effect reports its end on this first call.
    return busy ? 1 : 0;
  }
  for (auto& e : emitters)
    if (Live(e)) {
      // The result is ignored, so the tick in which an emitter finishes still counts as busy and
      // the next one skips it.
      e->Tick();
      busy = true;
    }
  return busy ? 1 : 0;
}

int BurstStreamEffect::Release() {
  headArt.Reset();
  pieceArt.Reset();
  for (auto& e : emitters) e.reset();
  return 1;
}

battle::SpecialMoveEffect* MakeBurstStreamEffect(const MoveBinding& binding) {
  switch (binding.tier) {
    case 1:
      return new (std::nothrow) BurstStreamEffect1();
    case 2:
      return new (std::nothrow) BurstStreamEffect2();
    case 3:
      return new (std::nothrow) BurstStreamEffect3();
  }
  // Callers get null for an unknown tier, as they do when memory runs out.
  return nullptr;
}

}  // namespace effects

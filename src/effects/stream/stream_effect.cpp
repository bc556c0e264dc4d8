/*
 * Sweeps one to three rows with stream emitters. Init loads the shared picture, and Tick creates
 * the emitters place by place as MayStart allows, then advances them until they reach state 3.
 * DrawRow and ApplyRow match an emitter by its drawRow, which is one less than the row its tier
 * lists.
 */
#include "effects/stream/stream_effect.h"

#include <new>

#include "effects/pieces/strike.h"

namespace effects {

namespace {

constexpr StreamTier kTier1 = {"03", {16}, 1, 0, false, -1};
constexpr StreamTier kTier2 = {"03", {9, 25}, 2, 0, false, -1};
// Place 1, row 16, leads here, and rows 9 and 25 wait for it.
constexpr StreamTier kTier3 = {"03", {9, 16, 25}, 3, 1, true, -1};
constexpr StreamTier kTier3B = {"03b", {9, 16, 25}, 3, 1, true, -1};
// Same rows and order, but the leader's pieces are blended.
constexpr StreamTier kTier3C = {"03c", {9, 16, 25}, 3, 1, true, 1};
constexpr StreamTier kTier3D = {"03d", {9, 16, 25}, 3, 1, true, -1};

constexpr int kLeaderLead = 4;  // pieces the leader lays before the others start

}  // namespace

StreamEffect1::StreamEffect1() : StreamEffect(kTier1) {}
StreamEffect2::StreamEffect2() : StreamEffect(kTier2) {}
StreamEffect3::StreamEffect3() : StreamEffect(kTier3) {}
StreamEffect3B::StreamEffect3B() : StreamEffect(kTier3B) {}
StreamEffect3C::StreamEffect3C() : StreamEffect(kTier3C) {}
StreamEffect3D::StreamEffect3D() : StreamEffect(kTier3D) {}

int StreamEffect::Init(battle::BattleScene* battle_) {
  battle = battle_;
  if (!battle) return 0;
  mirror = IsMirrored(*battle) ? 1 : 0;
  return LoadArt(mirror);
}

// Virtual, so a derived effect can load its picture differently while Init stays the same.
int StreamEffect::LoadArt(int mirror_) {
  return art.Load(tier_.picture, mirror_ != 0, StreamEmitter::kPieceStep) ? 1 : 0;
}

int StreamEffect::DrawRow(platform::Surface* surface, int row) {
  for (auto& e : emitters)
    if (e && (e->state == 1 || e->state == 2) && e->drawRow == row) e->Draw(surface);
  return 1;
}

int StreamEffect::ApplyRow(int row, battle::BattleScene*) {
  for (auto& e : emitters)
    if (e && (e->state == 1 || e->state == 2) && e->drawRow == row) e->Strike();
  return 1;
}

// The leader's count is read live, and Tick visits places in order. When a leader in place 1
// reaches 4, place 2 can start in that same Tick but place 0 waits for the next one.
bool StreamEffect::MayStart(int place) const {
  if (place == tier_.leader || !tier_.outerWait) return true;
  const StreamEmitter* leader = emitters[tier_.leader].get();
  return leader && (leader->state == 1 || leader->state == 2) && leader->count >= kLeaderLead;
}

int StreamEffect::Tick() {
  const int startX = mirror ? kMirroredStartX : kStartX;
  bool busy = false;
  for (int place = 0; place < tier_.rowCount; ++place) {
    std::unique_ptr<StreamEmitter>& e = emitters[place];
    if (!e) {
      // Counting a waiting place as busy keeps the effect alive until it has started; a failed
      // allocation is likewise tried again on the next Tick.
      busy = true;  // created now or still waiting for the leader
      if (!MayStart(place)) continue;
      e.reset(new (std::nothrow) StreamEmitter(place == tier_.blendPlace ? 1 : 0));
      if (e) e->Start(mirror, 0, startX, tier_.rows[place], art.get(), battle);
    } else if (e->state < 3) {
      e->Tick();
      busy = true;
    }
  }
  return busy ? 1 : 0;
}

int StreamEffect::Release() {
  art.Reset();
  for (auto& e : emitters) e.reset();
  return 1;
}

battle::SpecialMoveEffect* MakeStreamEffect(const MoveBinding& binding) {
  switch (binding.tier) {
    case 1:
      return new (std::nothrow) StreamEffect1();
    case 2:
      return new (std::nothrow) StreamEffect2();
    case 3:
      switch (binding.variant) {
        case 0:
          return new (std::nothrow) StreamEffect3();
        case 'B':
          return new (std::nothrow) StreamEffect3B();
        case 'C':
          return new (std::nothrow) StreamEffect3C();
        case 'D':
          return new (std::nothrow) StreamEffect3D();
      }
  }
  // Reached for an unknown tier and for a tier 3 variant other than 0, B, C or D. Tiers 1 and 2
  // ignore the variant.
  return nullptr;
}

}  // namespace effects

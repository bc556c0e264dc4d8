/*
 * Runs a battle move of short strikes scattered over random rows, each a flickering bolt followed
 * by a burst. Tick fills empty places in quick succession and steps the particles through both
 * stages; DrawRow paints the ones on a row and ApplyRow strikes around those in the burst stage.
 * The effect owns the two sheets and the particles borrow them, and each place is used once, so
 * the tier's count is the total number of bolts.
 */
#include "effects/particle/lightning_particle.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/pieces/sheet_cell.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "effects/particle/particle_places.h"
#include "engine/random.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects::particle {

namespace {
constexpr uint32_t kBoltTime = 100;    // more than this, then the burst
constexpr uint32_t kBurstPeriod = 50;  // at least this between burst cells
constexpr int kBolts[3] = {5, 7, 9};   // by tier
}  // namespace

int LightningParticle::Start(int x_, int row_, platform::Surface* burst, platform::Surface* bolt,
                             battle::BattleScene* battle_) {
  if (!burst || !bolt || !battle_) return 0;
  x = x_;
  row = row_;
  burstArt = burst;
  boltArt = bolt;
  battle = battle_;
  state = 1;
  frame = 0;
  lastTick = platform::Ticks();
  burstCellWidth = burst->Width() / 8;
  burstCellHeight = burst->Height() / 2;
  boltCellWidth = bolt->Width() / 4;
  boltHeight = bolt->Height();
  if (engine::Random(3) == 0) {
    sound07.Open("07");
    sound07.Play(false);
    sound08.Open("08");
  }
  return 1;
}

int LightningParticle::Step() {
  const uint32_t now = platform::Ticks();
  if (state == 1) {
    // The flicker changes cell on every Step call, while the clock decides only when the bolt
    // ends.
    frame = (frame + 1) % 4;
    if (now - lastTick > kBoltTime) {
      lastTick = now;
      state = 2;
      // The bolt leaves frame anywhere from 0 to 3, and the burst has to start at its first cell.
      frame = 0;
      sound07.Stop();
      sound08.Play(false);
    }
    return 1;
  }
  if (state == 2) {
    if (now - lastTick >= kBurstPeriod) {
      lastTick = now;
      // Sixteen cells of at least 50 ms keep the burst, and with it the strikes, going for 800 ms
      // or more.
      if (++frame > 15) {
        state = 3;
        return 0;
      }
    }
    return 1;
  }
  return 0;
}

int LightningParticle::Draw(platform::Surface* surface) {
  // An unstarted particle has a null battle and row 0, and DrawPlacesOnRow can still call this for
  // it, so the check must come before ProjectX.
  if (!battle) return 0;
  const int sx = ProjectX(*battle, x, row);
  const int bottom = battle->rowY[row] + 246;
  if (state == 1)
    return DrawViewCell(surface, boltArt, SheetCell(frame, 0, boltCellWidth, boltHeight), sx, bottom - boltHeight,
                           *battle, true);
  if (state == 2)
    return DrawViewCell(surface, burstArt, SheetCell(frame % 8, frame / 8, burstCellWidth, burstCellHeight), sx,
                           bottom + 32 - burstCellHeight, *battle, true);
  return 0;
}

void LightningParticle::Strike() {
  if (state != 2) return;
  StrikeRows(*battle, row - 2, row + 1, x - 32, x + 128, 9, battle::kSoldierFlung);
}

int LightningParticleEffect::Init(battle::BattleScene* battle_) {
  if (!battle_) return 0;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  // A missing sheet does not fail Init: Start then refuses each bolt, the places fill with
  // unstarted ones and Tick still reaches 0.
  burstArt.Load("04b");
  boltArt.Load("09");
  return 1;
}

int LightningParticleEffect::Release() {
  burstArt.Reset();
  boltArt.Reset();
  return 1;
}

LightningParticleEffectTier::LightningParticleEffectTier(int tier) : count(kBolts[std::clamp(tier, 1, 3) - 1]) {}

int LightningParticleEffectTier::Init(battle::BattleScene* battle_) {
  if (!LightningParticleEffect::Init(battle_)) return 0;
  lastSpawn = 0;
  return 1;
}

int LightningParticleEffectTier::DrawRow(platform::Surface* surface, int row) {
  DrawPlacesOnRow(particles, count, surface, row);
  return 1;
}

int LightningParticleEffectTier::Tick() {
  // Done is state 3 here. With the default of 2 a bolt would stop being stepped as its burst
  // begins and would stay in the striking state.
  const int result = StepPlaces<3>(particles, count, [&](int, std::unique_ptr<LightningParticle>& p) {
    const uint32_t now = platform::Ticks();
    // After 25 ms the chance is 25 in 50, and from 50 ms on a bolt is certain.
    if (static_cast<uint32_t>(engine::Random(50)) >= now - lastSpawn) return;
    lastSpawn = now;
    const int row = 6 + engine::Random(22);
    const int r = engine::Random(static_cast<int>(550 / RowScale(row)));
    p = std::make_unique<LightningParticle>();
    p->Start(mirror ? 150 + r : -150 - r, row, burstArt.get(), boltArt.get(), battle);
  });
  return result;
}

int LightningParticleEffectTier::ApplyRow(int row, battle::BattleScene*) {
  for (int i = 0; i < count; ++i)
    if (particles[i] && particles[i]->row == row) particles[i]->Strike();
  return 0;
}

int LightningParticleEffectTier::Release() {
  LightningParticleEffect::Release();
  for (auto& p : particles) p.reset();
  return 1;
}

battle::SpecialMoveEffect* MakeLightningParticleEffect(const MoveBinding& binding) {
  return new LightningParticleEffectTier(binding.tier);
}

}  // namespace effects::particle

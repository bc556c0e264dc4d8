/*
 * Runs three related battle moves with one particle type, where kind selects the main picture, its
 * animation table, its offset and the looping sounds. Init loads four sheets; Tick fills empty
 * places at random moments and steps the running particles, which share those sheets through raw
 * pointers. DrawRow paints and ApplyRow strikes for the particles on one row. A particle is never
 * replaced once its place is filled, so the move ends when all of its places are used up and
 * finished.
 */
#include "effects/particle/ice_particle.h"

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
constexpr uint32_t kStepPeriod = 65;   // more than this between steps
constexpr int kPlaces[3] = {2, 4, 8};  // by tier
constexpr int kRows[6] = {5, 9, 13, 17, 21, 25};
// Cells grow to 3, hold for six steps and shrink again. The length must match the 12 that Draw
// uses as its limit for kIce, as the 8 entries below match the limit for the other kinds.
constexpr int kIceCells[12] = {0, 1, 2, 3, 3, 3, 3, 3, 3, 2, 1, 0};
constexpr int kSwarmCells[8] = {0, 1, 2, 3, 3, 2, 1, 0};
const char* const kMainArt[3] = {"12", "11", "13"};
}  // namespace

int IceParticle::Start(int x_, int row_, int kind_, platform::Surface* main, platform::Surface* ground,
                       platform::Surface* splash, platform::Surface* splash_mirrored, int mirror_,
                       battle::BattleScene* battle_) {
  // Nothing is assigned before this check, so a refused particle keeps state 0: it is not stepped,
  // drawn or struck with, but still holds its place.
  if (!main || !ground || !splash || !splash_mirrored || !battle_) return 0;
  x = x_;
  row = row_;
  kind = kind_;
  mainArt = main;
  groundArt = ground;
  splashArt = splash;
  splashMirrored = splash_mirrored;
  mirror = mirror_;
  battle = battle_;
  frame = 0;
  state = 1;
  lastTick = platform::Ticks();
  mainCellWidth = main->Width() / 4;
  mainHeight = main->Height();
  groundWidth = ground->Width();
  groundHeight = ground->Height();
  splashCellWidth = splash->Width() / 8;
  splashCellHeight = splash->Height() / 2;
  return 1;
}

int IceParticle::Step() {
  if (state != 1) return 0;
  const uint32_t now = platform::Ticks();
  if (now - lastTick <= kStepPeriod) return 1;
  lastTick = now;
  if (++frame > 15) {
    state = 2;
    return 0;
  }
  return 1;
}

int IceParticle::Draw(platform::Surface* surface) {
  if (state != 1 || !battle) return 0;
  const int sx = ProjectX(*battle, x, row);
  const int base = battle->rowY[row] + 256;
  // The ground and main pictures go before the splash does: for kIce steps 12 to 15 show the
  // splash alone, for the others steps 8 to 15.
  const int shown = kind == kIce ? 12 : 8;
  if (frame < shown)
    DrawViewCell(surface, groundArt, groundArt->Bounds(), sx - groundWidth / 2, base - groundHeight / 2, *battle,
                    false);
  if (frame < 16) {
    const platform::Rect cell = SheetCell(frame % 8, frame / 8, splashCellWidth, splashCellHeight);
    DrawViewCell(surface, splashArt, cell, sx, base - splashCellHeight, *battle, false);
    DrawViewCell(surface, splashMirrored, cell, sx - splashCellWidth, base - splashCellHeight, *battle,
                    false);
  }
  if (frame < shown) {
    const int c = kind == kIce ? kIceCells[frame] : kSwarmCells[frame];
    int dx = 0, dy = 0;
    if (kind == kBeast) dx = 16, dy = 16;
    if (kind == kInsect) dx = 12, dy = 14;
    // The offset points right when mirrored and left otherwise.
    if (!mirror) dx = -dx;
    DrawViewCell(surface, mainArt, SheetCell(c, 0, mainCellWidth, mainHeight), sx - mainCellWidth / 2 + dx,
                    base - mainHeight + dy, *battle, false);
  }
  return 1;
}

void IceParticle::Strike() {
  // The strike repeats on each call through all 16 steps, including those after the main picture
  // has gone.
  if (state != 1) return;
  StrikeRows(*battle, row - 4, row + 3, x - 32, x + 128, 8, battle::kSoldierFlung);
}

int IceParticleEffect::Init(battle::BattleScene* battle_) {
  if (!battle_) return 0;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  // Missing pictures leave the particles unstarted, not the effect.
  mainArt.Load(kMainArt[std::clamp(kind, 0, 2)], mirror, 64);
  groundArt.Load("14");
  splashArt.Load("03");
  splashMirrored.Load("03", true, 64);
  return 1;
}

int IceParticleEffect::Release() {
  mainArt.Reset();
  groundArt.Reset();
  splashArt.Reset();
  splashMirrored.Reset();
  return 1;
}

IceParticleEffectTier::IceParticleEffectTier(int kind, int tier)
    : IceParticleEffect(kind), count(kPlaces[std::clamp(tier, 1, 3) - 1]) {}

int IceParticleEffectTier::Init(battle::BattleScene* battle_) {
  if (!IceParticleEffect::Init(battle_)) return 0;
  lastSpawn = 0;
  sound.Open(kind == kIce ? "06" : "11");
  if (kind == kInsect) sound08.Open("08");
  sound.Play(true);
  sound08.Play(true);
  return 1;
}

int IceParticleEffectTier::DrawRow(platform::Surface* surface, int row) {
  DrawPlacesOnRow(particles, count, surface, row);
  return 1;
}

int IceParticleEffectTier::Tick() {
  const int result = StepPlaces(particles, count, [&](int, std::unique_ptr<IceParticle>& p) {
    const uint32_t now = platform::Ticks();
    // The chance grows with the time since the last spawn: after 150 ms it is 150 in 300, from 300
    // ms on it is certain. Right after a spawn the gap is 0 and the test always returns, which
    // keeps places from filling in the same millisecond.
    if (static_cast<uint32_t>(engine::Random(300)) >= now - lastSpawn) return;
    lastSpawn = now;
    const int row = kRows[engine::Random(6)] + 1;
    const int x = mirror ? 150 + engine::Random(700) : -140 - engine::Random(700);
    p = std::make_unique<IceParticle>();
    p->Start(x, row, kind, mainArt.get(), groundArt.get(), splashArt.get(), splashMirrored.get(), mirror, battle);
  });
  // The other kinds keep their loops playing until Release closes them.
  if (result == 0 && kind == kIce) sound.Stop();
  return result;
}

int IceParticleEffectTier::ApplyRow(int row, battle::BattleScene*) {
  for (int i = 0; i < count; ++i)
    if (particles[i] && particles[i]->state == 1 && particles[i]->row == row)
      particles[i]->Strike();
  return 0;
}

int IceParticleEffectTier::Release() {
  IceParticleEffect::Release();
  for (auto& p : particles) p.reset();
  sound.Close();
  sound08.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeIceParticleEffect(const MoveBinding& binding) {
  return new IceParticleEffectTier(kIce, binding.tier);
}
battle::SpecialMoveEffect* MakeInsectParticleEffect(const MoveBinding& binding) {
  return new IceParticleEffectTier(kInsect, binding.tier);
}
battle::SpecialMoveEffect* MakeBeastParticleEffect(const MoveBinding& binding) {
  return new IceParticleEffectTier(kBeast, binding.tier);
}

}  // namespace effects::particle

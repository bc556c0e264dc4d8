/*
 * Runs a battle move whose projectiles are all launched at once by Init, on random rows and at
 * random speeds. Tick moves each one through flight and burning, DrawRow paints those on a row,
 * and ApplyRow strikes only around those that have landed. Flight advances once per Step call
 * while burning runs on the clock, so the call rate sets how long the flight takes.
 */
#include "effects/particle/fire_particle.h"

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
constexpr uint32_t kBurnPeriod = 60;   // more than this between burning cells
constexpr uint32_t kLateWhoosh = 600;  // more than this after the throw
constexpr int kLastCell = 15;
constexpr int kFireballs[3] = {4, 16, 32};  // by tier
}  // namespace

int FireParticle::Start(int x_, int row_, int speedX_, int speedY_, platform::Surface* art_,
                        battle::BattleScene* battle_) {
  if (!art_ || !battle_) return 0;
  art = art_;
  battle = battle_;
  row = row_;
  x = x_;
  speedX = speedX_;
  speedY = speedY_;
  cellWidth = art->Width() / 8;
  cellHeight = art->Height() / 2;
  const int line = GroundY(*battle, row);
  // The flight starts on the ground line itself, so speedY must be negative or the first Step
  // lands it at once.
  y = ground = std::max(line, line + cellHeight / 2);
  gravity = 4;
  frame = 0;
  state = 1;
  lastTick = platform::Ticks();
  latePlayed = 1;
  if (engine::Random(3) == 0) {
    // Only what is played is opened: 40 slots are shared by the whole game.
    sound14.Open("14");
    sound14.Play(false);
    sound02.Open("02");
    latePlayed = 0;
  }
  return 1;
}

int FireParticle::Step() {
  const uint32_t now = platform::Ticks();
  if (state == 1) {
    x += speedX;
    y += speedY;
    speedY += gravity;
    // Here lastTick is still the time of the throw; landing reuses it for the burn. The second
    // whoosh is therefore heard only if the flight lasts longer than kLateWhoosh.
    if (latePlayed == 0 && now - lastTick > kLateWhoosh) {
      sound14.Play(false);
      latePlayed = 1;
    }
    if (y >= ground) {
      y = ground;
      state = 2;
      lastTick = now;
      sound14.Stop();
      sound02.Play(false);
      // Cell 0 is the flying picture, so burning starts at 1 and ends when frame would pass 15.
      frame = 1;
    }
    return 1;
  }
  if (state == 2) {
    if (now - lastTick > kBurnPeriod) {
      lastTick = now;
      if (++frame > kLastCell) {
        state = 3;
        sound02.Stop();
        return 0;
      }
    }
    return 1;
  }
  return 0;
}

int FireParticle::Draw(platform::Surface* surface) {
  if ((state != 1 && state != 2) || !battle) return 0;
  const int cell = state == 1 ? 0 : frame;
  if (cell > kLastCell) return 0;
  const int sx = ProjectX(*battle, x, row);
  return DrawViewCell(surface, art, SheetCell(cell % 8, cell / 8, cellWidth, cellHeight), sx, y - cellHeight,
                         *battle, false)
             ? 1
             : 0;
}

void FireParticle::Strike() {
  // Landed fireballs strike again on each call for as long as they burn; those in flight do
  // nothing.
  if (state != 2) return;
  StrikeRows(*battle, row - 5, row + 1, x - 64, x + 128, 20, battle::kSoldierFlung, 1);
}

FireParticleEffect::FireParticleEffect(int tier) : count(kFireballs[std::clamp(tier, 1, 3) - 1]) {}

int FireParticleEffect::Init(battle::BattleScene* battle_) {
  if (!battle_) return 0;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  if (!art.Load("04", mirror, 64)) return 0;
  battle->MakeTintedSheets(mirror);
  tinted_ = true;
  for (int i = 0; i < count; ++i) {
    const int row = 6 + engine::Random(23);
    const int x = mirror ? -70 - engine::Random(190) : 70 + engine::Random(190);
    const int speed_x = mirror ? 16 + engine::Random(50) : -16 - engine::Random(50);
    particles[i] = std::make_unique<FireParticle>();
    // With -33 and gravity 4 the height after n steps is 2n*n - 35n: the peak is 153 px up at step
    // 9, and step 18 would end 18 px below the ground, so Step clamps it there.
    particles[i]->Start(x, row, speed_x, -33, art.get(), battle);
  }
  // The comparison dereferences both places, so each one below count must be filled first.
  std::stable_sort(particles, particles + count, [](const auto& a, const auto& b) { return a->row < b->row; });
  return 1;
}

int FireParticleEffect::DrawRow(platform::Surface* surface, int row) {
  DrawPlacesOnRow(particles, count, surface, row);
  return 0;
}

int FireParticleEffect::Tick() {
  int result = 0;
  for (int i = 0; i < count; ++i) {
    FireParticle* p = particles[i].get();
    // Nothing is respawned, so an empty place counts as finished here.
    if (!p || p->state == 0 || p->state >= 3) continue;
    p->Step();
    result = 1;
  }
  return result;
}

int FireParticleEffect::ApplyRow(int row, battle::BattleScene*) {
  for (int i = 0; i < count; ++i)
    if (particles[i] && particles[i]->row == row) particles[i]->Strike();
  return 0;
}

int FireParticleEffect::Release() {
  art.Reset();
  for (auto& p : particles) p.reset();
  // The flag keeps a failed Init or a second Release from freeing sheets this effect did not make;
  // battle may be null then.
  if (tinted_) battle->FreeTintedSheets();
  tinted_ = false;
  return 1;
}

battle::SpecialMoveEffect* MakeFireParticleEffect(const MoveBinding& binding) {
  return new FireParticleEffect(binding.tier);
}

}  // namespace effects::particle

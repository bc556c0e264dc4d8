/*
 * Runs a battle move that raises all its whirlwinds on the first Tick and lets them turn for about
 * six seconds. Each is a tower of pictures borrowed from the effect, painted row by row through
 * DrawRow. Striking is separate from the whirlwinds' positions: ApplyRow sweeps the whole affected
 * army at intervals and blows standing soldiers up by chance. Init prepares brightened sheets for
 * that army, and Release gives them back and clears the marks.
 */
#include "effects/particle/wind_particle.h"

#include <algorithm>
#include <string>

#include "battle/field/battle_scene.h"
#include "effects/pieces/sheet_cell.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "effects/particle/particle_places.h"
#include "effects/pieces/army_tint.h"
#include "engine/display/pixel_effects.h"
#include "engine/random.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects::particle {

namespace {
constexpr uint32_t kLifetime = 6001;    // at least this after the start
constexpr uint32_t kTurnPeriod = 30;    // more than this between cells
constexpr uint32_t kStrikePeriod = 24;  // more than this between strikes
constexpr int kTowerGap = 21;
}  // namespace

int WindParticle::Start(uint32_t startTick_, int x_, int row_, platform::Surface* const* frames_,
                        battle::BattleScene* battle_) {
  if (!battle_) return 0;
  // All pictures are checked before any field is set, so Draw never meets a tower with a gap.
  for (int i = 0; i < kWindPictures; ++i)
    if (!frames_[i]) return 0;
  startTick = startTick_;
  x = x_;
  row = row_;
  battle = battle_;
  state = 1;
  // A random first cell keeps the whirlwinds from turning in step.
  frame = engine::Random(4);
  lastTick = platform::Ticks();
  for (int i = 0; i < kWindPictures; ++i) {
    frames[i] = frames_[i];
    widths[i] = frames_[i]->Width();
    heights[i] = frames_[i]->Height() / 4;
  }
  return 1;
}

int WindParticle::Step() {
  if (state != 1) return 0;
  const uint32_t now = platform::Ticks();
  if (now - startTick >= kLifetime) {
    state = 2;
    return 0;
  }
  if (now - lastTick > kTurnPeriod) {
    lastTick = now;
    frame = (frame + 1) % 4;
  }
  return 1;
}

int WindParticle::Draw(platform::Surface* surface) {
  // A finished whirlwind stays in its last cell until the effect ends.
  if (state < 1 || !battle) return 0;
  const int sx = ProjectX(*battle, x, row);
  int bottom = std::min(battle->rowY[row] + 256, ViewRect(*battle).bottom - 5);
  for (int i = 0; i < kWindPictures; ++i) {
    // Each picture is a strip of four cells, and each one higher in the tower shows the next cell:
    // with frame 2 they run 2, 3, 0, 1.
    const int c = (frame + i) % 4;
    DrawViewCell(surface, frames[i], SheetCell(0, c, widths[i], heights[i]), sx - widths[i] / 2, bottom - heights[i],
                    *battle, true);
    bottom -= kTowerGap;
  }
  return 1;
}

// Tick divides by count, so it must not be 0.
WindParticleEffect::WindParticleEffect(int count_) : count(std::clamp(count_, 1, 6)) {}

int WindParticleEffect::LoadFramesNamed(const char* suffix) {
  int loaded = 0;
  for (int i = 0; i < kWindPictures; ++i) {
    std::string name = "23";
    // The letter goes before the suffix, so with suffix "a" the first picture is "23aa".
    name += static_cast<char>('a' + i);
    name += suffix;
    loaded += frames[i].Load(name) ? 1 : 0;
  }
  return loaded == kWindPictures ? 1 : 0;
}

int WindParticleEffect::LoadFrames() { return LoadFramesNamed(""); }
int WindParticleEffectA::LoadFrames() { return LoadFramesNamed("a"); }

int WindParticleEffect::Init(battle::BattleScene* battle_) {
  if (!battle_) return 0;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  LoadFrames();  // without its pictures the whirlwinds stay unstarted
  BrightenArmy();
  sound04.Open("04");
  sound04.Play(true);
  return 1;
}

void WindParticleEffect::BrightenArmy() {
  CopyTintedSheets(*battle, AffectedArmyOf(*battle).armyA,
                   [](platform::Surface& sheet) { engine::BrightenRect(sheet, sheet.Bounds()); });
  battle->tintedInUse = 1;
  brightened_ = true;
  // The marks start cleared; ApplyRow sets them one by one on the soldiers it blows up.
  ClearTint();
}

void WindParticleEffect::ClearTint() { MarkStanding(*battle, AffectedArmyOf(*battle).armyA, 0); }

int WindParticleEffect::DrawRow(platform::Surface* surface, int row) {
  DrawPlacesOnRow(particles, count, surface, row);
  return 1;
}

int WindParticleEffect::Tick() {
  const int result = StepPlaces(particles, count, [&](int i, std::unique_ptr<WindParticle>& p) {
    const int row = 6 + engine::Random(23);
    const int c = 600 / count;
    const int r = engine::Random(std::max(1, static_cast<int>(c / RowScale(row))));
    // Each place gets its own band of c, with r spreading it inside: for count 3 and i 1, c is 200
    // and x is -400 - r, or 430 + r when mirrored. On rows with a scale below 1, r can reach into
    // the next band.
    const int x = mirror ? r + i * c + 230 : -r - i * c - 200;
    platform::Surface* pictures[kWindPictures];
    for (int k = 0; k < kWindPictures; ++k) pictures[k] = frames[k].get();
    p = std::make_unique<WindParticle>();
    p->Start(platform::Ticks(), x, row, pictures, battle);
  });
  if (result == 0) sound04.Stop();
  return result;
}

int WindParticleEffect::ApplyRow(int row, battle::BattleScene*) {
  // The sweep below covers every row itself, so it runs for the last row only and not once per
  // row.
  if (row != battle::kDepthRows - 1) return 0;
  const uint32_t now = platform::Ticks();
  if (now - lastStrike <= kStrikePeriod) return 0;
  lastStrike = now;
  AffectedArmy army = AffectedArmyOf(*battle);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r]) {
      if (s.state != battle::kSoldierStanding) continue;
      const int c = std::max(1, (s.morale / 20 + s.guard) / 10);
      // Morale and guard lower the chance: morale 100 and guard 25 give c = (5 + 25) / 10 = 3, so
      // with 3 whirlwinds a strike hits when a roll out of 1500 is below 5, or 1 in 300. The
      // minimum of 1 for c keeps the range from being 0.
      if (engine::Random(c * 500) >= count + 2) continue;
      battle->SetSoldierState(&s, battle::kSoldierBlownUp);
      s.tinted = 1;
    }
  }
  return 0;
}

int WindParticleEffect::Release() {
  for (auto& p : particles) p.reset();
  sound04.Close();
  for (EffectArt& f : frames) f.Reset();
  // Without a successful Init battle may be null, and ClearTint dereferences it.
  if (brightened_) {
    battle->FreeTintedSheets();
    ClearTint();
  }
  brightened_ = false;
  return 1;
}

// Nothing here keeps the pointer, so the caller has to delete the effect.
battle::SpecialMoveEffect* MakeWindParticleEffect(const MoveBinding& binding) {
  if (binding.variant == 'A') return new WindParticleEffectA(binding.arg);
  return new WindParticleEffect(binding.arg);
}

}  // namespace effects::particle

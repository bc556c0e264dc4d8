/*
 * Runs a battle move that puts up animated columns and strikes the rows around them. Init loads
 * the sheet and has the battle make tinted sheets; Tick then fills empty places over time and
 * steps the running columns, while DrawRow and ApplyRow paint and strike for one row. A finished
 * column keeps its place, so count is the total for the whole move and Tick returns 0 once all are
 * done. Columns hold raw pointers to the effect's sheet and battle, which must outlive their use.
 */
#include "effects/particle/earth_particle.h"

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
constexpr uint32_t kStepPeriod = 38;    // more than this between steps
constexpr uint32_t kSpawnPeriod = 200;  // more than this between new columns
constexpr int kCellGap = 32;
constexpr int kColumns[3] = {2, 4, 8};  // by tier
constexpr int kRows[6] = {6, 10, 14, 18, 22, 25};
}  // namespace

int EffectParticle::Start(int x_, int row_, int riseSteps_, platform::Surface* art_, battle::BattleScene* battle_) {
  if (!art_ || !battle_) return 0;
  x = x_;
  row = row_;
  riseSteps = riseSteps_;
  art = art_;
  battle = battle_;
  frame = loops = risen = 0;
  state = 1;
  lastTick = platform::Ticks();
  cellWidth = art->Width() / 8;
  cellHeight = art->Height();
  return 1;
}

int EffectParticle::Step() {
  if (state >= 2) return 0;
  if (loops >= 3) {
    state = 2;
    return 0;
  }
  const uint32_t now = platform::Ticks();
  // Unsigned subtraction stays right when the tick counter wraps: from 4294967290 to 20 it gives
  // 26.
  if (now - lastTick <= kStepPeriod) return 1;
  lastTick = now;
  if (risen < riseSteps) {
    ++risen;
    frame = 0;
  } else if (++frame > 7) {
    ++loops;
    // After the third pass frame stays at 8, so Draw skips every cell until the next Step sets
    // state 2.
    if (loops <= 2) frame = 0;
  }
  return 1;
}

int EffectParticle::Draw(platform::Surface* surface) {
  if (state < 1 || state > 1 || !battle) return 0;
  const platform::Rect view = ViewRect(*battle);
  int bottom = std::max(GroundY(*battle, row) + cellHeight / 2, 240);
  if (bottom > view.bottom) bottom = view.bottom - 10;
  bottom -= kCellGap * risen;
  const int sx = ProjectX(*battle, x, row);
  for (int k = risen; k >= 0; --k) {
    // The top cell shows frame and each cell below is one further on. In the last pass cells past
    // 7 are left out, so the column empties from the ground up: with risen 8 and frame 3, the top
    // five show 3 to 7 and the lower four are gone.
    const int c = frame + risen - k;
    if (!(loops >= 2 && c >= 8))
      DrawViewCell(surface, art, SheetCell(c % 8, 0, cellWidth, cellHeight), sx, bottom - cellHeight, *battle,
                      true);
    bottom += kCellGap;
  }
  return 1;
}

void EffectParticle::Strike() {
  if (state != 1) return;
  StrikeRows(*battle, row - 3, row + 2, x - 32, x + 128, 2, battle::kSoldierFlung, 1);
}

int EarthParticleEffect::Init(battle::BattleScene* battle_) {
  if (!battle_) return 0;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  if (!art.Load("01", mirror, 64)) return 0;
  battle->MakeTintedSheets(mirror);
  tinted_ = true;
  return 1;
}

int EarthParticleEffect::Release() {
  art.Reset();
  if (tinted_) battle->FreeTintedSheets();
  tinted_ = false;
  return 1;
}

EarthParticleEffectTier::EarthParticleEffectTier(int tier)
    : count(kColumns[std::clamp(tier, 1, 3) - 1]), tier_(std::clamp(tier, 1, 3)) {}

int EarthParticleEffectTier::Init(battle::BattleScene* battle_) {
  if (!EarthParticleEffect::Init(battle_)) return 0;
  lastSpawn = 0;
  sound09.Open("09");
  soundA.Open(tier_ >= 3 ? "02" : "01");
  sound09.Play(true);
  soundA.Play(true);
  return 1;
}

int EarthParticleEffectTier::DrawRow(platform::Surface* surface, int row) {
  DrawPlacesOnRow(particles, count, surface, row);
  return 0;
}

int EarthParticleEffectTier::Tick() {
  const int result = StepPlaces(particles, count, [&](int, std::unique_ptr<EffectParticle>& p) {
    const uint32_t now = platform::Ticks();
    // The first place filled resets lastSpawn, so the other empty places wait for a later Tick.
    if (now - lastSpawn <= kSpawnPeriod) return;
    lastSpawn = now;
    const int row = kRows[engine::Random(6)];
    // Dividing by the row's scale widens the spread where the scale is small: 0.5 gives 800
    // instead of 400.
    const int r = engine::Random(static_cast<int>(400 / RowScale(row)));
    p = std::make_unique<EffectParticle>();
    p->Start(mirror ? 150 + r : -180 - r, row, 8, art.get(), battle);
  });
  return result;
}

int EarthParticleEffectTier::ApplyRow(int row, battle::BattleScene*) {
  for (int i = 0; i < count; ++i)
    if (particles[i] && particles[i]->state == 1 && particles[i]->row == row)
      particles[i]->Strike();
  return 0;
}

int EarthParticleEffectTier::Release() {
  EarthParticleEffect::Release();
  for (auto& p : particles) p.reset();
  soundA.Close();
  sound09.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeEarthParticleEffect(const MoveBinding& binding) {
  return new EarthParticleEffectTier(binding.tier);
}

}  // namespace effects::particle

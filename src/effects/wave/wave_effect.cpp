/*
 * Runs the lines of a plan, all drawn from one loaded picture. Tick steps the running lines and
 * starts those that are due, with waves[0] as the leader that times the others. DrawRow and
 * ApplyRow reach only the lines whose drawRow matches the given row.
 */
#include "effects/wave/wave_effect.h"

#include "battle/field/battle_scene.h"
#include "effects/pieces/strike.h"

namespace effects {

const WavePlan kOneLinePlan = {{{16, 0}}, 1, -140, 50, true};
const WavePlan kFlameWedgePlan = {{{9, 0}, {18, 3}, {26, 6}}, 3, -140, 50, true};
const WavePlan kWaterWedgePlan = {{{8, 0}, {18, 3}, {26, 6}}, 3, -140, 50, true};
namespace {
// Lines spread from row 14 by five rows for every three leader steps: 9 and 19, then 4 and 24,
// then 29 alone, as its partner would be row -1.
constexpr WavePlan Arrow(int startXMirrored, int startX, bool levelWithLeader) {
  return {{{14, 0}, {9, 3}, {19, 3}, {4, 6}, {24, 6}, {29, 9}}, 6, startXMirrored, startX, levelWithLeader};
}
}  // namespace

const WavePlan kArrowPlan = Arrow(0, 0, true);
const WavePlan kLongArrowPlan = Arrow(-140, 50, false);
const WavePlan kDragonArrowPlan = Arrow(110, -180, true);

WaveEffect::WaveEffect(int variant_, const WavePlan& plan) : variant(variant_ == 1 ? 1 : 0), plan_(plan) {}

WaveEffect::~WaveEffect() { DeleteLines(); }

void WaveEffect::DeleteLines() {
  for (EffectWave*& w : waves) {
    delete w;
    w = nullptr;
  }
}

int WaveEffect::Init(battle::BattleScene* battle_) {
  battle = battle_;
  if (!battle) return 0;
  mirror = IsMirrored(*battle) ? 1 : 0;
  return art.Load(variant == 1 ? "01b" : "01", mirror, 64) ? 1 : 0;
}

int WaveEffect::RunLines() {
  int result = 0;
  for (EffectWave* w : waves)
    if (w && (w->state == 1 || w->state == 2)) {
      w->Step();
      result = 1;
    }
  const EffectWave* leader = waves[0];
  const int startX = mirror ? plan_.startXMirrored : plan_.startX;
  for (int k = 0; k < plan_.count && k < WavePlan::kMaxLines; ++k) {
    // A finished line keeps its slot until DeleteLines, so no line starts twice.
    if (waves[k]) continue;
    const bool due = k == 0 || (leader && leader->state != 0 && leader->step >= plan_.lines[k].after);
    if (!due) {
      result = 1;
      continue;
    }
    // With levelWithLeader, a line started when the leader is at step 3 lays its first piece at
    // step 4; otherwise it begins at step 0 and trails the leader.
    const int firstStep = k == 0 || !plan_.levelWithLeader ? 0 : leader->step;
    waves[k] = new EffectWave();
    waves[k]->Reset();
    waves[k]->Start(mirror, firstStep, startX, plan_.lines[k].row, art.get(), battle);
    result = 1;
  }
  return result;
}

int WaveEffect::Tick() { return battle ? RunLines() : 0; }

int WaveEffect::DrawRow(platform::Surface* surface, int row) {
  for (EffectWave* w : waves)
    if (Shown(w) && w->drawRow == row) w->Draw(surface);
  return 1;
}

int WaveEffect::ApplyRow(int row, battle::BattleScene*) {
  for (EffectWave* w : waves)
    if (Shown(w) && w->drawRow == row) w->Strike();
  return 1;
}

int WaveEffect::Release() {
  art.Reset();
  DeleteLines();
  return 1;
}

}  // namespace effects

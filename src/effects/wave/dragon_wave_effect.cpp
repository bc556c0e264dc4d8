/*
 * Runs the figure, the flash and the lines by phase. The first Tick starts the figure, later ones
 * step it until it is past its first landing pose, and from then on the flash and the lines run in
 * the same calls. During the flash the battle holds this effect's copy while savedBattlefield
 * keeps the battle's picture, so the two must be swapped back before either is freed.
 */
#include "effects/wave/dragon_wave_effect.h"

#include <utility>

#include "battle/field/battle_scene.h"
#include "effects/pieces/projection.h"
#include "engine/display/pixel_effects.h"
#include "platform/surface.h"

namespace effects {

namespace {
constexpr unsigned kRaiseRed = 4;
}  // namespace

DragonWaveEffect::DragonWaveEffect() : WaveEffect(0, kDragonArrowPlan), figure(new DragonFigure()) {}

DragonWaveEffect::~DragonWaveEffect() { delete figure; }

int DragonWaveEffect::Init(battle::BattleScene* battle_) {
  if (!WaveEffect::Init(battle_)) return 0;
  if (!figureArt.Load("10", mirror, 64)) return 0;
  const platform::Surface* field = battle->battlefield.get();
  if (!field) return 0;
  ownBattlefield = platform::Surface::Create(field->Width(), field->Height(), field->Format());
  if (!ownBattlefield) return 0;
  // The whole picture once, so that a view moved during the flash shows the
  // field rather than an empty copy.
  platform::Blit(*ownBattlefield, 0, 0, *field, field->Bounds());
  if (sound05.Open("05")) sound05.Play(true);
  phase = 1;
  return 1;
}

// An empty savedBattlefield means nothing is on loan, so repeated calls do nothing. Tick relies on
// this after the flash, and Release calls it once more in case the flash was cut short.
void DragonWaveEffect::RestoreBattlefield() {
  if (!savedBattlefield || !battle) return;
  std::swap(battle->battlefield, savedBattlefield);
  // The red copy came back from the battle: it is ours again.
  ownBattlefield = std::move(savedBattlefield);
}

int DragonWaveEffect::Tick() {
  if (!battle || phase < 1) return 0;
  if (phase == 1) {
    figure->Start(mirror, figureArt.get(), battle, mirror ? 60 : -130, battle->clipRect.top,
                  battle->rowY[kMiddleRow] + 196);
    phase = 2;
    return 1;
  }
  figure->Step();
  if (phase == 2) {
    if (figure->state > DragonFigure::kLanded) {
      phase = 3;
      fadeStep = 0;
    }
    return 1;
  }
  if (fadeStep < kFadeSteps) {
    const platform::Rect r = battle->GetViewRect();
    const platform::Surface* original = savedBattlefield ? savedBattlefield.get() : battle->battlefield.get();
    if (original && ownBattlefield)
      engine::AdjustChannels(*ownBattlefield, *original, r, r, (kFadeSteps - fadeStep) * 16, kRaiseRed);
    ++fadeStep;
    if (!savedBattlefield && ownBattlefield) {
      savedBattlefield = std::move(battle->battlefield);
      battle->battlefield = std::move(ownBattlefield);
    }
  } else {
    RestoreBattlefield();
  }
  const int lines = RunLines();
  const EffectWave* middle = waves[0];
  // State above 1 means the leading line lays no more pieces. If that comes while the figure is
  // still posing, the test is repeated on each Tick until it reaches kWaiting.
  if (middle && middle->state > 1 && figure->state == DragonFigure::kWaiting) figure->state = DragonFigure::kLeaving;
  return lines || figure->state <= DragonFigure::kLeaving ? 1 : 0;
}

int DragonWaveEffect::DrawRow(platform::Surface* surface, int row) {
  // The figure is drawn only in the pass for the last depth row, ahead of that row's lines.
  // Release sets it to null, hence the check.
  if (battle && row == battle::kDepthRows - 1 && figure) figure->Draw(surface);
  if (phase >= 3) WaveEffect::DrawRow(surface, row);
  return 1;
}

int DragonWaveEffect::Release() {
  WaveEffect::Release();
  figureArt.Reset();
  // The base Release leaves battle set, which this call needs to reach the scene. It must come
  // before ownBattlefield is reset, because it moves the copy back into that pointer.
  RestoreBattlefield();
  ownBattlefield.reset();
  delete figure;
  figure = nullptr;
  sound05.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeDragonWaveEffect(const MoveBinding&) { return new DragonWaveEffect(); }

}  // namespace effects

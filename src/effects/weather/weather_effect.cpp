/*
 * Fades the battlefield through the stages of a plan. Init loads the pictures and lends the battle
 * a working copy, Tick mixes into that copy and applies each stage's changes, and Release leaves
 * the plan's picture and weather behind. While the copy is lent the battle owns it and working_
 * only points to it, so LeavePicture has to clear that pointer.
 */
#include "effects/weather/weather_effect.h"

#include <utility>

#include "battle/field/battle_scene.h"
#include "engine/display/pixel_effects.h"
#include "engine/picture/pictures.h"
#include "platform/system.h"

namespace effects::weather {
namespace {

constexpr uint32_t kStepPeriod = 30;  // more than this between fade steps
constexpr uint32_t kLastWait = 500;   // more than this after the last step

engine::SurfacePtr LoadBattlefield(int terrain, int weather) {
  engine::SurfacePtr s = engine::LoadBitmapSurface(engine::MakeBattlefieldPath(terrain, weather));
  if (s) engine::SetSurfaceColorKey(s.get(), 0);
  return s;
}

}  // namespace

int WeatherEffect::Init(battle::BattleScene* battle) {
  if (!battle || !battle->battlefield) return 0;
  battle_ = battle;
  // Every picture is loaded before the battle's own is touched, so a
  // missing one leaves the battle as it was.
  const int terrain = battle->view.battlefieldIndex;
  flashPicture_ = LoadBattlefield(terrain, plan_.flash_weather);
  if (!flashPicture_) return 0;
  // A negative value leaves finalPicture_ empty. The stages of such a plan must not name kFinal,
  // because Tick dereferences what PictureOf returns.
  if (plan_.final_weather >= 0) {
    finalPicture_ = LoadBattlefield(terrain, plan_.final_weather);
    if (!finalPicture_) return 0;
  }
  const platform::Surface& old = *battle->battlefield;
  engine::SurfacePtr working = platform::Surface::Create(old.Width(), old.Height(), old.Format());
  if (!working) return 0;
  // The whole picture, not only the part in view: the camera may move
  // while the fade runs.
  platform::Blit(*working, 0, 0, old, old.Bounds());
  // Taken before the move below, which hands ownership to the battle.
  working_ = working.get();
  oldPicture_ = std::exchange(battle->battlefield, std::move(working));
  sound_.Open(plan_.sound);
  sound_.Play(true);
  stage_ = 1;
  step_ = 0;
  lastStepTime_ = platform::Ticks();
  return 1;
}

platform::Surface* WeatherEffect::PictureOf(Picture p) const {
  switch (p) {
    case Picture::kOld:
      return oldPicture_.get();
    case Picture::kFlash:
      return flashPicture_.get();
    case Picture::kFinal:
      return finalPicture_.get();
  }
  return nullptr;
}

int WeatherEffect::Tick() {
  if (released_ || stage_ < 1 || stage_ > plan_.stage_count + 1) return 0;
  const uint32_t now = platform::Ticks();
  if (stage_ == plan_.stage_count + 1) {
    if (now - lastStepTime_ <= kLastWait) return 1;
    stage_ = plan_.stage_count + 2;
    // Needed when the stages set a different weather from the one to be left, as with stage
    // weather 0 and left weather 3.
    if (plan_.left_weather != plan_.stage_weather) battle_->weather = plan_.left_weather;
    return 0;
  }
  if (now - lastStepTime_ <= kStepPeriod) return 1;
  lastStepTime_ = now;
  const FadeStage& s = plan_.stages[stage_ - 1];
  // step_ carries over between stages: a rising one runs 1 to 16, the next falling one 15 to 0.
  // Stages must therefore alternate, beginning with a rising one.
  step_ += s.rising ? 1 : -1;
  const platform::Rect view = battle_->GetViewRect();
  if (step_ >= 1 && step_ <= 15) {
    // Steps 1 to 15 give levels 12 to 180, or 180 down to 12 in the sinking form.
    const int level = s.sinking_form ? 192 - 12 * step_ : 12 * step_;
    engine::MixMaxDimmed(*working_, view, *PictureOf(s.first), *PictureOf(s.second), level);
    return 1;
  }
  // Step 0 or 16 closes the stage with the unmixed end picture.
  platform::Blit(*working_, view.left, view.top, *PictureOf(s.end), view);
  EndStage(s);
  ++stage_;
  return 1;
}

void WeatherEffect::EndStage(const FadeStage& s) {
  if (s.changes & kSetWeather) battle_->weather = plan_.stage_weather;
  if (s.changes & kLightRain) battle_->heavyRain = 0;
  if (s.changes & kHeavyRain) battle_->heavyRain = 1;
  if (s.changes & kLightWind) {
    battle_->strongWind = 0;
    battle_->ScatterWindSprites();
  }
  if (s.changes & kStrongWind) battle_->strongWind = 1;
  // Belongs in the last stage only: afterwards working_ is null and the left picture has moved to
  // the battle, while a further stage would still need them.
  if (s.changes & kLeavePicture) LeavePicture();
}

void WeatherEffect::LeavePicture() {
  // A second run would move an already emptied pointer into the battle.
  if (picture_left_) return;
  picture_left_ = true;
  engine::SurfacePtr* left = plan_.left == Picture::kOld     ? &oldPicture_
                             : plan_.left == Picture::kFlash ? &flashPicture_
                                                             : &finalPicture_;
  if (battle_->battlefield.get() == working_) working_back_ = std::move(battle_->battlefield);
  battle_->battlefield = std::move(*left);
  working_ = nullptr;
}

int WeatherEffect::Release() {
  // Without a successful Init there is nothing to put back, and a second call changes nothing.
  if (stage_ < 1 || released_) return 1;
  released_ = true;
  // Also covers a fade cut short; if the last stage already left the picture, this does nothing.
  LeavePicture();
  working_back_.reset();
  oldPicture_.reset();
  flashPicture_.reset();
  finalPicture_.reset();
  sound_.Close();
  battle_->weather = plan_.left_weather;
  return 1;
}

}  // namespace effects::weather

#pragma once

// The weather moves: the battle's battlefield picture is replaced by a
// working copy that flashes between the pictures of the old and the new
// weather, and the battle is left with the new weather and its picture.
// Each class is a plan of fade stages run by the one base.

#include <cstdint>

#include "battle/move_effect.h"
#include "engine/picture/bitmap_surface.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"

namespace effects::weather {

// O the battlefield the battle had, F the flash picture, E the final one.
enum class Picture { kOld, kFlash, kFinal };

// What the end of a fade stage changes in the battle.
enum StageChange : unsigned {
  kNoChange = 0,
  kSetWeather = 1,   // weather = the plan's stage weather
  kLightRain = 2,    // heavyRain = 0
  kHeavyRain = 4,    // heavyRain = 1
  kLightWind = 8,    // strongWind = 0 and the wind sprites scattered
  kStrongWind = 16,  // strongWind = 1
  kLeavePicture = 32,  // the battle draws the plan's left picture from now on
};

struct FadeStage {
  bool rising;
  Picture first, second;
  bool sinking_form;  // level 192 - 12 x step instead of 12 x step
  Picture end;
  unsigned changes;
};

struct WeatherPlan {
  int flash_weather;  // weather value of the flash picture
  int final_weather;  // weather value of the final picture; -1 none
  const char* sound;
  int stage_weather;  // the weather the stages set
  int left_weather;   // the weather Release leaves
  Picture left;       // the picture Release leaves in the battle
  int stage_count;
  FadeStage stages[5];
};

class WeatherEffect : public battle::SpecialMoveEffect {
 public:
  // Freeing what it owns is all the destructor does; the battle's picture
  // is put back by Release alone.
  ~WeatherEffect() override = default;

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface*, int) override { return 1; }
  int Tick() override;
  int ApplyRow(int, battle::BattleScene*) override { return 1; }
  int Release() override;

  // 0 before Init, 1 .. stage count while fading, then waiting, then ended.
  int stage() const { return stage_; }
  int step() const { return step_; }

 protected:
  explicit WeatherEffect(const WeatherPlan& plan) : plan_(plan) {}

 private:
  platform::Surface* PictureOf(Picture p) const;
  void EndStage(const FadeStage& s);
  // Puts the plan's left picture into the battle, taking the working
  // surface back when the battle still holds it.
  void LeavePicture();

  const WeatherPlan& plan_;
  int stage_ = 0;
  int step_ = 0;
  battle::BattleScene* battle_ = nullptr;
  uint32_t lastStepTime_ = 0;
  platform::Surface* working_ = nullptr;  // held by the battle while it stands in
  engine::SurfacePtr working_back_;
  engine::SurfacePtr oldPicture_, flashPicture_, finalPicture_;
  EffectSound sound_;
  bool picture_left_ = false;
  bool released_ = false;
};

// The family's maker: the class of the weather the move sets.
battle::SpecialMoveEffect* MakeWeatherEffect(const MoveBinding& binding);

}  // namespace effects::weather

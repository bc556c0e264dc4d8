/*
 * Holds the weather plans as constant tables and ties each to a small class, while the shared base
 * does all the running. The base keeps only a reference to its plan, so the plans must outlive
 * every effect; as namespace constants they do. MakeWeatherEffect picks the class from the
 * binding's argument.
 */
#include "effects/weather/weather_effects.h"

namespace effects::weather {
namespace {

using P = Picture;

// Old to flash, then the final picture flashing twice: the plain, fog,
// clear, hot and cold weathers.
constexpr WeatherPlan Plain(int final_weather, const char* sound, int stage_weather, int left_weather) {
  // The old picture appears only in the first stage; the other three move between final and flash.
  // Weather and picture change together when the last stage ends, so until then the battle keeps
  // its former weather value.
  return {1,
          final_weather,
          sound,
          stage_weather,
          left_weather,
          P::kFinal,
          4,
          {{true, P::kOld, P::kFlash, false, P::kFlash, kNoChange},
           {false, P::kFinal, P::kFlash, false, P::kFinal, kNoChange},
           {true, P::kFinal, P::kFlash, false, P::kFlash, kNoChange},
           {false, P::kFinal, P::kFlash, false, P::kFinal, kSetWeather | kLeavePicture}}};
}

constexpr WeatherPlan kNormalPlan = Plain(0, "04", 0, 0);
// The stages use the picture and weather value of 0. The 3 is set only after the closing wait in
// Tick, or by Release if that comes first.
constexpr WeatherPlan kFogPlan = Plain(0, "04", 0, 3);
// Works like the fog plan, with 6 as the weather left at the end.
constexpr WeatherPlan kClearPlan = Plain(0, "04", 0, 6);
// Stage and left weather are equal here, so Tick has nothing more to change after its closing
// wait.
constexpr WeatherPlan kHotWindPlan = Plain(4, "05", 4, 4);
constexpr WeatherPlan kColdPlan = Plain(5, "06", 5, 5);

// Light rain from the first flash, heavy rain once the rain picture stays.
constexpr WeatherPlan kHeavyRainPlan = {1,
                                    -1,
                                    "03",
                                    1,
                                    1,
                                    P::kFlash,
                                    5,
                                    {{true, P::kOld, P::kFlash, false, P::kFlash, kSetWeather | kLightRain},
                                     {false, P::kOld, P::kFlash, false, P::kOld, kNoChange},
                                     {true, P::kOld, P::kFlash, false, P::kFlash, kNoChange},
                                     {false, P::kOld, P::kFlash, false, P::kOld, kNoChange},
                                     {true, P::kOld, P::kFlash, false, P::kFlash,
                                      kLeavePicture | kSetWeather | kHeavyRain}}};

// The field darkens twice and comes back as it was, with the wind blowing.
constexpr WeatherPlan kStrongWindPlan = {8,
                                     -1,
                                     "04",
                                     2,
                                     2,
                                     P::kOld,
                                     4,
                                     {{true, P::kFlash, P::kOld, true, P::kFlash, kNoChange},
                                      {false, P::kFlash, P::kOld, true, P::kOld, kSetWeather | kLightWind},
                                      {true, P::kFlash, P::kOld, true, P::kFlash, kNoChange},
                                      {false, P::kFlash, P::kOld, true, P::kOld, kSetWeather | kStrongWind}}};

// In the sinking form the level drops from 180 to 12 as the step rises, with the flash picture
// always given first. The old picture is used in stage one alone; from stage two on the final
// picture takes its place, and it is the one left in the battle.
constexpr WeatherPlan kCloudyPlan = {8,
                                 7,
                                 "04",
                                 7,
                                 7,
                                 P::kFinal,
                                 4,
                                 {{true, P::kFlash, P::kOld, true, P::kFlash, kNoChange},
                                  {false, P::kFlash, P::kFinal, true, P::kFinal, kNoChange},
                                  {true, P::kFlash, P::kFinal, true, P::kFlash, kNoChange},
                                  {false, P::kFlash, P::kFinal, true, P::kFinal, kSetWeather | kLeavePicture}}};

}  // namespace

NormalWeatherEffect::NormalWeatherEffect() : WeatherEffect(kNormalPlan) {}
// Passes its own plan through NormalWeatherEffect, so it differs from that class here only in the
// plan.
FogEffect::FogEffect() : NormalWeatherEffect(kFogPlan) {}
ClearWeatherEffect::ClearWeatherEffect() : NormalWeatherEffect(kClearPlan) {}
// This plan has no final picture. Its five stages, an odd number, end on a rising one, so the fade
// stops on the flash picture, which is also the one left in the battle.
HeavyRainEffect::HeavyRainEffect() : WeatherEffect(kHeavyRainPlan) {}
// No stage of this plan leaves a picture, so the battle goes on drawing the working copy until
// Release returns the old one. The wind is set light at the end of stage two and strong at the end
// of stage four.
StrongWindEffect::StrongWindEffect() : WeatherEffect(kStrongWindPlan) {}
CloudyWeatherEffect::CloudyWeatherEffect() : WeatherEffect(kCloudyPlan) {}
HotWindEffect::HotWindEffect() : WeatherEffect(kHotWindPlan) {}
ColdWeatherEffect::ColdWeatherEffect() : WeatherEffect(kColdPlan) {}

battle::SpecialMoveEffect* MakeWeatherEffect(const MoveBinding& binding) {
  // Each case number equals the left_weather of the plan behind its class, so a new weather needs
  // both to agree.
  switch (binding.arg) {
    case 0:
      return new NormalWeatherEffect;
    case 1:
      return new HeavyRainEffect;
    case 2:
      return new StrongWindEffect;
    case 3:
      return new FogEffect;
    case 4:
      return new HotWindEffect;
    case 5:
      return new ColdWeatherEffect;
    case 6:
      return new ClearWeatherEffect;
    case 7:
      return new CloudyWeatherEffect;
    // An unknown weather gives null, so the caller has to check before using the result.
    default:
      return nullptr;
  }
}

}  // namespace effects::weather

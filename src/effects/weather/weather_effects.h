#pragma once

// The eight weather classes: each is its plan of flashes.

#include "effects/weather/weather_effect.h"

namespace effects::weather {

class NormalWeatherEffect : public WeatherEffect {
 public:
  NormalWeatherEffect();

 protected:
  explicit NormalWeatherEffect(const WeatherPlan& plan) : WeatherEffect(plan) {}
};

// Normal weather's flashes, then fog or clear skies over the plain picture.
class FogEffect : public NormalWeatherEffect {
 public:
  FogEffect();
};
class ClearWeatherEffect : public NormalWeatherEffect {
 public:
  ClearWeatherEffect();
};

class HeavyRainEffect : public WeatherEffect {
 public:
  HeavyRainEffect();
};
class StrongWindEffect : public WeatherEffect {
 public:
  StrongWindEffect();
};
class CloudyWeatherEffect : public WeatherEffect {
 public:
  CloudyWeatherEffect();
};
class HotWindEffect : public WeatherEffect {
 public:
  HotWindEffect();
};
class ColdWeatherEffect : public WeatherEffect {
 public:
  ColdWeatherEffect();
};

}  // namespace effects::weather

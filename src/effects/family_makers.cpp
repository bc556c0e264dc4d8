// Each family's maker, by family. A family is built when its line names its
// maker; until then its moves play no effect.
#include "effects/effect_table.h"
#include "effects/meteor/meteor_effect.h"
#include "effects/meteor/volley_effect.h"
#include "effects/wave/dragon_wave_effect.h"
#include "effects/wave/flame_wave_effect.h"
#include "effects/wave/water_wave_effect.h"

#include <cstddef>

namespace effects {
namespace {

// In Family order, one line a family.
constexpr FamilyMaker kMakers[] = {
    nullptr,  // kStream
    nullptr,  // kBurstStream
    nullptr,  // kCharge
    nullptr,  // kPillar
    nullptr,  // kBurst
    nullptr,  // kBlastChain
    nullptr,  // kRollingBlast
    nullptr,  // kMagicCircle
    nullptr,  // kRevive
    nullptr,  // kBigPicture
    nullptr,  // kFlash
    nullptr,  // kPortraitStrike
    nullptr,  // kScatter
    nullptr,  // kDefenceSpell
    nullptr,  // kMuster
    nullptr,  // kCurse
    nullptr,  // kSeal
    &MakeMeteorEffect,  // kMeteor
    &MakeVolleyEffect,  // kVolley
    &MakeFlameWaveEffect,  // kFlameWave
    &MakeWaterWaveEffect,  // kWaterWave
    &MakeDragonWaveEffect,  // kDragonWave
    nullptr,  // kPrayerShower
    nullptr,  // kStrengthShower
    nullptr,  // kReaperShower
    nullptr,  // kEarthParticle
    nullptr,  // kFireParticle
    nullptr,  // kIceParticle
    nullptr,  // kInsectParticle
    nullptr,  // kBeastParticle
    nullptr,  // kLightningParticle
    nullptr,  // kWindParticle
    nullptr,  // kWeather
};
static_assert(sizeof kMakers / sizeof kMakers[0] == static_cast<std::size_t>(Family::kCount), "one maker a family");

}  // namespace

FamilyMaker MakerOf(Family family) {
  const int f = static_cast<int>(family);
  if (f < 0 || f >= static_cast<int>(Family::kCount)) return nullptr;
  return kMakers[f];
}

}  // namespace effects

// Each family's maker, by family. A family is built when its line names its
// maker; until then its moves play no effect.
#include "effects/effect_table.h"

#include <cstddef>

#include "effects/particle/earth_particle.h"
#include "effects/particle/fire_particle.h"
#include "effects/particle/ice_particle.h"
#include "effects/particle/lightning_particle.h"
#include "effects/particle/wind_particle.h"
#include "effects/shower/prayer_shower_effect.h"
#include "effects/shower/reaper_shower_effect.h"
#include "effects/shower/strength_shower_effect.h"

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
    nullptr,  // kMeteor
    nullptr,  // kVolley
    nullptr,  // kFlameWave
    nullptr,  // kWaterWave
    nullptr,  // kDragonWave
    &shower::MakePrayerShowerEffect,  // kPrayerShower
    &shower::MakeStrengthShowerEffect,  // kStrengthShower
    &shower::MakeReaperShowerEffect,  // kReaperShower
    &particle::MakeEarthParticleEffect,  // kEarthParticle
    &particle::MakeFireParticleEffect,  // kFireParticle
    &particle::MakeIceParticleEffect,  // kIceParticle
    &particle::MakeInsectParticleEffect,  // kInsectParticle
    &particle::MakeBeastParticleEffect,  // kBeastParticle
    &particle::MakeLightningParticleEffect,  // kLightningParticle
    &particle::MakeWindParticleEffect,  // kWindParticle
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

// Each family's maker, by family. A family is built when its line names its
// maker; until then its moves play no effect.
#include "effects/effect_table.h"
#include "effects/big_picture/big_picture_effect.h"
#include "effects/big_picture/flash_effect.h"
#include "effects/blast_chain/blast_chain_effect.h"
#include "effects/blast_chain/rolling_blast_effect.h"
#include "effects/burst/burst_effect.h"
#include "effects/charge/charge_effect.h"
#include "effects/magic_circle/magic_circle_effect.h"
#include "effects/magic_circle/revive_effect.h"
#include "effects/meteor/meteor_effect.h"
#include "effects/meteor/volley_effect.h"
#include "effects/particle/earth_particle.h"
#include "effects/particle/fire_particle.h"
#include "effects/particle/ice_particle.h"
#include "effects/particle/lightning_particle.h"
#include "effects/particle/wind_particle.h"
#include "effects/pillar/pillar_effect.h"
#include "effects/portrait/portrait_strike_effect.h"
#include "effects/portrait/scatter_effect.h"
#include "effects/portrait_spell/curse_effect.h"
#include "effects/portrait_spell/defence_spell_effect.h"
#include "effects/portrait_spell/muster_effect.h"
#include "effects/portrait_spell/seal_effect.h"
#include "effects/shower/prayer_shower_effect.h"
#include "effects/shower/reaper_shower_effect.h"
#include "effects/shower/strength_shower_effect.h"
#include "effects/stream/burst_stream_effect.h"
#include "effects/stream/stream_effect.h"
#include "effects/wave/dragon_wave_effect.h"
#include "effects/wave/flame_wave_effect.h"
#include "effects/wave/water_wave_effect.h"
#include "effects/weather/weather_effect.h"

#include <cstddef>

namespace effects {
namespace {

// In Family order, one line a family.
constexpr FamilyMaker kMakers[] = {
    &MakeStreamEffect,  // kStream
    &MakeBurstStreamEffect,  // kBurstStream
    &MakeChargeEffect,  // kCharge
    &MakePillarEffect,  // kPillar
    &MakeBurstEffect,  // kBurst
    &MakeBlastChainEffect,  // kBlastChain
    &MakeRollingBlastEffect,  // kRollingBlast
    &MakeMagicCircleEffect,  // kMagicCircle
    &MakeReviveEffect,       // kRevive
    &MakeBigPictureEffect,   // kBigPicture
    &MakeFlashEffect,        // kFlash
    &MakePortraitStrikeEffect,  // kPortraitStrike
    &MakeScatterEffect,  // kScatter
    &MakeDefenceSpellEffect,  // kDefenceSpell
    &MakeMusterEffect,  // kMuster
    &MakeCurseEffect,  // kCurse
    &MakeSealEffect,  // kSeal
    &MakeMeteorEffect,  // kMeteor
    &MakeVolleyEffect,  // kVolley
    &MakeFlameWaveEffect,  // kFlameWave
    &MakeWaterWaveEffect,  // kWaterWave
    &MakeDragonWaveEffect,  // kDragonWave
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
    &weather::MakeWeatherEffect,  // kWeather
};
static_assert(sizeof kMakers / sizeof kMakers[0] == static_cast<std::size_t>(Family::kCount), "one maker a family");

}  // namespace

FamilyMaker MakerOf(Family family) {
  const int f = static_cast<int>(family);
  if (f < 0 || f >= static_cast<int>(Family::kCount)) return nullptr;
  return kMakers[f];
}

}  // namespace effects

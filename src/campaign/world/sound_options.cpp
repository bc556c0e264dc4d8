/*
 * Carries the switches and master volume between a World and the sound engine; outgoing volume
 * goes through the engine's setter.
 */
#include "campaign/world/sound_options.h"

#include "engine/sound/sound_slots.h"

namespace campaign {

void ApplySoundOptions(const World& world) {
  engine::SoundSwitches = world.SoundSwitches;
  engine::SoundSetMasterVolume(world.MasterVolume);
}

void TakeSoundOptions(World& world) {
  world.SoundSwitches = engine::SoundSwitches;
  world.MasterVolume = engine::MasterVolume;
}

}  // namespace campaign

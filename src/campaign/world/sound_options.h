#pragma once

#include "campaign/world/world.h"

namespace campaign {

// The sound engine keeps its own switches and volume; the world holds the
// ones a save carries. ApplySoundOptions hands the world's to the engine, as
// a loaded save does (the volume reaches every open slot at once);
// TakeSoundOptions copies the engine's current ones into the world.
void ApplySoundOptions(const World& world);
void TakeSoundOptions(World& world);

}  // namespace campaign

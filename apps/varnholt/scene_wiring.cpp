#include "scene_wiring.h"

#include "engine/scene/scene_registry.h"

void RegisterGameScenes() {
  // Filled as the campaign and battle scenes arrive.
}

/*
 * Prepares the world for a new campaign; since StartNewGame sets just a few fields,
 * BeginNewGameOnMap lays down the start tables before calling it.
 */
#include "campaign/front/new_game.h"

#include <cstring>

#include "campaign/map/map_scene.h"
#include "engine/scene/scene_manager.h"

namespace campaign {

void StartNewGame(World& world, int kingdom, int difficulty) {
  world.CurrentYear = 0;
  world.CurrentMonth = 0;
  world.DifficultyFlag = difficulty == 1 ? 1 : 0;
  world.PlayerKingdom = kingdom;
  std::memset(world.GrowthCounters, 0, sizeof world.GrowthCounters);
  // Reads each general's kingdom, so the general table must already hold its starting state.
  for (int g = 0; g < kGeneralCount; ++g) world.MetFlags[g] = world.GeneralTable[g].kingdom == kingdom ? 1 : 0;
}

int BeginNewGameOnMap(World& world, int kingdom, int difficulty) {
  if (!IsKingdomNumber(kingdom)) return 0;
  InitNewGameState(world);
  StartNewGame(world, kingdom, difficulty);
  return engine::ChangeScene(new MapScene(world), engine::kModeCampaign, nullptr);
}

}  // namespace campaign

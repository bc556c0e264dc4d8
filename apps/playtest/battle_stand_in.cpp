/*
 * On entry the scene writes its fixed outcome into the live world's record, counts one round and
 * passes that same record to the map.
 */
#include "battle_stand_in.h"

#include "campaign/map/map_scene.h"
#include "campaign/world/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_registry.h"

int BattleStandIn::Enter(int, void*) {
  campaign::BattleHandover& record = campaign::TheWorld().Handover;
  record.outcome = outcome_;
  record.roundCounter += 1;
  return engine::ChangeScene(new campaign::MapScene, engine::kModeCampaign, &record);
}

void RegisterBattleStandIn(int outcome) {
  // Captured by copy, because the factory runs after this call has returned.
  engine::RegisterScene(engine::SceneKind::kBattleRound, [outcome] { return new BattleStandIn(outcome); });
}

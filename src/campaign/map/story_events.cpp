// Story events pushed over the map at the month's end.
#include "campaign/front/event_scene.h"
#include "campaign/map/map_scene.h"
#include "engine/scene/scene_manager.h"

namespace campaign {

// The event's last page pops back to the map; an event that cannot be read
// is deleted by the manager and the map goes on as if there were none.
bool MapScene::PushEventScene(int number) {
  auto* event = new EventScene;
  event->ScriptNumber = number;
  return engine::PushScene(event, engine::kModeCampaign, nullptr) != 0;
}

}  // namespace campaign

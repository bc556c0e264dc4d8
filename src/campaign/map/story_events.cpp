// Story events pushed over the map at the month's end.
#include "campaign/map/map_scene.h"

namespace campaign {

// Without the event scene no story can be shown, which the month treats as
// an event that could not be entered: it goes on.
bool MapScene::PushEventScene(int) {
  StandIn("PushEventScene");
  return false;
}

}  // namespace campaign

// A saved game resumed on a new map scene.
#include "campaign/map/map_scene.h"

namespace campaign {

void MapScene::RestoreSavedGame(void*) {
  StandIn("RestoreSavedGame");
  EnterCommandMode(1);
}

}  // namespace campaign

// Pointing at the map. Selection comes with the commands that choose a
// province or a kingdom; until then a selection returns to the command menu.
#include "campaign/map/map_scene.h"
#include "engine/display/display.h"

namespace campaign {

void MapScene::BeginMapSelect(int kind, int code) {
  StandIn("BeginMapSelect");
  Selection.SelectKind = kind;
  Selection.SelectCode = code;
  EnterCommandMode(0);
}

void MapScene::SelectFrame() {
  UpdateMapScreen();
  DrawMessageWindow();
  engine::Present();
}

// The turn kingdom's owner marks are animated by the selection's mark
// rules; the turn's tint shows meanwhile.
void MapScene::MarkTurnKingdom(int) {}

}  // namespace campaign

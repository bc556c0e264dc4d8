// The computer kingdoms' turns. Until they are built a turn passes on after
// its wait; the player's own levy step hands over to his command menu, as
// the levy does after its upkeep pages.
#include "campaign/map/map_scene.h"

namespace campaign {

void MapScene::ComputerLevyTurn(int kingdom) {
  StandIn("ComputerLevyTurn");
  if (kingdom == world_.PlayerKingdom) EnterCommandMode(0);
}

void MapScene::ComputerPersonnelTurn(int) { StandIn("ComputerPersonnelTurn"); }
void MapScene::ComputerDiplomacyTurn(int) { StandIn("ComputerDiplomacyTurn"); }
void MapScene::ComputerPoliticsTurn(int) { StandIn("ComputerPoliticsTurn"); }
void MapScene::ComputerWarTurn(int) { StandIn("ComputerWarTurn"); }
void MapScene::ContinueWarTurn() { StandIn("ContinueWarTurn"); }
void MapScene::ContinueDiplomacy(int) { StandIn("ContinueDiplomacy"); }

void MapScene::ContinueLevy(int) {
  StandIn("ContinueLevy");
  if (Cycle.TurnIndex >= 0 && Cycle.TurnIndex < kKingdomCount && Cycle.TurnOrder[Cycle.TurnIndex] == world_.PlayerKingdom)
    EnterCommandMode(0);
}

}  // namespace campaign

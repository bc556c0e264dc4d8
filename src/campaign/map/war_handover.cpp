// Wars, their results and the prisoners. Until the war hand-over is built
// these return to where the map can go on: the command menu for the
// player's own steps, the running month for the rest.
#include "campaign/map/map_scene.h"

namespace campaign {

void MapScene::ApplyBattleResult(void*) {
  StandIn("ApplyBattleResult");
  EnterCommandMode(1);
}

void MapScene::StartWar() {
  StandIn("StartWar");
  EnterCommandMode(0);
}

void MapScene::SettleWar() {
  StandIn("SettleWar");
  EnterCommandMode(0);
}

void MapScene::FinalBattleLost() {
  StandIn("FinalBattleLost");
  EnterCommandMode(0);
}

void MapScene::FinalBattleWon() {
  StandIn("FinalBattleWon");
  EnterCommandMode(0);
}

void MapScene::TakeOwnerlessProvince() {
  StandIn("TakeOwnerlessProvince");
  EnterCommandMode(0);
}

void MapScene::AfterPrisoners() {
  StandIn("AfterPrisoners");
  EnterCommandMode(0);
}

void MapScene::NextPrisoner() {
  StandIn("NextPrisoner");
  EnterCommandMode(0);
}

void MapScene::GameOver() {
  StandIn("GameOver");
  EnterCommandMode(0);
}

}  // namespace campaign

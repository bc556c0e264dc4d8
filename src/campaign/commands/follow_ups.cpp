// Steps of the player's commands that follow their pages. Until the commands
// are built each returns to the command menu.
#include "campaign/map/map_scene.h"

namespace campaign {

void MapScene::PersonnelFollowUp() {
  StandIn(Commands.PersonnelFlag ? "DutySwap" : "CommandPosts");
  EnterCommandMode(0);
}

void MapScene::TradeOffer() {
  StandIn("TradeOffer");
  EnterCommandMode(0);
}

void MapScene::IndependenceQuestion() {
  StandIn("IndependenceQuestion");
  EnterCommandMode(0);
}

void MapScene::RecruitQuestion() {
  StandIn("RecruitQuestion");
  EnterCommandMode(0);
}

void MapScene::AllianceAnswerButtons() { AskProposalAnswer(1201, 1202); }

void MapScene::VassalAnswerButtons() { AskProposalAnswer(1223, 1224); }

}  // namespace campaign

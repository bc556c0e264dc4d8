// The answer buttons of the computer kingdoms' proposals to the player.
#include "campaign/map/map_scene.h"

namespace campaign {

void MapScene::AllianceAnswerButtons() { AskProposalAnswer(1201, 1202); }

void MapScene::VassalAnswerButtons() { AskProposalAnswer(1223, 1224); }

}  // namespace campaign

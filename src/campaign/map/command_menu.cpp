// The player's turn. The full menu of the month's commands comes with the
// commands themselves; until then the menu holds the one command every
// month's menu ends with, so that a turn can end and the months go on.
#include <algorithm>
#include <array>

#include "campaign/map/map_media.h"
#include "campaign/map/map_rules.h"
#include "campaign/map/map_scene.h"
#include "engine/display/display.h"

namespace campaign {
namespace {

constexpr int kEndTurnCommand = 251;

using CommandHandler = void (*)(MapScene& scene);

struct CommandRow {
  int code;
  CommandHandler handler;
};

constexpr auto kCommands = std::to_array<CommandRow>({
    {kEndTurnCommand, [](MapScene& s) { s.EndTurnCommand(); }},
    {1201, [](MapScene& s) { s.AnswerProposal(1201); }},
    {1202, [](MapScene& s) { s.AnswerProposal(1202); }},
    {1223, [](MapScene& s) { s.AnswerProposal(1223); }},
    {1224, [](MapScene& s) { s.AnswerProposal(1224); }},
});

}  // namespace

void MapScene::EnterCommandMode(int fade) {
  StandIn("EnterCommandMode");
  MapMode = kMapCommandMenu;
  PageTimerOn = 0;
  SetFace(AdvisorGeneral);
  HintText = MessageText::Text(TurnAnnouncement(world_, world_.PlayerKingdom));
  Buttons = ButtonPanel{};
  Buttons.ButtonCount = 1;
  Buttons.ButtonTexts[0] = "종료";
  Buttons.ButtonCodes[0] = kEndTurnCommand;
  MarkPlayerProvinces(world_.PlayerKingdom);
  UpdateMapScreen();
  DrawOwnerMarks(world_.PlayerKingdom);
  DrawAnswerChoices();
  if (fade) engine::FadeScreen(1);
  engine::Present();
}

void MapScene::CommandMenuFrame() {
  UpdateMapScreen();
  DrawOwnerMarks(world_.PlayerKingdom);
  DrawAnswerChoices();
  engine::Present();
}

void MapScene::CommandHover(int x, int y) {
  Buttons.HoverButton = -1;
  for (int i = 0; i < std::min(Buttons.ButtonCount, kButtonLimit); ++i)
    if (Buttons.ButtonRects[i].Contains(x, y)) Buttons.HoverButton = i;
}

void MapScene::CommandClick(int x, int y) {
  for (int i = 0; i < std::min(Buttons.ButtonCount, kButtonLimit); ++i) {
    if (Buttons.ButtonRects[i].Contains(x, y)) {
      DispatchMapCommand(Buttons.ButtonCodes[i]);
      return;
    }
  }
}

void MapScene::RightButtonMenu(int, int) { StandIn("RightButtonMenu"); }

void MapScene::DispatchMapCommand(int code) {
  const auto row = std::find_if(kCommands.begin(), kCommands.end(), [code](const CommandRow& r) { return r.code == code; });
  if (row == kCommands.end()) {
    StandIn("DispatchMapCommand");
    return;
  }
  row->handler(*this);
}

// The end command asks whether the month's actions are over; the question
// comes with the command window, the turn ends at once meanwhile.
void MapScene::EndTurnCommand() {
  StandIn("EndTurnCommand");
  ResumeMonthCycle();
}

}  // namespace campaign

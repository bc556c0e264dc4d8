/*
 * Offers the menu rows in a list box and turns the activated row into chosen_, which the opener
 * reads once Ok() has ended the window. Quitting alone asks first, and a No leaves the menu open.
 */
#include "campaign/windows/command_menu_window.h"

#include "engine/ui/list_box.h"
#include "engine/ui/yes_no_box.h"

namespace campaign {
namespace {

// The third field is the value OnCommand gets back from GetSelection. The separators carry -1,
// which its range check turns away.
constexpr engine::ListRow kRows[] = {
    {"세력정보", 1, CommandMenuWindow::kFactionInfo}, {"장군정보", 1, CommandMenuWindow::kGeneralList},
    {"각국정보", 1, CommandMenuWindow::kCountryInfo}, {"배속교대", 1, CommandMenuWindow::kDutySwap},
    {"옵션", 1, CommandMenuWindow::kOptions},         {nullptr, 0, -1},
    {"게임읽기", 1, CommandMenuWindow::kLoadGame},    {"게임저장", 1, CommandMenuWindow::kSaveGame},
    {nullptr, 0, -1},                                 {"게임종료", 1, CommandMenuWindow::kQuit},
};

}  // namespace

int CommandMenuWindow::Create(int x, int y, int w, int h, Scene* parent) {
  SetCaption("보조명령", platform::Rgb(224, 201, 133));
  auto* list = new engine::ListBox();
  list->Create(kListId, 5, 28, 103, 130, "", platform::Rgb(255, 255, 255), 0, nullptr);
  list->AddRows(kRows, static_cast<int>(std::size(kRows)));
  // A refused list is deleted here; an accepted one is the window's to keep.
  if (!AddControl(list)) delete list;
  return WindowBase::Create(x, y, w, h, parent);
}

int CommandMenuWindow::OnCommand(int id, int code) {
  if (id != kListId || code != engine::kCommandActivated) return 0;
  auto* list = static_cast<engine::ListBox*>(FindControl(kListId));
  const int value = list ? list->GetSelection(0) : -1;
  if (value == kQuit) {
    if (ConfirmQuit()) {
      chosen_ = kQuit;
      Ok();
    } else {
      // The box took the button's release.
      button_down_ = 0;
    }
    return 1;
  }
  // kQuit (107) is handled above, so 100..106 covers the other choices, and the -1 of a missing
  // list stops here.
  if (value < kFactionInfo || value > kSaveGame) return 0;
  chosen_ = value;
  Ok();
  return 1;
}

int CommandMenuWindow::ConfirmQuit() {
  engine::YesNoBox box;
  box.SetText("게임을 종료합니까?");
  if (!box.Create(engine::YesNoBox::kCentre, 0, 0, this)) return 0;
  const int answer = box.RunModal();
  box.Destroy();
  return answer == 1;
}

}  // namespace campaign

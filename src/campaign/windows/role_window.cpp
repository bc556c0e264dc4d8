/*
 * Offers a general's possible roles in a small list and leaves the chosen number in Result. The
 * opener sets Slot and Kingdom first, because Create disables rows according to them; activating a
 * row stores its value and closes the window through Ok.
 */
#include "campaign/windows/role_window.h"

#include "engine/ui/list_box.h"

namespace campaign {
namespace {

// Create reaches rows by position (0 to 2 the posts, 4 the exchange, 5 the dismissal), so
// reordering them needs its indices changed too.
constexpr engine::ListRow kRows[] = {
    {"군사", 1, RoleWindow::kStrategist}, {"내정관", 1, RoleWindow::kDomestic}, {"외교관", 1, RoleWindow::kDiplomat},
    {nullptr, 0, 0},                      {"대기로교대", 1, RoleWindow::kOtherHalf}, {"해고", 1, RoleWindow::kDismiss},
    {nullptr, 0, 0},                      {"중지", 1, RoleWindow::kStop},
};

}  // namespace

int RoleWindow::OpenRoleSelect() { return Create((640 - kWidth) / 2, (480 - kHeight) / 2, kWidth, kHeight, nullptr); }

int RoleWindow::Create(int x, int y, int w, int h, Scene* parent) {
  SetCaption("직책결정", platform::Rgb(224, 201, 133));
  engine::ListRow rows[std::size(kRows)];
  for (size_t i = 0; i < std::size(kRows); ++i) rows[i] = kRows[i];
  const campaign::Kingdom* k = FindKingdom(world_, Kingdom);
  // The lord can take no post and cannot be dismissed, but the exchange stays open to him.
  if (k && Slot == k->lordSlot)
    for (int i : {0, 1, 2, 5}) rows[i].enabled = 0;
  if (k) {
    const int posts[3] = {k->strategistSlot, k->domesticSlot, k->diplomatSlot};
    for (int i = 0; i < 3; ++i)
      if (posts[i] == Slot) rows[i].enabled = 0;
  }
  if (Slot >= 5) rows[4].text = "선발로교대";
  auto* list = new engine::ListBox();
  list->Create(kListId, 5, 28, 97, h - 30, "", platform::Rgb(255, 255, 255), 0, nullptr);
  list->AddRows(rows, static_cast<int>(std::size(rows)));
  if (!AddControl(list)) delete list;
  Result = 0;
  return WindowBase::Create(x, y, w, h, parent);
}

int RoleWindow::OnCommand(int id, int code) {
  if (id != kListId || code != engine::kCommandActivated) return 0;
  auto* list = static_cast<engine::ListBox*>(FindControl(kListId));
  const int value = list ? list->GetSelection(0) : -1;
  if (value < 0) return 0;
  Result = value;
  Ok();
  return 1;
}

}  // namespace campaign

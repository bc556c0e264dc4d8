/*
 * Lists the other half of a kingdom's ten member slots and leaves the pick in Result. A value of
 * 102 + i stands for Listed[i] in slot ListedSlots[i], 101 for moving without a partner, and 0 for
 * no pick.
 */
#include "campaign/windows/duty_swap_window.h"

#include "engine/ui/list_box.h"

namespace campaign {

int DutySwapWindow::OpenDutySwap(int kingdom, int slot) {
  SetCaption("임무교대", platform::Rgb(224, 201, 133));
  MovingSlot = slot;
  ListedCount = 0;
  Result = 0;
  const campaign::Kingdom* k = FindKingdom(world_, kingdom);
  // Slot 2 lists slots 5..9, slot 7 lists 0..4.
  const int first = slot < 5 ? 5 : 0;
  engine::ListRow rows[6];
  for (int s = first; k && s < first + 5; ++s) {
    const int g = k->members[s];
    const campaign::General* general = FindGeneral(world_, g);
    if (g < 0 || g > 219 || !general) continue;
    Listed[ListedCount] = g;
    ListedSlots[ListedCount] = s;
    rows[ListedCount] = {general->name, 1, kFirstListed + ListedCount};
    ++ListedCount;
  }
  int n = ListedCount;
  // Offered while the other half has a free place. Five generals, or four and this row, make five
  // rows at most, so rows cannot overflow.
  if (ListedCount < 5) rows[n++] = {slot < 5 ? "대기로 교대만" : "선발로 교대만", 1, kMoveAlone};
  auto* list = new engine::ListBox();
  list->Create(kListId, 5, 28, 130, 120, "", platform::Rgb(255, 255, 255), 0, nullptr);
  list->AddRows(rows, n);
  if (!AddControl(list)) delete list;
  return Create((640 - kWidth) / 2, (480 - kHeight) / 2, kWidth, kHeight, nullptr);
}

int DutySwapWindow::OnCommand(int id, int code) {
  if (id != kListId || code != engine::kCommandActivated) return 0;
  auto* list = static_cast<engine::ListBox*>(FindControl(kListId));
  const int value = list ? list->GetSelection(0) : -1;
  if (value < 0) return 0;
  Result = value;
  Ok();
  return 1;
}

}  // namespace campaign

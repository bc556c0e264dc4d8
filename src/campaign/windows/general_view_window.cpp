/*
 * Turns the pick list into a browser: a pressed card opens its general's information window
 * modally over the list, instead of ending the list as the base class does.
 */
#include "campaign/windows/general_view_window.h"

#include "campaign/windows/general_info_window.h"

namespace campaign {

int GeneralViewWindow::PressCard(int i) {
  const int g = GeneralIds[i];
  if (g >= 0 && g < kGeneralCount) ShowGeneral(g);
  return 1;
}

void GeneralViewWindow::ShowGeneral(int g) {
  GeneralInfoWindow info(world_);
  info.General = g;
  info.OwnerKingdom = world_.PlayerKingdom;
  if (info.OpenGeneralInfo(1, 0, 0, this)) info.RunModal();
  info.Destroy();
  // The information window took the button's release.
  button_down_ = 0;
}

}  // namespace campaign

#pragma once

#include "campaign/windows/general_select_window.h"

namespace campaign {

// The general list for browsing: a press on a card opens that general's
// information window and the list stays open.
class GeneralViewWindow : public GeneralSelectWindow {
 public:
  using GeneralSelectWindow::GeneralSelectWindow;

 protected:
  int PressCard(int i) override;
  // Shows general g's information; the list waits until it is closed.
  virtual void ShowGeneral(int g);
};

}  // namespace campaign

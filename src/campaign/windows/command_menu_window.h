#pragma once

#include "engine/ui/window_base.h"

namespace campaign {

// The right-button menu: information windows, duty swap, options, load,
// save and quit. It ends with 1 and Chosen() set, or 0 for nothing.
class CommandMenuWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 115;
  static constexpr int kHeight = 188;
  static constexpr int kListId = 100;
  enum Choice {
    kFactionInfo = 100,
    kGeneralList = 101,
    kCountryInfo = 102,
    kDutySwap = 103,
    kOptions = 104,
    kLoadGame = 105,
    kSaveGame = 106,
    kQuit = 107,
  };

  int Create(int x, int y, int w, int h, Scene* parent) override;
  int OnCommand(int id, int code) override;
  int Chosen() const { return chosen_; }

 protected:
  // Asks before quitting; 1 for Yes. A box that cannot be made answers No.
  virtual int ConfirmQuit();

 private:
  int chosen_ = 0;
};

}  // namespace campaign

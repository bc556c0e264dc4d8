#pragma once

#include <array>

#include "campaign/world/world.h"
#include "engine/ui/window_base.h"

namespace campaign {

// Whom a general changes places with: the generals of the other half, and
// a move alone while that half has room.
class DutySwapWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 145;
  static constexpr int kHeight = 150;
  static constexpr int kListId = 100;
  static constexpr int kMoveAlone = 101, kFirstListed = 102;

  explicit DutySwapWindow(World& world = TheWorld()) : world_(world) {}

  // Lists the other half of `slot` of kingdom k and creates the window
  // centred on the screen.
  int OpenDutySwap(int kingdom, int slot);
  int OnCommand(int id, int code) override;

  std::array<int, 5> Listed{};
  std::array<int, 5> ListedSlots{};
  int MovingSlot = 0;
  int Result = 0;
  int ListedCount = 0;

 private:
  World& world_;
};

}  // namespace campaign

#pragma once

#include "campaign/world/world.h"
#include "engine/ui/window_base.h"

namespace campaign {

// A general's new role: one of the three posts, the other half, dismissal.
class RoleWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 108;
  static constexpr int kHeight = 150;
  static constexpr int kListId = 100;
  enum Role { kStrategist = 101, kDomestic = 102, kDiplomat = 103, kOtherHalf = 104, kDismiss = 105, kStop = 106 };

  explicit RoleWindow(World& world = TheWorld()) : world_(world) {}

  // Creates the window centred on the screen.
  int OpenRoleSelect();
  int Create(int x, int y, int w, int h, Scene* parent) override;
  int OnCommand(int id, int code) override;

  int Result = 0;
  int Slot = 0;
  int Kingdom = 0;
  int General = 0;

 private:
  World& world_;
};

}  // namespace campaign

#pragma once

#include "engine/ui/window_base.h"

namespace campaign {

// One special move: its name, description, and the climates and terrains it
// can be used in as toggles that only show.
class SpecialMoveInfoWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 402;
  static constexpr int kHeight = 216;
  // The toggles, climates first: window positions.
  static constexpr int kToggleLeft = 64, kToggleStep = 36;
  static constexpr int kClimateRow = 153, kTerrainRow = 188;

  using WindowBase::Create;
  // The opener sets Move first. Flag bit 0 centres the window.
  int Create(int flags, int x, int y, Scene* parent);
  int PaintContents(platform::Surface* surface) override;

  int Move = 0;
};

}  // namespace campaign

#pragma once

#include <array>

#include "engine/ui/window_base.h"

namespace campaign {

// Which good the merchant deals in: the four goods with their prices, the
// kingdom's currency good shown below and not to be chosen.
class GoodsSelectWindow : public engine::WindowBase {
 public:
  static constexpr int kWidth = 168;
  static constexpr int kHeight = 137;
  static constexpr int kListId = 100;

  // Creates the window centred on the screen.
  int OpenGoodsSelect();
  int Create(int x, int y, int w, int h, Scene* parent) override;
  int PaintContents(platform::Surface* surface) override;
  int OnCommand(int id, int code) override;

  int Chosen = -1;
  std::array<double, 4> Prices{};
  int Currency = 3;
};

}  // namespace campaign

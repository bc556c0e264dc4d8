#pragma once

#include <memory>

#include "engine/ui/window_base.h"

namespace engine {

// A small fixed-size window, 271 x 82, framed by its own picture and without
// a close button.
class MessageBoxWindow : public WindowBase {
 public:
  static constexpr int kWidth = 271;
  static constexpr int kHeight = 82;

  ~MessageBoxWindow() override;

  // The WindowBase surfaces, then "%sMap\Dialog\d4.BMP"; 1 only with it.
  int CreateSurfaces(int x, int y, int w, int h) override;
  int DrawFrame() override;
  // The caption font only.
  int CreateParts() override;
  // w and h are ignored: the box is always 271 x 82.
  int Create(int x, int y, int w, int h, Scene* parent) override;
  void Destroy() override;

 protected:
  std::unique_ptr<platform::Surface> box_frame_;
};

}  // namespace engine

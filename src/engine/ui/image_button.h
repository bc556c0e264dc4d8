#pragma once

#include "engine/ui/control.h"
#include "engine/ui/skin_cells.h"

namespace engine {

// A push button drawn from two cells of the dialog skin (type 4). The window
// reports it at the release, wherever the pointer is then.
class ImageButton : public Control {
 public:
  ImageButton(const platform::Rect& normal_cell, const platform::Rect& pressed_cell)
      : normal_cell_(normal_cell), pressed_cell_(pressed_cell) {
    type_ = kControlImageButton;
  }

  int IsPressed() const { return pressed_; }

  void Destroy() override {}
  int Draw(platform::Surface* surface, platform::Rect* out) override;
  int OnLButtonDown(int x, int y, int* redraw) override;
  int OnMouseMove(int x, int y, int* redraw) override;
  int OnLButtonUp(int x, int y, int* redraw) override;

 protected:
  // The fixed-size buttons: the cell's size at (x, y).
  int CreateFixed(int id, int x, int y) {
    return Control::Create(id, x, y, normal_cell_.Width(), normal_cell_.Height());
  }

 private:
  platform::Rect normal_cell_, pressed_cell_;
  int pressed_ = 0;
};

// The window's close button at its top right; always id 0.
class CloseButton : public ImageButton {
 public:
  CloseButton() : ImageButton(skin_cells::kClose, skin_cells::kClosePressed) {}
  using Control::Create;
  int Create(int id, int x, int y) {
    (void)id;
    return CreateFixed(0, x, y);
  }
};

// A button the size of its normal cell.
template <platform::Rect kNormal, platform::Rect kPressed>
class FixedImageButton : public ImageButton {
 public:
  FixedImageButton() : ImageButton(kNormal, kPressed) {}
  using Control::Create;
  int Create(int id, int x, int y) { return CreateFixed(id, x, y); }
};

class YesButton : public FixedImageButton<skin_cells::kYes, skin_cells::kYesPressed> {};
class NoButton : public FixedImageButton<skin_cells::kNo, skin_cells::kNoPressed> {};
class LoadButton : public FixedImageButton<skin_cells::kLoad, skin_cells::kLoadPressed> {};
class SaveButton : public FixedImageButton<skin_cells::kSave, skin_cells::kSavePressed> {};
class OkButton : public FixedImageButton<skin_cells::kOk, skin_cells::kOkPressed> {};
class CancelButton : public FixedImageButton<skin_cells::kCancel, skin_cells::kCancelPressed> {};

}  // namespace engine

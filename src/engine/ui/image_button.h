#pragma once

#include "engine/ui/control.h"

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
  CloseButton() : ImageButton({96, 0, 112, 16}, {112, 0, 128, 16}) {}
  using Control::Create;
  int Create(int id, int x, int y) {
    (void)id;
    return CreateFixed(0, x, y);
  }
};

// A 58 x 24 button whose normal cell starts at (NL, NT) and pressed cell at
// (PL, PT).
template <int NL, int NT, int PL, int PT>
class FixedImageButton : public ImageButton {
 public:
  FixedImageButton() : ImageButton({NL, NT, NL + 58, NT + 24}, {PL, PT, PL + 58, PT + 24}) {}
  using Control::Create;
  int Create(int id, int x, int y) { return CreateFixed(id, x, y); }
};

// The pressed cells of "No" and "Cancel" lie 8 pixels lower than the row of
// their normal cells; that is where the skin has them.
class YesButton : public FixedImageButton<0, 120, 64, 120> {};
class NoButton : public FixedImageButton<128, 120, 192, 128> {};
class LoadButton : public FixedImageButton<192, 32, 192, 56> {};
class SaveButton : public FixedImageButton<192, 80, 192, 104> {};
class OkButton : public FixedImageButton<0, 144, 64, 144> {};
class CancelButton : public FixedImageButton<128, 144, 192, 152> {};

}  // namespace engine

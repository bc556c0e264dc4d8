// Toggle buttons, radio groups and check boxes.
#include "engine/ui/toggle_button.h"

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace {

using namespace ui_test;

class ToggleTest : public UiTest {
 protected:
  // Radio buttons 40, 41 and 42 at x = 20, 40, 60 (y 20), created disabled as
  // the game does; a toggle with id 43 at (80, 20).
  void Build(bool group_on_command) {
    for (int i = 0; i < 3; ++i) {
      radios_[i] = new engine::RadioButton();
      radios_[i]->Create(40 + i, 20 + 20 * i, 20, 0);
      ASSERT_EQ(w_.AddControl(radios_[i]), 1);
    }
    toggle_ = new engine::ToggleButton();
    toggle_->Create(43, 80, 20, 1);
    ASSERT_EQ(w_.AddControl(toggle_), 1);
    if (group_on_command) {
      w_.on_command = [this](int id, int code) {
        // The range takes in id 43, the toggle, on purpose: the group call must pass over a
        // control that is not a radio button.
        if (code == 100 && id >= 40 && id <= 42) w_.SetRadioGroup(40, 43, id);
        return 0;
      };
    }
    // The controls are added first, so Create already draws them on the content surface.
    ASSERT_EQ(w_.Create(-64, 32, 200, 100, backdrop_), 1);
  }
  std::vector<int> States() const {
    return {radios_[0]->GetState(), radios_[1]->GetState(), radios_[2]->GetState()};
  }

  ProbeWindow w_;
  engine::RadioButton* radios_[3] = {};
  engine::ToggleButton* toggle_ = nullptr;
};

TEST_F(ToggleTest, RadioGroupFollowsThePressedOptionAndShowsIt) {
  Build(true);
  std::vector<std::vector<int>> states;
  std::vector<std::vector<uint32_t>> shown;
  w_.on_pass = [&](int pass) {
    // A click is two messages and each pass takes one, so passes 1 and 3 follow a whole click.
    // Pass 4, which takes Escape, is left out.
    if (pass % 2 == 1 && pass < 4) {
      states.push_back(States());
      // The points lie 8 pixels inside each 16-pixel button, clear of the key pixel in the corner
      // of its cell.
      shown.push_back({Shown(28, 28), Shown(48, 28), Shown(68, 28)});
    }
  };
  Click(45, 25);
  Click(65, 25);
  Escape();
  EXPECT_EQ(w_.RunModal(), 0);
  EXPECT_EQ(states, (std::vector<std::vector<int>>{{0, 1, 0}, {0, 0, 1}}));
  const uint32_t on = CellPixel("radio_on"), off = CellPixel("radio_off");
  EXPECT_EQ(shown, (std::vector<std::vector<uint32_t>>{{off, on, off}, {off, off, on}}));
  EXPECT_EQ(toggle_->GetState(), 0) << "not a radio button: SetRadioGroup leaves it";
}

TEST_F(ToggleTest, DisabledRadioButtonDoesNotFlipItselfButStillReports) {
  Build(false);
  Click(45, 25);
  Escape();
  EXPECT_EQ(w_.RunModal(), 0);
  EXPECT_EQ(States(), (std::vector<int>{0, 0, 0}));
  // No group handler is set here, so the states stay as they were. The press and release together
  // give a single command, with the press code 100.
  ASSERT_EQ(w_.commands.size(), 1u);
  EXPECT_EQ(w_.commands[0].id, 41);
  EXPECT_EQ(w_.commands[0].code, 100);
}

TEST_F(ToggleTest, EnabledToggleFlipsAtEachPressAndDrawsItsStretchedOffCell) {
  Build(false);
  // The off cell is 15 pixels wide, drawn over all 16 columns.
  EXPECT_EQ(w_.ContentSurface()->GetPixel(95, 28), CellPixel("toggle_off"));
  // Column 96 is the first one past the button (80 + 16), so stretching the cell must not spill
  // onto the frame there.
  EXPECT_EQ(w_.ContentSurface()->GetPixel(96, 28), w_.FrameSurface()->GetPixel(96, 28));
  Click(85, 25);
  Escape();
  EXPECT_EQ(w_.RunModal(), 0);
  EXPECT_EQ(toggle_->GetState(), 1);
  EXPECT_EQ(w_.ContentSurface()->GetPixel(95, 28), CellPixel("toggle_on"));
  // SetState returns the state before the call, so the first call reports the 1 left by the click
  // and the second the 0 just set.
  EXPECT_EQ(toggle_->SetState(0), 1);
  EXPECT_EQ(toggle_->SetState(0), 0);
}

TEST(ToggleButtons, SetStateAndSetCheckedReturnThePreviousState) {
  engine::RadioButton radio;
  radio.Create(1, 0, 0, 0);
  EXPECT_EQ(radio.GetType(), engine::kControlRadio);
  EXPECT_EQ(radio.GetRect(), (Rect{0, 0, 16, 16}));
  EXPECT_EQ(radio.SetState(1), 0);
  EXPECT_EQ(radio.SetState(1), 1);
  // Starting from 1 shows that the handler itself writes 0 when a disabled button has nothing to
  // redraw.
  int redraw = 1;
  EXPECT_EQ(radio.OnLButtonDown(5, 5, &redraw), 0);
  EXPECT_EQ(redraw, 0);
  EXPECT_EQ(radio.GetState(), 1);

  engine::CheckBox check;
  check.Create(2, 10, 10, 1);
  EXPECT_EQ(check.GetType(), engine::kControlCheck);
  EXPECT_EQ(check.GetRect(), (Rect{10, 10, 22, 22}));
  // The returned 1 shows that the last argument of Create left this box checked. It is cleared
  // here so that the next press has to turn it on.
  EXPECT_EQ(check.SetChecked(0), 1);
  EXPECT_EQ(check.OnLButtonDown(15, 15, &redraw), 0) << "never held";
  EXPECT_EQ(redraw, 1);
  EXPECT_EQ(check.IsChecked(), 1);
  // The box covers x from 10 up to but not including 22. Had this press counted, the check would
  // have flipped back to 0.
  EXPECT_EQ(check.OnLButtonDown(22, 15, &redraw), 0);
  EXPECT_EQ(check.IsChecked(), 1) << "the right edge is outside";
}

}  // namespace

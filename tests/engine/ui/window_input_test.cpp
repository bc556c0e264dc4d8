// How a window routes presses, moves and releases to its controls and turns
// their answers into commands.
#include <gtest/gtest.h>

#include "engine/ui/caption_frame.h"
#include "engine/ui/image_button.h"
#include "engine/ui/list_box.h"
#include "engine/ui/toggle_button.h"
#include "ui_test_support.h"

namespace {

using namespace ui_test;

constexpr int kListId = 10, kOkId = 20, kCheckId = 30, kFrameId = 7;

const engine::ListRow kRows[] = {
    {"Alpha", 1, 100},
    {nullptr, 1, -1},
    {"Gamma", 0, 102},
    {"Delta", 1, 103},
};

// A window at (0, 0) of 300 x 200: a caption frame without id over all of it
// (added first, and looked through), a list, an OK button, a check box and a
// caption frame with an id.
class InputTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (HasFailure()) return;
    auto* group = new engine::CaptionFrame();
    group->Create(-1, 5, 25, 290, 170, "", 0, nullptr);
    ASSERT_EQ(w_.AddControl(group), 1);
    list_ = new engine::ListBox();
    list_->Create(kListId, 20, 40, 100, 100, "", platform::Rgb(255, 255, 255), 16, nullptr);
    ASSERT_EQ(list_->AddRows(kRows, 4), 1);
    ASSERT_EQ(w_.AddControl(list_), 1);
    ok_ = new engine::OkButton();
    ok_->Create(kOkId, 150, 40);
    ASSERT_EQ(w_.AddControl(ok_), 1);
    check_ = new engine::CheckBox();
    check_->Create(kCheckId, 150, 100, 0);
    ASSERT_EQ(w_.AddControl(check_), 1);
    auto* framed = new engine::CaptionFrame();
    framed->Create(kFrameId, 200, 130, 60, 40, "", 0, nullptr);
    ASSERT_EQ(w_.AddControl(framed), 1);
    ASSERT_EQ(w_.Create(-64, 32, 300, 200, backdrop_), 1);
    ASSERT_EQ(w_.X(), 0);
    ASSERT_EQ(w_.Y(), 0);
  }

  // The middle of a list row, in window (here also screen) coordinates.
  platform::Point RowPoint(int row) const {
    const Rect& r = list_->RowRect(row);
    return {r.left + 10, (r.top + r.bottom) / 2};
  }
  // Runs the window over the queued input and an Escape after it.
  int Run() {
    Escape();
    return w_.RunModal();
  }

  ProbeWindow w_;
  engine::ListBox* list_ = nullptr;
  engine::OkButton* ok_ = nullptr;
  engine::CheckBox* check_ = nullptr;
};

TEST_F(InputTest, ListReportsAtThePressAndTheWindowReadsTheChoice) {
  const platform::Point p = RowPoint(3);
  int selection_at_command = -2, button_down_at_command = -1;
  w_.on_command = [&](int id, int) {
    if (id == kListId) {
      selection_at_command = list_->GetSelection(0);
      button_down_at_command = w_.button_down_;
    }
    return 0;
  };
  Queue(MessageKind::kLButtonDown, p.x, p.y);
  Queue(MessageKind::kLButtonUp, p.x, p.y);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(w_.commands.size(), 1u);
  EXPECT_EQ(w_.commands[0].id, kListId);
  EXPECT_EQ(w_.commands[0].code, 100);
  EXPECT_EQ(selection_at_command, 103);
  EXPECT_EQ(button_down_at_command, 1) << "sent at the press";
}

TEST_F(InputTest, PressesOnRowsThatCannotBeChosenStillReportButClearTheSelection) {
  struct Case {
    const char* what;
    int row;  // -1: the gap between rows 0 and 1; -2: the last row's bottom line
    int selection;
  };
  const Case cases[] = {{"enabled", 0, 0},  {"separator", 1, -1}, {"disabled", 2, -1},
                        {"gap", -1, -1},    {"last line", -2, 3}};
  for (const Case& c : cases) {
    list_->Select(0, 1);
    platform::Point p = RowPoint(c.row < 0 ? 0 : c.row);
    if (c.row == -1) p.y = list_->RowRect(0).bottom;
    if (c.row == -2) p.y = list_->RowRect(3).bottom - 1;
    Queue(MessageKind::kLButtonDown, p.x, p.y);
    Queue(MessageKind::kLButtonUp, p.x, p.y);
    w_.commands.clear();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(list_->GetSelection(1), c.selection) << c.what;
    ASSERT_EQ(w_.commands.size(), 1u) << c.what;
    EXPECT_EQ(w_.commands[0].id, kListId);
    EXPECT_EQ(w_.commands[0].code, 100);
  }
}

TEST_F(InputTest, ImageButtonReportsAtTheReleaseEvenAfterThePointerLeftIt) {
  bool pressed_seen = false;
  w_.on_pass = [&](int pass) {
    if (pass == 0) {
      EXPECT_TRUE(w_.commands.empty()) << "nothing at the press";
      pressed_seen = ok_->IsPressed();
    }
  };
  Queue(MessageKind::kLButtonDown, 160, 50);
  Queue(MessageKind::kMouseMove, 260, 10);
  Queue(MessageKind::kLButtonUp, 260, 10);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(pressed_seen);
  ASSERT_EQ(w_.commands.size(), 1u);
  EXPECT_EQ(w_.commands[0].id, kOkId);
  EXPECT_EQ(w_.commands[0].code, 100);
  EXPECT_FALSE(ok_->IsPressed());
}

TEST_F(InputTest, ImageButtonShowsItsLookAtEveryCrossingWhileHeld) {
  // Sampled after each message: press, out, in, out, release.
  const std::vector<std::string> looks = {"ok_pressed", "ok", "ok_pressed", "ok", "ok"};
  std::vector<uint32_t> shown;
  w_.on_pass = [&](int pass) {
    if (pass < 5) shown.push_back(Shown(160, 50));
  };
  Queue(MessageKind::kLButtonDown, 160, 50);
  Queue(MessageKind::kMouseMove, 149, 50);  // just left of the button
  Queue(MessageKind::kMouseMove, 150, 50);  // its left edge is inside
  Queue(MessageKind::kMouseMove, 150, 64);  // its bottom edge is outside
  Queue(MessageKind::kLButtonUp, 150, 64);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(shown.size(), looks.size());
  for (size_t i = 0; i < looks.size(); ++i) EXPECT_EQ(shown[i], CellPixel(looks[i])) << "after message " << i;
  // Its top-left cell pixel is key: the frame shows through.
  EXPECT_EQ(w_.ContentSurface()->GetPixel(150, 40), w_.FrameSurface()->GetPixel(150, 40));
}

TEST_F(InputTest, CloseButtonCancelsWhenReleasedOverItselfAndReportsOtherwise) {
  Click(280, 10);  // the close button at (276, 5)
  EXPECT_EQ(w_.RunModal(), 0);
  EXPECT_TRUE(w_.commands.empty());
  EXPECT_EQ(w_.passes, 2);

  ProbeWindow again;
  ASSERT_EQ(again.Create(-64, 32, 300, 200, backdrop_), 1);
  Queue(MessageKind::kLButtonDown, 280, 10);
  Queue(MessageKind::kLButtonUp, 100, 100);
  again.on_pass = [&](int pass) {
    if (pass == 4 && again.IsRunning()) again.EndModal(5);
  };
  EXPECT_EQ(again.RunModal(), 5) << "released elsewhere it does not close";
  ASSERT_EQ(again.commands.size(), 1u);
  EXPECT_EQ(again.commands[0].id, 0);
  EXPECT_EQ(again.commands[0].code, 100);
}

TEST_F(InputTest, CheckBoxFlipsAndReportsAtThePressWithoutBeingHeld) {
  Click(155, 105);
  Click(155, 105);
  Click(155, 105);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(check_->IsChecked(), 1);
  EXPECT_EQ(w_.commands.size(), 3u);
  for (const Command& c : w_.commands) EXPECT_EQ(c.id, kCheckId);
  EXPECT_EQ(w_.ContentSurface()->GetPixel(156, 106), CellPixel("check_on"));
}

TEST_F(InputTest, CaptionFramesReportNothingAndThoseWithoutIdAreLookedThrough) {
  Click(230, 150);  // the frame with an id: hit, but type 1 sends nothing
  Click(100, 180);  // inside the id-less frame only: nothing is hit
  Click(30, RowPoint(0).y);  // a row under the id-less frame
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(w_.commands.size(), 1u);
  EXPECT_EQ(w_.commands[0].id, kListId);
}

TEST_F(InputTest, HoverMovesTheListHighlightButNothingElse) {
  const platform::Point on_row = RowPoint(3);
  std::vector<int> selections;
  w_.on_pass = [&](int pass) {
    if (pass < 5) selections.push_back(list_->GetSelection(1));
  };
  Queue(MessageKind::kMouseMove, on_row.x, on_row.y);        // hover: row 3
  Queue(MessageKind::kMouseMove, 160, 50);                   // over the button: not passed on
  Queue(MessageKind::kLButtonDown, 270, 100);                // press on nothing
  Queue(MessageKind::kMouseMove, RowPoint(0).x, RowPoint(0).y);  // button down, nothing held: ignored
  Queue(MessageKind::kLButtonUp, RowPoint(0).x, RowPoint(0).y);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(selections, (std::vector<int>{3, 3, 3, 3, 3}));
  EXPECT_FALSE(ok_->IsPressed());
  EXPECT_TRUE(w_.commands.empty());
}

TEST_F(InputTest, HoverRedrawsOnlyTheListAndShowsIt) {
  const platform::Point row0 = RowPoint(0);
  Queue(MessageKind::kMouseMove, row0.x, row0.y);
  int paints_after = -1;
  uint32_t highlight_shown = 0;
  w_.on_pass = [&](int pass) {
    if (pass != 0) return;
    paints_after = w_.paints;
    highlight_shown = Shown(list_->RowRect(0).right - 2, list_->RowRect(0).top + 1);
  };
  const int paints_before = w_.paints;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(paints_after, paints_before) << "a control redraw does not repaint the window";
  EXPECT_EQ(highlight_shown, CellPixel("highlight"));
}

}  // namespace

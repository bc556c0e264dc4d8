/*
 * Runs the yes/no question box against a scripted 640 x 480 screen and checks its placement, its
 * drawing and the answer RunModal returns, 1 for yes and 0 for no. Input is queued before
 * RunModal, because the modal loop itself takes it from the queue. The later tests nest that loop,
 * first inside a scene's click and then inside another window's command. After a box closes, the
 * tests expect the scene below to be current and the screen to show the backdrop again.
 */
#include "engine/ui/yes_no_box.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/shell/app_shell.h"
#include "engine/shell/main_loop.h"
#include "engine/ui/list_box.h"
#include "ui_test_support.h"

namespace {

using namespace ui_test;
using engine::YesNoBox;

// A box that ends itself with -99 when a test forgot to answer it.
class GuardedBox : public YesNoBox {
 public:
  // The count rises before the base class runs, so a test can compare it with the number of
  // messages it queued. Because -99 is neither answer, a box nobody answered fails its test
  // instead of hanging it.
  int OnFrame() override {
    if (++passes > 20000 && IsRunning()) EndModal(-99);
    return YesNoBox::OnFrame();
  }
  int passes = 0;
};

class YesNoBoxTest : public UiTest {};

TEST_F(YesNoBoxTest, FlagsPlaceTheBox) {
  struct Case {
    int flags, x, y, at_x, at_y;
  };
  // Flag bit 1 centres the box: (640 - 271) / 2 = 184 and (480 - 82) / 2 = 199, whatever x and y
  // say. Without bit 2 the place is then shifted by (+64, -32), so flags 1 give (248, 167) and
  // flags 0 turn (100, 100) into (164, 68). Flags 2 use x and y as they are.
  const Case cases[] = {
      {3, 10, 10, 184, 199}, {3, 300, 0, 184, 199}, {1, 0, 0, 248, 167},
      {0, 100, 100, 164, 68}, {2, 100, 100, 100, 100},
  };
  for (const Case& c : cases) {
    YesNoBox box;
    ASSERT_EQ(box.Create(c.flags, c.x, c.y, backdrop_), 1) << c.flags;
    EXPECT_EQ(box.X(), c.at_x) << c.flags;
    EXPECT_EQ(box.Y(), c.at_y) << c.flags;
    EXPECT_EQ(box.W(), 271);
    EXPECT_EQ(box.H(), 82);
  }
}

TEST_F(YesNoBoxTest, TwoButtonsFromTheSkinAndAFrameOfItsOwn) {
  YesNoBox box;
  ASSERT_EQ(box.Create(3, 0, 0, backdrop_), 1);
  ASSERT_EQ(box.ControlCount(), 2) << "no close button";
  // A window's close button carries id 0, so finding no such control shows that this box can be
  // left only by an answer, Escape or a right click.
  EXPECT_EQ(box.FindControl(0), nullptr);
  EXPECT_EQ(box.ControlAt(0)->GetId(), 102);
  // Control rectangles are in box coordinates with right and bottom exclusive, so each button is
  // 58 x 24.
  EXPECT_EQ(box.ControlAt(0)->GetRect(), (Rect{58, 43, 116, 67}));
  EXPECT_EQ(box.ControlAt(1)->GetId(), 103);
  EXPECT_EQ(box.ControlAt(1)->GetRect(), (Rect{154, 43, 212, 67}));
  const platform::Surface& c = *box.ContentSurface();
  EXPECT_EQ(c.GetPixel(0, 0), kBlack565) << "the frame's key pixel";
  EXPECT_EQ(c.GetPixel(270, 81), ToPixel(kBoxFrameRgb));
  EXPECT_EQ(c.GetPixel(60, 50), CellPixel("yes"));
  EXPECT_EQ(c.GetPixel(160, 50), CellPixel("no"));
}

TEST_F(YesNoBoxTest, MissingBoxPictureFailsCreate) {
  // The removal must succeed, or Create could be failing for some other reason than the missing
  // picture.
  ASSERT_EQ(std::remove(tree_.Real("Data1/Bitmap1/Map/Dialog/d4.BMP").c_str()), 0);
  YesNoBox box;
  EXPECT_EQ(box.Create(3, 0, 0, backdrop_), 0);
}

// The button that took the press keeps it until the release, so the place of the release does not
// matter: No dragged onto Yes still answers 0.
TEST_F(YesNoBoxTest, AnswersAtTheReleaseOfTheButtonThatWasPressed) {
  // The box at (184, 199): Yes at (242, 242)-(300, 266), No at (338, 242)-(396, 266).
  struct Step {
    MessageKind kind;
    int x, y;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int answer;
  };
  const Case cases[] = {
      {"click on yes", {{MessageKind::kLButtonDown, 250, 250}, {MessageKind::kLButtonUp, 250, 250}}, 1},
      {"click on no", {{MessageKind::kLButtonDown, 350, 250}, {MessageKind::kLButtonUp, 350, 250}}, 0},
      {"yes dragged out and released outside the box",
       {{MessageKind::kLButtonDown, 250, 250}, {MessageKind::kMouseMove, 600, 20}, {MessageKind::kLButtonUp, 600, 20}},
       1},
      {"no dragged onto yes",
       {{MessageKind::kLButtonDown, 350, 250}, {MessageKind::kMouseMove, 250, 250}, {MessageKind::kLButtonUp, 250, 250}},
       0},
      {"escape", {{MessageKind::kKeyDown, 0, 0}}, 0},
      {"right click inside", {{MessageKind::kRButtonDown, 200, 210}}, 0},
  };
  for (const Case& c : cases) {
    GuardedBox box;
    ASSERT_EQ(box.Create(3, 0, 0, backdrop_), 1);
    // Only a key step carries a key value, and mouse steps pass 0.
    for (const Step& s : c.steps) Queue(s.kind, s.x, s.y, s.kind == MessageKind::kKeyDown ? platform::keys::kEscape : 0);
    EXPECT_EQ(box.RunModal(), c.answer) << c.what;
    // An empty queue shows that the box took its whole script and left no release for the scene
    // below.
    EXPECT_EQ(sys().PendingMessages(), 0u) << c.what;
    EXPECT_TRUE(BackdropIn({0, 0, 640, 480})) << c.what;
  }
}

TEST_F(YesNoBoxTest, PressOutsideTheButtonsAnswersNothing) {
  GuardedBox box;
  ASSERT_EQ(box.Create(3, 0, 0, backdrop_), 1);
  Click(200, 210);      // on the box, on no button
  Click(10, 10);        // off the box
  Queue(MessageKind::kRButtonDown, 10, 10);  // a right click off the box
  Click(250, 250);
  EXPECT_EQ(box.RunModal(), 1);
  // One pass per message: three clicks of two messages each and one right press make 7. A right
  // press off the box is passed over, while one inside it answers no.
  EXPECT_EQ(box.passes, 7);
}

TEST_F(YesNoBoxTest, QuestionIsBoundedAndDrawnOnOneLineFromItsPlace) {
  if (!engine::MakeDialogFont(16)) GTEST_SKIP() << "no Korean face installed";
  YesNoBox box;
  std::string question;
  for (int i = 0; i < 60; ++i) question += "가";
  box.SetText(question.c_str());
  // The text holds at most 99 bytes. Sixty two-byte characters need 120, and a cut at 99 would
  // split the fiftieth, so the text stops at 98. Single-byte letters fill all 99.
  EXPECT_EQ(std::strlen(box.Text()), 98u) << "49 whole characters of two bytes";
  box.SetText(std::string(150, 'W').c_str());
  EXPECT_EQ(std::strlen(box.Text()), 99u);
  ASSERT_EQ(box.Create(3, 0, 0, backdrop_), 1);
  const platform::Surface& c = *box.ContentSurface();
  int white = 0, misplaced = 0, right_most = 0;
  for (int y = 0; y < 82; ++y)
    for (int x = 0; x < 271; ++x) {
      if (c.GetPixel(x, y) != 0xFFFF) continue;
      ++white;
      right_most = std::max(right_most, x);
      // The text starts at (52, 19) and may use rows 19 to 39. A second line, or text placed
      // further left, would put white pixels outside that area.
      if (x < 52 || y < 19 || y > 19 + 20) ++misplaced;
    }
  // This rules out an empty drawing, which would have no misplaced pixels either.
  EXPECT_GT(white, 100);
  EXPECT_EQ(misplaced, 0);
  EXPECT_GT(right_most, 260) << "a long question runs to the box's edge and is cut there";
}

TEST_F(YesNoBoxTest, SceneAsksFromItsClickAndCarriesOnWithTheAnswer) {
  int answer = -1, frames_in_box = -1;
  // The box lives on the stack inside the scene's click handler, so the main loop pass that
  // delivered the click does not return until the box is answered. If Create fails, answer stays
  // -1 and the test fails.
  backdrop_->on_click = [&](int, int) {
    GuardedBox box;
    box.SetText("Quit?");
    if (!box.Create(3, 0, 0, backdrop_)) return;
    // Counted after Create, so only the frames the scene runs during the modal loop are included.
    const int frames = backdrop_->frames;
    answer = box.RunModal();
    frames_in_box = backdrop_->frames - frames;
  };
  Click(20, 20);                       // the scene's click opens the box
  Click(250, 250);                     // answered inside the box's loop
  // The first click opens the box, whose own loop takes the second, and the further passes show
  // that the main loop still runs afterwards.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(engine::RunMainLoopPass());
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(frames_in_box, 1) << "only the frame at the pop";
  EXPECT_EQ(engine::SceneManager::Instance().Current(), backdrop_);
  EXPECT_TRUE(BackdropIn({0, 0, 640, 480}));
}

// A window with a list whose press asks a question, as the command menu does.
class MenuWindow : public ProbeWindow {
 public:
  // The base class records the command first, so the press is logged even when no box opens. The
  // menu is passed as the box's parent, which leaves its own loop suspended below the box's until
  // RunModal returns.
  int OnCommand(int id, int code) override {
    ProbeWindow::OnCommand(id, code);
    if (id != 10) return 0;
    GuardedBox box;
    box.SetText("Sure?");
    if (!box.Create(3, 0, 0, this)) return 0;
    if (on_box) on_box(box);
    answer = box.RunModal();
    return 1;
  }
  // Called after Create and before RunModal, so whatever it posts is already waiting when the
  // box's loop starts.
  std::function<void(YesNoBox&)> on_box;
  int answer = -1;
};

TEST_F(YesNoBoxTest, CloseRequestDuringANestedBoxEndsBothWithNoAndReachesTheMainLoop) {
  MenuWindow menu;
  auto* list = new engine::ListBox();
  list->Create(10, 20, 40, 100, 60, "", platform::Rgb(255, 255, 255), 16, nullptr);
  const engine::ListRow rows[] = {{"Quit", 1, 1}};
  ASSERT_EQ(list->AddRows(rows, 1), 1);
  ASSERT_EQ(menu.AddControl(list), 1);
  ASSERT_EQ(menu.Create(-64, 32, 300, 150, backdrop_), 1);
  menu.on_box = [&](YesNoBox& box) {
    EXPECT_EQ(box.ParentScene(), &menu);
    engine::PostMainWindowMessage(MessageKind::kClose);
  };
  // The menu lands at (0, 0), so the row's window coordinates serve as screen coordinates.
  Click(30, list->RowRect(0).top + 2);
  EXPECT_EQ(menu.RunModal(), 0);
  EXPECT_EQ(menu.answer, 0);
  Message next;
  // Both loops have ended by now, and the close request still comes out of the queue, so neither
  // of them kept it from the main loop.
  ASSERT_TRUE(sys().NextMessage(&next));
  EXPECT_EQ(next.kind, MessageKind::kClose);
  EXPECT_EQ(sys().PendingMessages(), 1u);
  EXPECT_EQ(engine::SceneManager::Instance().Current(), backdrop_);
  EXPECT_TRUE(BackdropIn({0, 0, 640, 480}));
}

}  // namespace

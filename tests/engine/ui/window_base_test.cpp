/*
 * Checks a window from creation and drawing through its modal loop to its destruction, over a
 * checkered scene that shows up any pixel left behind. Create builds the surfaces and the close
 * button, Present copies the window to the back buffer and the screen, and RunModal makes it the
 * current scene until something ends it. RunModal does not return before then, so the tests queue
 * their input first and look at the running window from on_pass. The loop takes one queued message
 * per pass, which lets a test tell by the pass number what has been handled.
 */
#include "engine/ui/window_base.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/shell/main_loop.h"
#include "engine/ui/image_button.h"
#include "engine/ui/text_label.h"
#include "ui_test_support.h"

namespace {

using namespace ui_test;
using engine::SceneManager;

class WindowBaseTest : public UiTest {};

TEST_F(WindowBaseTest, CreateMovesTheWindowByItsOffsetAndAddsTheCloseButton) {
  ProbeWindow w;
  ASSERT_EQ(w.Create(100, 100, 200, 100, backdrop_), 1);
  // Create adds 64 to x and takes 32 from y: (100, 100) becomes (164, 68).
  EXPECT_EQ(w.X(), 164);
  EXPECT_EQ(w.Y(), 68);
  EXPECT_EQ(w.W(), 200);
  EXPECT_EQ(w.H(), 100);
  EXPECT_EQ(w.ParentScene(), backdrop_);
  engine::Control* close = w.FindControl(0);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->GetType(), engine::kControlImageButton);
  // Control rectangles count from the window's own corner: the close button is 16 pixels square
  // and begins 24 pixels from the right edge, 200 - 24 = 176.
  EXPECT_EQ(close->GetRect(), (Rect{176, 5, 192, 21}));
  // Creating draws nothing on the back buffer yet.
  EXPECT_TRUE(BackdropIn({0, 0, 640, 480}));
}

TEST_F(WindowBaseTest, SurfacesMustFitTheScreenWithTheirTwoPixelMargin) {
  struct Case {
    int x, y, w, h, ok;
  };
  // The far edge plus a margin of 2 must stay within 640 x 480: 238 + 400 + 2 = 640 fits, while
  // 239 gives 641. Likewise 378 + 100 + 2 = 480. Negative corners and empty sizes are refused too.
  const Case cases[] = {
      {238, 0, 400, 100, 1}, {239, 0, 400, 100, 0}, {0, 378, 100, 100, 1}, {0, 379, 100, 100, 0},
      {-1, 0, 100, 100, 0},  {0, -1, 100, 100, 0},  {0, 0, 0, 100, 0},      {0, 0, 100, 0, 0},
  };
  for (const Case& c : cases) {
    ProbeWindow w;
    EXPECT_EQ(w.CreateSurfaces(c.x, c.y, c.w, c.h), c.ok) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    ProbeWindow created;
    // Undoes the shift made by Create, so both calls test the same screen position. A refused
    // window must be left without a content surface.
    EXPECT_EQ(created.Create(c.x - 64, c.y + 32, c.w, c.h, backdrop_), c.ok);
    EXPECT_EQ(created.ContentSurface() != nullptr, c.ok == 1);
  }
}

TEST_F(WindowBaseTest, FrameIsCutFromTheTopLeftOfTheFrameSkinAndClosedByItsEdges) {
  ProbeWindow w;
  ASSERT_EQ(w.Create(0, 32, 200, 100, backdrop_), 1);
  const platform::Surface& c = *w.ContentSurface();
  EXPECT_EQ(c.GetPixel(0, 0), kBlack565) << "a key pixel of the skin leaves the new surface black";
  EXPECT_EQ(c.GetPixel(10, 50), ToPixel(kFrameMainRgb));
  // The edge strips are 8 pixels thick, so in a window of 200 x 100 the body ends at column 191
  // and the bottom strip begins at row 92.
  EXPECT_EQ(c.GetPixel(191, 50), ToPixel(kFrameMainRgb));
  EXPECT_EQ(c.GetPixel(192, 50), ToPixel(kFrameRightRgb));
  EXPECT_EQ(c.GetPixel(50, 92), ToPixel(kFrameBottomRgb));
  EXPECT_EQ(c.GetPixel(199, 99), ToPixel(kFrameCornerRgb));
  // The close button is drawn from the control cells, keyed.
  EXPECT_EQ(c.GetPixel(177, 10), CellPixel("close"));
  // The cell's top-left pixel has the key colour, so the frame beneath must show there.
  EXPECT_EQ(c.GetPixel(176, 5), ToPixel(kFrameMainRgb));
  // The frame surface holds the empty frame, without the button.
  EXPECT_EQ(w.FrameSurface()->GetPixel(177, 10), ToPixel(kFrameMainRgb));
}

TEST_F(WindowBaseTest, FrameNeedsOnlyTheFrameSkinNotTheControlCells) {
  // TearDown frees the skin again after this, so FreeDialogSkin has to bear being called twice.
  engine::FreeDialogSkin();
  ProbeWindow w;
  ASSERT_EQ(w.Create(0, 32, 200, 100, backdrop_), 1);
  EXPECT_EQ(w.ContentSurface()->GetPixel(10, 50), ToPixel(kFrameMainRgb));
  // No cells: the close button draws nothing, the frame shows through.
  EXPECT_EQ(w.ContentSurface()->GetPixel(177, 10), ToPixel(kFrameMainRgb));
}

TEST_F(WindowBaseTest, MissingFrameSkinFailsCreate) {
  // The skin was already loaded in SetUp, yet Create still fails once the file is gone: the frame
  // picture is read when a window is created.
  ASSERT_EQ(std::remove(tree_.Real("Data1/Bitmap1/Map/Dialog/dialog.BMP").c_str()), 0);
  ProbeWindow w;
  EXPECT_EQ(w.Create(0, 32, 200, 100, backdrop_), 0);
  EXPECT_EQ(w.ContentSurface(), nullptr);
}

TEST_F(WindowBaseTest, AddControlHoldsFiftyAndRefusesRepeatedIdsButNotNegativeOnes) {
  ProbeWindow w;
  ASSERT_EQ(w.Create(0, 32, 200, 100, backdrop_), 1);
  ASSERT_EQ(w.ControlCount(), 1);  // the close button, id 0
  // A label that AddControl accepts is left to the window, while the refused ones below stay with
  // the test, which is why those are held by unique_ptr.
  auto label = [](int id) {
    auto* l = new engine::TextLabel();
    l->Create(id, 0, 0, 10, 10, "", 0, 0, nullptr);
    return l;
  };
  for (int id : {-1, -1}) EXPECT_EQ(w.AddControl(label(id)), 1);
  engine::TextLabel* five = label(5);
  EXPECT_EQ(w.AddControl(five), 1);
  std::unique_ptr<engine::TextLabel> again(label(5));
  EXPECT_EQ(w.AddControl(again.get()), 0);
  std::unique_ptr<engine::TextLabel> zero(label(0));
  EXPECT_EQ(w.AddControl(zero.get()), 0) << "the close button has id 0";
  EXPECT_EQ(w.AddControl(nullptr), 0);
  // The close button, the two labels with id -1 and label 5 make 4, so this loop adds 46 more.
  for (int id = 10; w.ControlCount() < 50; ++id) ASSERT_EQ(w.AddControl(label(id)), 1);
  // An id of -1 may repeat, so the refusal can only come from the full window.
  std::unique_ptr<engine::TextLabel> fifty_first(label(-1));
  EXPECT_EQ(w.AddControl(fifty_first.get()), 0);
  EXPECT_EQ(w.FindControl(5), five);
  EXPECT_EQ(w.FindControl(-1), w.ControlAt(1)) << "the first in insertion order";
  EXPECT_EQ(w.FindControl(4), nullptr);
}

TEST_F(WindowBaseTest, CaptionIsKeptWithinItsFieldAndDrawnOverTheFrame) {
  ProbeWindow w;
  const std::string long_ascii(60, 'A');
  w.SetCaption(long_ascii.c_str(), platform::Rgb(224, 201, 133));
  EXPECT_EQ(std::strlen(w.Caption()), 51u);
  std::string korean;
  for (int i = 0; i < 26; ++i) korean += "가";
  // The byte limit test needs two bytes per character. The 51 bytes that fit would cut the 26th
  // character in half, so 25 characters, 50 bytes, are kept.
  ASSERT_EQ(korean.size(), 52u);
  w.SetCaption(korean.c_str(), platform::Rgb(224, 201, 133));
  EXPECT_EQ(std::strlen(w.Caption()), 50u) << "a character that does not fit whole is left out";

  // The caption is set before Create, so it is part of the first drawing.
  w.SetCaption("AB", platform::Rgb(224, 201, 133));
  ASSERT_EQ(w.Create(0, 32, 200, 100, backdrop_), 1);
  // The length checks above need no font; only the pixel checks are skipped.
  if (!engine::MakeDialogFont(16)) GTEST_SKIP() << "no Korean face installed";
  const uint32_t gold = platform::PixelFromColor(platform::PixelFormat::Rgb565(), platform::Rgb(224, 201, 133));
  int gold_pixels = 0, outside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      if (w.ContentSurface()->GetPixel(x, y) != gold) continue;
      ++gold_pixels;
      // Caption pixels must lie at x 6 or beyond and in rows 5 to 20.
      if (x < 6 || y < 5 || y >= 21) ++outside;
    }
  EXPECT_GT(gold_pixels, 10);
  EXPECT_EQ(outside, 0);
}

TEST_F(WindowBaseTest, PresentCopiesTheWindowOrOnePartOfIt) {
  ProbeWindow w;
  ASSERT_EQ(w.Create(-64, 32, 200, 100, backdrop_), 1);
  ASSERT_EQ(w.X(), 0);
  ASSERT_EQ(w.Y(), 0);
  // The part sticks out past the window's corner and is cut to (0, 0)-(20, 20). The two backdrop
  // checks below cover the rest of the window, to the right of the part and beneath it.
  const Rect part{-10, -10, 20, 20};
  EXPECT_EQ(w.Present(&part), 1);
  EXPECT_EQ(Back(5, 5), ToPixel(kFrameMainRgb));
  EXPECT_EQ(Shown(5, 5), ToPixel(kFrameMainRgb));
  EXPECT_TRUE(BackdropIn({20, 0, 200, 100}));
  EXPECT_TRUE(BackdropIn({0, 20, 20, 100}));
  const Rect outside{300, 300, 310, 310};
  // A part that misses the window altogether copies nothing and returns 0.
  EXPECT_EQ(w.Present(&outside), 0);
  EXPECT_EQ(w.Present(), 1);
  EXPECT_EQ(w.dirty_, 0);
  EXPECT_EQ(Shown(150, 50), ToPixel(kFrameMainRgb));
}

TEST_F(WindowBaseTest, ModalWindowTakesFramesAndInputFromTheSceneUntilItEnds) {
  ProbeWindow w;
  ASSERT_EQ(w.Create(100, 100, 200, 100, backdrop_), 1);
  int clicks_on_scene = 0;
  backdrop_->on_click = [&](int, int) { ++clicks_on_scene; };
  const int frames_before = backdrop_->frames;
  Click(10, 10);  // outside the window, on the scene
  Escape();
  // The checks inside the hook would pass unnoticed if it never ran, so this flag proves that it
  // did.
  bool checked = false;
  w.on_pass = [&](int pass) {
    if (pass != 0) return;
    checked = true;
    EXPECT_EQ(SceneManager::Instance().Current(), &w);
    EXPECT_EQ(w.ParentScene(), backdrop_);
    EXPECT_EQ(engine::CanCloseMainWindow(), 0);
    EXPECT_EQ(Shown(200, 100), ToPixel(kFrameMainRgb)) << "the window is on the screen";
  };
  EXPECT_EQ(w.RunModal(), 0);
  EXPECT_TRUE(checked);
  EXPECT_EQ(w.passes, 3) << "one frame per pass: the press, the release and the key";
  EXPECT_EQ(clicks_on_scene, 0);
  // The scene gets no frames while the window is current; its count grows by one over the whole
  // modal run.
  EXPECT_EQ(backdrop_->frames, frames_before + 1) << "only the frame at the pop";
  EXPECT_EQ(SceneManager::Instance().Current(), backdrop_);
  EXPECT_EQ(engine::CanCloseMainWindow(), 1);
  EXPECT_TRUE(BackdropIn({0, 0, 640, 480}));
  EXPECT_EQ(Shown(200, 100), BackdropPixel(200, 100)) << "the whole back buffer is shown at the end";
}

TEST_F(WindowBaseTest, RestoreAndPresentFlagsDecideWhatStaysOnBufferAndScreen) {
  struct Case {
    int restore, present;
    bool back_is_window, screen_is_window;
  };
  // restore_ decides whether the back buffer gets the backdrop again, present_ whether the buffer
  // is then shown. With 1 and 0 the two differ: the buffer is restored but the screen still shows
  // the window. Without a restore the window stays on both.
  const Case cases[] = {{1, 1, false, false}, {1, 0, false, true}, {0, 1, true, true}, {0, 0, true, true}};
  for (const Case& c : cases) {
    // Repaints the checker on buffer and screen, since the case before may have left its window
    // there.
    backdrop_->Enter(3, nullptr);
    ProbeWindow w;
    ASSERT_EQ(w.Create(100, 100, 200, 100, backdrop_), 1);
    w.restore_ = c.restore;
    w.present_ = c.present;
    Escape();
    EXPECT_EQ(w.RunModal(), 0);
    EXPECT_EQ(Back(200, 100) == ToPixel(kFrameMainRgb), c.back_is_window) << c.restore << c.present;
    EXPECT_EQ(Shown(200, 100) == ToPixel(kFrameMainRgb), c.screen_is_window) << c.restore << c.present;
  }
}

TEST_F(WindowBaseTest, EscapeAndRightClickInsideCancelButRightClickOutsideDoesNot) {
  struct Case {
    const char* what;
    MessageKind kind;
    int x, y;
    uint32_t key;
    int result;
  };
  // The window lies at (164, 68)-(364, 168); 5 means it was still running.
  const Case cases[] = {
      {"escape", MessageKind::kKeyDown, 0, 0, platform::keys::kEscape, 0},
      {"other key", MessageKind::kKeyDown, 0, 0, platform::keys::kReturn, 5},
      {"right click inside", MessageKind::kRButtonDown, 164, 68, 0, 0},
      {"right click at the far corner", MessageKind::kRButtonDown, 363, 167, 0, 0},
      {"right click outside", MessageKind::kRButtonDown, 364, 100, 0, 5},
  };
  for (const Case& c : cases) {
    ProbeWindow w;
    ASSERT_EQ(w.Create(100, 100, 200, 100, backdrop_), 1);
    Queue(c.kind, c.x, c.y, c.key);
    w.on_pass = [&](int pass) {
      // The input is taken in pass 0, so a window that it cancels never gets to pass 3. One that
      // ignores it is ended here with 5, which sets the two outcomes apart.
      if (pass == 3 && w.IsRunning()) w.EndModal(5);
    };
    EXPECT_EQ(w.RunModal(), c.result) << c.what;
  }
}

TEST_F(WindowBaseTest, CloseRequestEndsEveryNestedWindowAndStaysQueuedForTheMainLoop) {
  ProbeWindow outer, inner;
  ASSERT_EQ(outer.Create(0, 32, 300, 200, backdrop_), 1);
  // RunModal is expected to return 0, so -1 still standing at the end means that the inner window
  // never ran, for instance because its Create failed and the ASSERT left the hook.
  int inner_result = -1;
  outer.on_pass = [&](int pass) {
    if (pass != 0) return;
    ASSERT_EQ(inner.Create(200, 100, 200, 100, &outer), 1);
    inner.on_pass = [&](int p) {
      if (p != 2) return;
      EXPECT_EQ(inner.ParentScene(), &outer);
      engine::PostMainWindowMessage(MessageKind::kClose);
      Queue(MessageKind::kKeyDown, 0, 0, platform::keys::kReturn);  // behind the request
    };
    // Runs inside the outer window's pass 0, so the outer loop waits here until the inner one ends
    // and then has to meet the same close request itself.
    inner_result = inner.RunModal();
    EXPECT_EQ(SceneManager::Instance().Current(), &outer);
  };
  EXPECT_EQ(outer.RunModal(), 0);
  EXPECT_EQ(inner_result, 0);
  EXPECT_EQ(SceneManager::Instance().Current(), backdrop_);
  Message next;
  ASSERT_TRUE(sys().NextMessage(&next));
  EXPECT_EQ(next.kind, MessageKind::kClose) << "still first in the queue";
  // The count of 2 matches the close request and the Return key behind it: neither loop may take
  // the request or read past it.
  EXPECT_EQ(sys().PendingMessages(), 2u);
  EXPECT_TRUE(BackdropIn({0, 0, 640, 480}));
}

TEST_F(WindowBaseTest, QuitLeavesTheLoopWithTheMessageQueued) {
  ProbeWindow w;
  ASSERT_EQ(w.Create(0, 32, 200, 100, backdrop_), 1);
  Queue(MessageKind::kQuit);
  EXPECT_EQ(w.RunModal(), 0);
  // The loop ends on the quit message without using it up, so that PumpOneMessage can still find
  // it and return false.
  EXPECT_EQ(sys().PendingMessages(), 1u);
  EXPECT_EQ(SceneManager::Instance().Current(), backdrop_);
  EXPECT_FALSE(engine::PumpOneMessage()) << "the main loop meets it";
}

TEST_F(WindowBaseTest, SetBoundsResizesTheWindow) {
  ProbeWindow w;
  ASSERT_EQ(w.Create(100, 100, 200, 100, backdrop_), 1);
  // Puts the old window on the back buffer before resizing. The resize must not mistake that
  // picture for what lies beneath, or the backdrop check at the end would find window pixels.
  ASSERT_EQ(w.Present(), 1);
  // SetBounds takes the screen position as X and Y report it, without the shift that Create
  // applies.
  EXPECT_EQ(w.SetBounds(w.X(), w.Y(), 200, 100), 0) << "unchanged bounds";
  EXPECT_EQ(w.SetBounds(w.X(), w.Y(), 300, 150), 1);
  EXPECT_EQ(w.W(), 300);
  EXPECT_EQ(w.H(), 150);
  EXPECT_EQ(w.ContentSurface()->Width(), 300);
  // This corner and the point after it lie outside the old 200 x 100, so they show that the frame
  // was drawn anew at the larger size.
  EXPECT_EQ(w.ContentSurface()->GetPixel(299, 149), ToPixel(kFrameCornerRgb));
  EXPECT_EQ(w.ContentSurface()->GetPixel(250, 100), ToPixel(kFrameMainRgb));
  EXPECT_EQ(w.dirty_, 1);
  Message paint;
  ASSERT_TRUE(sys().NextMessage(&paint));
  EXPECT_EQ(paint.kind, MessageKind::kPaint);
  Escape();
  EXPECT_EQ(w.RunModal(), 0);
  EXPECT_TRUE(BackdropIn({0, 0, 640, 480}));
}

TEST_F(WindowBaseTest, SetBoundsThatCannotBeHadKeepsTheOldWindow) {
  ProbeWindow w;
  ASSERT_EQ(w.Create(100, 100, 200, 100, backdrop_), 1);
  ASSERT_EQ(w.Present(), 1);
  // 164 + 600 + 2 = 766 is wider than the screen, so the surfaces can't be made. Size, picture and
  // the saved background must all survive the refusal.
  EXPECT_EQ(w.SetBounds(w.X(), w.Y(), 600, 100), 0);
  EXPECT_EQ(w.W(), 200);
  EXPECT_EQ(w.H(), 100);
  ASSERT_NE(w.ContentSurface(), nullptr);
  EXPECT_EQ(w.ContentSurface()->Width(), 200);
  EXPECT_EQ(w.ContentSurface()->GetPixel(199, 99), ToPixel(kFrameCornerRgb));
  EXPECT_EQ(sys().PendingMessages(), 0u) << "nothing to repaint";
  bool checked = false;
  w.on_pass = [&](int pass) {
    if (pass != 0) return;
    checked = true;
    EXPECT_EQ(Shown(200, 100), ToPixel(kFrameMainRgb)) << "the window is still shown";
    // The window ends at column 364, so everything to the right must be untouched by the refused
    // wider size.
    EXPECT_TRUE(BackdropIn({365, 0, 640, 480}));
  };
  Escape();
  EXPECT_EQ(w.RunModal(), 0);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(BackdropIn({0, 0, 640, 480})) << "what lay beneath comes back whole";
}

TEST_F(WindowBaseTest, DestroyFreesEverythingAndMayRunTwice) {
  ProbeWindow w;
  ASSERT_EQ(w.Create(0, 32, 200, 100, backdrop_), 1);
  w.Destroy();
  EXPECT_EQ(w.ContentSurface(), nullptr);
  EXPECT_EQ(w.FrameSurface(), nullptr);
  EXPECT_EQ(w.ControlCount(), 0);
  // With its surfaces gone the window has nothing to copy, and Present reports that with 0.
  EXPECT_EQ(w.Present(), 0);
  w.Destroy();
  EXPECT_EQ(w.ControlCount(), 0);
}

}  // namespace

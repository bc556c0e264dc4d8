/*
 * Runs the game's start, main loop, drawing and closing against a headless system, with no real
 * window or user. A test first arranges that system (desktop mode, a running copy, queued input or
 * box answers), then calls the engine, and afterwards reads back what the system recorded. The
 * order matters, because StartGame acts on the arranged state at once. Tests that get a started
 * game end it with StopGame or let the main loop close it. Scenes are small classes that count
 * frames or log the calls they receive.
 */
#include "engine/shell/app_shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/display/display.h"
#include "engine/media/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/message_box.h"
#include "headless_fixture.h"
#include "media/media_test_support.h"

namespace {

using platform::DisplayMode;
using platform::MessageKind;

class AppShellTest : public HeadlessTest {};

TEST_F(AppShellTest, DesktopModeRules) {
  struct Case {
    DisplayMode desktop;
    int result;
    bool switched;
    bool message;
  };
  // At 640x480 every depth listed is accepted unchanged. At other sizes the 16-bit desktop is
  // switched to 640x480, while the 32-bit one is refused with a message.
  const Case cases[] = {
      {{640, 480, 8}, 1, false, false},   {{640, 480, 24}, 1, false, false}, {{640, 480, 32}, 1, false, false},
      {{640, 480, 16}, 1, false, false},  {{800, 600, 16}, 1, true, false},  {{1024, 768, 32}, 0, false, true},
  };
  for (const auto& c : cases) {
    // The test framework has already run SetUp once and will run TearDown at the end, so taking
    // down first and setting up again keeps the calls paired and gives each row a fresh system.
    TearDown();
    SetUp();
    sys().SetDesktop(c.desktop);
    EXPECT_EQ(engine::EnsureHighColorMode(), c.result) << c.desktop.width << "x" << c.desktop.bits;
    EXPECT_EQ(!sys().ModeChanges().empty(), c.switched) << c.desktop.width;
    if (c.switched) {
      EXPECT_EQ(sys().DesktopMode(), (DisplayMode{640, 480, 16}));
    }
    // ASSERT and not EXPECT, since the lines below index the first box.
    ASSERT_EQ(sys().ShownBoxes().size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(sys().ShownBoxes()[0].caption, "Varnholt");
      EXPECT_EQ(sys().ShownBoxes()[0].text, platform::ToUtf8("디스플레이 모드를 하이컬러 (16비트)모드로 바꾸고 실행하여 주십시요"));
    }
  }
}

TEST_F(AppShellTest, SwitchedDesktopIsRestoredAtExit) {
  sys().SetDesktop({800, 600, 16});
  ASSERT_EQ(engine::StartGame(), engine::kStarted);
  EXPECT_EQ(sys().DesktopMode(), (DisplayMode{640, 480, 16}));
  // The switch made by StartGame is undone here, by StopGame.
  engine::StopGame();
  EXPECT_EQ(sys().DesktopMode(), (DisplayMode{800, 600, 16}));
}

TEST_F(AppShellTest, RefusedDesktopOpensNoWindow) {
  sys().SetDesktop({1024, 768, 32});
  EXPECT_EQ(engine::StartGame(), engine::kStartFailed);
  EXPECT_FALSE(sys().WindowOpen());
}

TEST_F(AppShellTest, ASwitchThatNeedsARestartEndsTheStart) {
  sys().SetDesktop({800, 600, 16});
  sys().SetModeChangeResult(platform::ModeChange::kNeedsRestart);
  // The answer is queued beforehand because the box opens inside StartGame. Even a yes to it ends
  // this start.
  sys().QueueBoxAnswer(platform::BoxAnswer::kYes);
  EXPECT_EQ(engine::StartGame(), engine::kStartFailed);
  ASSERT_EQ(sys().ShownBoxes().size(), 1u);
  EXPECT_EQ(sys().ShownBoxes()[0].caption, platform::ToUtf8("재기동"));
  EXPECT_EQ(sys().ShownBoxes()[0].buttons, platform::BoxButtons::kYesNo);
  EXPECT_FALSE(sys().WindowOpen());
}

TEST_F(AppShellTest, SecondCopyRaisesTheFirstAndEnds) {
  sys().SetOtherInstanceRunning(true);
  EXPECT_EQ(engine::StartGame(), engine::kOtherCopyRunning);
  EXPECT_TRUE(sys().OtherInstanceRaised());
  EXPECT_FALSE(sys().WindowOpen());
}

// A start that fails leaves exactly one line on standard error saying why; a
// start that works, or that hands over to the running copy, leaves none.
TEST_F(AppShellTest, EachFailedStartSaysWhyInOneLine) {
  // Lives for the whole test, since every row keeps its settings file under this folder.
  media_test::TempTree tree;
  struct Case {
    const char* name;
    std::function<void(platform::HeadlessSystem&)> arrange;
    engine::StartResult result;
    const char* says;  // null: nothing at all
  };
  // A folder that the test never creates, so the disc search in the last row has nothing to find.
  const std::string no_disc = tree.Root() + "cdrom/";
  const Case cases[] = {
      {"started", [](platform::HeadlessSystem&) {}, engine::kStarted, nullptr},
      {"second copy", [](platform::HeadlessSystem& s) { s.SetOtherInstanceRunning(true); }, engine::kOtherCopyRunning,
       nullptr},
      {"no backend", [](platform::HeadlessSystem&) { platform::Install(nullptr); }, engine::kNoDisplayDriver,
       "no display system"},
      {"true colour desktop", [](platform::HeadlessSystem& s) { s.SetDesktop({1024, 768, 32}); },
       engine::kStartFailed, "1024x768 at 32 bits"},
      {"switch needs a restart",
       [](platform::HeadlessSystem& s) {
         s.SetDesktop({800, 600, 16});
         s.SetModeChangeResult(platform::ModeChange::kNeedsRestart);
         s.QueueBoxAnswer(platform::BoxAnswer::kYes);
       },
       engine::kStartFailed, "after a restart"},
      {"switch fails",
       [](platform::HeadlessSystem& s) {
         s.SetDesktop({800, 600, 16});
         s.SetModeChangeResult(platform::ModeChange::kFailed);
       },
       engine::kStartFailed, "cannot switch to 640x480"},
      {"disc refused",
       [&](platform::HeadlessSystem& s) {
         engine::RegWriteString("SetupType", "Compact");
         engine::RegWriteString("SetupSource", no_disc.c_str());
         s.QueueBoxAnswer(platform::BoxAnswer::kCancel);
       },
       engine::kStartFailed, "cdrom/Varnhl/Data3/Movie/ is missing"},
  };
  for (const Case& c : cases) {
    // Also brings the backend back after the row that removed it.
    TearDown();
    SetUp();
    // Must be in place before arrange, which in the last row writes settings. Each row has its own
    // file, so those values do not reach another row.
    media_test::ScopedSettings settings(tree.Real(std::string(c.name) + ".ini"));
    c.arrange(sys());
    // Capture begins after the arranging, so that only what the start and the stop print is
    // counted.
    testing::internal::CaptureStderr();
    const engine::StartResult result = engine::StartGame();
    // Only a start that succeeded has something to stop. It is stopped inside the capture, so a
    // line printed on the way out would be caught too.
    if (result == engine::kStarted) engine::StopGame();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, c.result) << c.name;
    if (!c.says) {
      EXPECT_EQ(err, "") << c.name;
      // A row that expects silence has no text to look for, and c.says is null there.
      continue;
    }
    // One newline in all, together with a newline as the last character, means exactly one
    // complete line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name << ": " << err;
    EXPECT_EQ(err.back(), '\n') << c.name;
    EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
  }
}

// Counts the frames the main loop gives it.
class Counter : public engine::Scene {
 public:
  int frames = 0;
  int OnFrame() override { return ++frames; }
};

TEST_F(AppShellTest, CloseCommandIsRefusedWhileAModalWindowIsOpen) {
  ASSERT_EQ(engine::StartGame(), engine::kStarted);
  engine::ChangeScene(new Counter, 3, nullptr);
  engine::Scene window;
  engine::PushModalWindow(&window);
  sys().QueueInput({MessageKind::kCloseCommand, 0});
  // Five passes are more than enough to take the one queued message, so the window stays open
  // because the command was refused and not because it was still waiting.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(engine::RunMainLoopPass());
  EXPECT_TRUE(sys().WindowOpen());
  // The window is a local object, so it is taken off the modal stack while it still exists.
  engine::PopModalWindow(&window);
  sys().QueueInput({MessageKind::kCloseCommand, 0});
  bool running = true;
  // The limit of 10 makes a close that never comes fail the test and not hang it.
  for (int i = 0; i < 10 && running; ++i) running = engine::RunMainLoopPass();
  EXPECT_FALSE(running);
  EXPECT_FALSE(sys().WindowOpen());
  // No StopGame is needed here: the loop has already closed the window and dropped the back
  // buffer.
  EXPECT_EQ(engine::BackBuffer(), nullptr);
}

TEST_F(AppShellTest, MainLoopDrivesTheSceneAndTakesOneMessageAPass) {
  ASSERT_EQ(engine::StartGame(), engine::kStarted);
  engine::RunMainLoopPass();  // first pass: the opening scene (none registered)
  sys().ShownBoxes();
  auto* c = new Counter;
  engine::ChangeScene(c, 3, nullptr);
  sys().QueueInput({MessageKind::kMouseMove, 0, 1, 1});
  sys().QueueInput({MessageKind::kMouseMove, 0, 2, 2});
  engine::RunMainLoopPass();
  // Two messages were queued and one pass has run, so one is left.
  EXPECT_EQ(sys().PendingMessages(), 1u);
  engine::RunMainLoopPass();
  // The scene got its frame in both passes, although each pass also took a message.
  EXPECT_EQ(c->frames, 2);
  engine::StopGame();
}

TEST_F(AppShellTest, QuitFlagEndsTheLoopAfterItsPass) {
  ASSERT_EQ(engine::StartGame(), engine::kStarted);
  class Quitter : public engine::Scene {
   public:
    // The flag is raised in the middle of a pass; that pass still completes and is the one that
    // returns false.
    int OnFrame() override {
      engine::SetQuitFlag();
      return 0;
    }
  };
  engine::RunMainLoopPass();
  engine::ChangeScene(new Quitter, 3, nullptr);
  EXPECT_FALSE(engine::RunMainLoopPass());
  engine::StopGame();
}

TEST_F(AppShellTest, FadeFramesRunFromBlackToThePictureAndLeaveTheBackBuffer) {
  ASSERT_EQ(engine::StartGame(), engine::kStarted);
  platform::Surface& back = *engine::BackBuffer();
  platform::Fill(back, back.Bounds(), 0xFFFF);
  // A fixed clock value, so that the time from which the fade ignores earlier input can be checked
  // exactly.
  sys().SetTicks(777777);
  const int steps = sys().FadeStepCount();
  ASSERT_EQ(engine::FadeScreen(1), 1);
  // The last of the 32 steps stays just short of full brightness. With white at 31, 63, 31 the
  // loss is 31 * 8 / 256 = 0 for red and blue and 63 * 8 / 256 = 1 for green, giving 31, 62, 31.
  EXPECT_EQ(sys().FadeStepCount() - steps, 32);
  // Last step: white lowered by 8/256 of each range.
  EXPECT_EQ(sys().Screen().GetPixel(10, 10), (31u << 11) | (62u << 5) | 31u);
  EXPECT_EQ(back.GetPixel(10, 10), 0xFFFFu);
  EXPECT_EQ(engine::SceneManager::Instance().InputIgnoreTime(), 777777u);
  // This direction ends on black, while the back buffer keeps the picture, so the Present below
  // can bring it back whole.
  ASSERT_EQ(engine::FadeScreen(0), 1);
  EXPECT_EQ(sys().Screen().GetPixel(10, 10), 0u);
  EXPECT_EQ(back.GetPixel(10, 10), 0xFFFFu);
  engine::Present();
  EXPECT_EQ(sys().Screen().GetPixel(10, 10), 0xFFFFu);
  engine::StopGame();
}

// Right presses as the scene and a modal window over it see them.
class RightClicks : public engine::Scene {
 public:
  std::string log;
  int OnRButtonDown(int, int) override {
    log += "d";
    return 0;
  }
  int OnRButtonUp(int, int) override {
    log += "u";
    return 0;
  }
};

TEST_F(AppShellTest, AQuickSecondRightPressReachesNoScene) {
  ASSERT_EQ(engine::StartGame(), engine::kStarted);
  engine::RunMainLoopPass();
  auto* scene = new RightClicks;
  engine::ChangeScene(scene, 3, nullptr);
  RightClicks window;
  // The scene takes its turn with no window open; the window is pushed only for the second round.
  for (RightClicks* target : {scene, &window}) {
    if (target == &window) engine::PushModalWindow(&window);
    for (MessageKind k : {MessageKind::kRButtonDown, MessageKind::kRButtonUp, MessageKind::kRButtonDblClk,
                          MessageKind::kRButtonUp})
      sys().QueueInput({k, 0, 5, 5});
    // Four messages at one a pass need four passes; six leave some to spare.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(engine::RunMainLoopPass());
    // Press, release, then the release of the second press. The double-click message itself is
    // dropped and does not arrive as another press.
    EXPECT_EQ(target->log, "duu") << (target == scene ? "scene" : "window");
  }
  // Unchanged from the first round, so the modal window kept its clicks from the scene beneath.
  EXPECT_EQ(scene->log, "duu");
  engine::PopModalWindow(&window);
  engine::StopGame();
}

TEST_F(AppShellTest, AMinimisedWindowGoesStraightBack) {
  ASSERT_EQ(engine::StartGame(), engine::kStarted);
  sys().QueueInput({MessageKind::kMinimize, 0});
  engine::RunMainLoopPass();
  engine::RunMainLoopPass();
  EXPECT_EQ(sys().RestoreCount(), 1);
  engine::StopGame();
}

TEST_F(AppShellTest, PresentWithoutADisplayDoesNothing) {
  // The game was not started, so there is no display to draw to, and both calls report 0.
  EXPECT_EQ(engine::Present(), 0);
  EXPECT_EQ(engine::FadeScreen(1), 0);
  EXPECT_EQ(sys().PresentCount(), 0);
}

TEST_F(AppShellTest, PresentRectCopiesExactlyThatRectangle) {
  ASSERT_EQ(engine::StartGame(), engine::kStarted);
  platform::Surface& back = *engine::BackBuffer();
  platform::Fill(back, back.Bounds(), 0x1234);
  engine::PresentRect({600, 440, 640, 480});
  EXPECT_EQ(sys().Screen().GetPixel(639, 479), 0x1234u);
  EXPECT_EQ(sys().Screen().GetPixel(600, 440), 0x1234u);
  // Right and bottom are excluded: 639, 479 is the last pixel copied, while column 599 and row 439
  // lie just outside and stay black.
  EXPECT_EQ(sys().Screen().GetPixel(599, 479), 0u);
  EXPECT_EQ(sys().Screen().GetPixel(639, 439), 0u);
  engine::StopGame();
}

}  // namespace

namespace {

// Readers run in tools and tests without any backend; their failure paths
// ask the game to close and must not need a window to do so.
TEST(AppShellWithoutBackend, RequestsAndMessagesAreHarmless) {
  // There is no fixture here, so a backend that an earlier test may have installed is removed
  // explicitly.
  platform::Install(nullptr);
  engine::PostMainWindowMessage(platform::MessageKind::kClose);
  // With nobody to answer, the box returns kOk at once.
  EXPECT_EQ(engine::ShowMessageBox("x", "Error"), platform::BoxAnswer::kOk);
  EXPECT_EQ(engine::Present(), 0);
}

}  // namespace

/*
 * Drives the real SDL backend through its System interface: a window, pictures, display modes,
 * messages, timers and waits. Each test makes its own system in SetUp, and those that need a
 * window open one first. SDL puts events of its own into the same queue, so the tests poll in
 * loops and pick out their message by kind and value instead of expecting it first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_system.h"

namespace {

// Runs under SDL's offscreen video driver, so it needs no display.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both variables are set before the system is created, so that they are there when SDL starts.
    // The final 0 keeps a video driver chosen by whoever runs the tests, while the 1 below always
    // forces a window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("VARNHOLT_WINDOWED", "1", 1);
    sys_ = platform::CreateSdlSystem();
  }
  std::unique_ptr<platform::System> sys_;
};

TEST_F(SdlBackendTest, OpensAWindowPresentsAndCloses) {
  ASSERT_TRUE(sys_->OpenWindow("Varnholt", 640, 480));
  EXPECT_TRUE(sys_->WindowOpen());
  auto picture = platform::Surface::Create(640, 480);
  // 0xF800 is full red in a 5-6-5 pixel.
  platform::Fill(*picture, picture->Bounds(), 0xF800);
  sys_->Present(*picture, picture->Bounds());
  sys_->Present(*picture, platform::Rect{10, 10, 20, 20}, true);
  platform::Message m;
  for (int i = 0; i < 20; ++i) sys_->PeekMessage(&m);
  sys_->CloseWindow();
  EXPECT_FALSE(sys_->WindowOpen());
}

TEST_F(SdlBackendTest, TheGameSeesA640By480HighColourDesktop) {
  EXPECT_EQ(sys_->DesktopMode(), (platform::DisplayMode{640, 480, 16}));
  platform::DisplayMode m;
  ASSERT_TRUE(sys_->EnumDisplayMode(0, &m));
  EXPECT_EQ(m, sys_->DesktopMode());
  EXPECT_EQ(sys_->ChangeDisplayMode(m), platform::ModeChange::kDone);
}

TEST_F(SdlBackendTest, PostedMessagesAndTimersArriveInOrder) {
  ASSERT_TRUE(sys_->OpenWindow("Varnholt", 640, 480));
  sys_->PostMessage({platform::MessageKind::kUser, 0, 0, 0, 7});
  platform::Message m;
  bool got = false;
  // The loop is bounded, so a lost message fails the test instead of hanging it.
  for (int i = 0; i < 50 && !got; ++i)
    if (sys_->PeekMessage(&m) && m.kind == platform::MessageKind::kUser) got = m.value == 7;
  EXPECT_TRUE(got);
  // The first number comes back as the message's value, the second is the time in milliseconds;
  // sleeping 5 ms makes the timer due before the first look.
  sys_->SetTimer(3, 1);
  sys_->Sleep(5);
  bool timer = false;
  for (int i = 0; i < 50 && !timer; ++i)
    if (sys_->PeekMessage(&m) && m.kind == platform::MessageKind::kTimer) timer = m.value == 3;
  EXPECT_TRUE(timer);
  EXPECT_NE(sys_->Ticks(), 0u);
}

TEST_F(SdlBackendTest, APostFromAnotherThreadWakesTheWait) {
  ASSERT_TRUE(sys_->OpenWindow("Varnholt", 640, 480));
  platform::Message m;
  // Empties the queue, so that events from opening the window are less likely to end the wait.
  while (sys_->PeekMessage(&m)) {
  }
  // The delay gives the main thread time to be inside its wait when the post comes.
  std::thread poster([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    sys_->PostMessage({platform::MessageKind::kUser, 0, 0, 0, 9});
  });
  bool woke = false;
  const auto start = std::chrono::steady_clock::now();
  // The window's own events may end a wait first; the post must end one.
  while (!woke && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    if (!sys_->WaitMessage(platform::kWaitForever)) continue;
    while (sys_->PeekMessage(&m)) woke = woke || (m.kind == platform::MessageKind::kUser && m.value == 9);
  }
  poster.join();
  EXPECT_TRUE(woke);
}

TEST_F(SdlBackendTest, AWaitEndsAtItsTimeoutOrAtATimer) {
  ASSERT_TRUE(sys_->OpenWindow("Varnholt", 640, 480));
  platform::Message m;
  while (sys_->PeekMessage(&m)) {
  }
  // Only 30 ms are required at the end, the timer's own time, because an event of the window may
  // cut the 40 ms wait short.
  const uint32_t start = sys_->Ticks();
  sys_->WaitMessage(40);
  while (sys_->PeekMessage(&m)) {
  }
  sys_->SetTimer(4, 30);
  bool timer = false;
  for (int i = 0; i < 100 && !timer; ++i) {
    sys_->WaitMessage(platform::kWaitForever);
    while (sys_->PeekMessage(&m)) timer = timer || (m.kind == platform::MessageKind::kTimer && m.value == 4);
  }
  EXPECT_TRUE(timer) << "a timer ends a wait without limit";
  EXPECT_GE(sys_->Ticks() - start, 30u);
}

}  // namespace

// The desktop window of the launcher on the real backend, under SDL's
// offscreen video driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_system.h"

namespace {

class SdlDesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    sys_ = platform::CreateSdlSystem();
  }
  std::unique_ptr<platform::System> sys_;
};

TEST_F(SdlDesktopWindowTest, OpensAtThePictureSizeAndChangesWithIt) {
  auto icon = platform::Surface::Create(32, 32);
  icon->SetColorKey(0xF81F);
  sys_->SetWindowIcon(*icon);  // kept until a window opens
  ASSERT_TRUE(sys_->OpenDesktopWindow("Menu", 200, 100, true));
  EXPECT_TRUE(sys_->WindowOpen());
  auto picture = platform::Surface::Create(200, 100);
  platform::Fill(*picture, picture->Bounds(), 0x07E0);
  sys_->Present(*picture, picture->Bounds());
  // Same size: only the title and frame change; another size: a new window.
  EXPECT_TRUE(sys_->OpenDesktopWindow("Other", 200, 100, false));
  EXPECT_TRUE(sys_->OpenDesktopWindow("Bigger", 300, 150, true));
  auto bigger = platform::Surface::Create(300, 150);
  sys_->Present(*bigger, bigger->Bounds());
  sys_->SetWindowIcon(*icon);
  platform::Point p;
  sys_->PointerInWindow(&p);  // no pointer under the offscreen driver; must not fail
  sys_->CloseWindow();
  EXPECT_FALSE(sys_->WindowOpen());
}

TEST_F(SdlDesktopWindowTest, CursorShapeReportsThePreviousOne) {
  ASSERT_TRUE(sys_->OpenDesktopWindow("Menu", 64, 64, true));
  EXPECT_EQ(sys_->SetCursor(platform::Cursor::kWait), platform::Cursor::kArrow);
  EXPECT_EQ(sys_->SetCursor(platform::Cursor::kArrow), platform::Cursor::kWait);
}

TEST_F(SdlDesktopWindowTest, MessagesPostedFromAnotherThreadArrive) {
  ASSERT_TRUE(sys_->OpenDesktopWindow("Menu", 64, 64, true));
  std::thread poster([this] {
    for (uint32_t i = 0; i < 100; ++i) sys_->PostMessage({platform::MessageKind::kUser, 0, 0, 0, i});
  });
  uint32_t next = 0;
  const uint32_t start = sys_->Ticks();
  while (next < 100 && sys_->Ticks() - start < 5000) {
    platform::Message m;
    if (!sys_->PeekMessage(&m)) {
      sys_->WaitMessage(100);
      continue;
    }
    if (m.kind == platform::MessageKind::kUser) {
      EXPECT_EQ(m.value, next);
      ++next;
    }
  }
  poster.join();
  EXPECT_EQ(next, 100u);
}

}  // namespace

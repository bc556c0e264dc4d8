// What reaches the screen on the real backend: the pixels read back from
// SDL's renderer after presents, under the offscreen video driver. The
// window's own thread shows the frames; the game's thread only hands them over.
#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_system.h"

namespace {

using platform::MakeRect;
using platform::Rect;
using platform::Surface;

// Every bit of the 16 changes across the picture, and seeds give different pictures.
std::unique_ptr<Surface> Pattern(int seed, int w = 640, int h = 480) {
  auto s = Surface::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s->Row16(y)[x] = static_cast<uint16_t>(x * 131 + y * 977 + seed * 7919 + (x ^ y) * 3);
  return s;
}

// "" when equal, else where they first differ.
std::string Difference(const Surface& want, const Surface& got) {
  int count = 0;
  std::string first;
  for (int y = 0; y < want.Height(); ++y)
    for (int x = 0; x < want.Width(); ++x)
      if (want.Row16(y)[x] != got.Row16(y)[x]) {
        if (count++ == 0)
          first = "(" + std::to_string(x) + "," + std::to_string(y) + ") want " + std::to_string(want.Row16(y)[x]) +
                  " got " + std::to_string(got.Row16(y)[x]);
      }
  return count ? std::to_string(count) + " pixels differ, first " + first : "";
}

class SdlPresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("VARNHOLT_WINDOWED", "1", 1);
    sys_ = platform::CreateSdlSystem();
    ASSERT_TRUE(sys_->OpenWindow("Varnholt", 640, 480));
    screen_ = Surface::Create(640, 480);
  }
  // What the renderer shows now.
  const Surface& Screen() {
    EXPECT_TRUE(platform::ReadScreen(*sys_, screen_.get()));
    return *screen_;
  }
  std::unique_ptr<platform::System> sys_;
  std::unique_ptr<Surface> screen_;
};

TEST_F(SdlPresentTest, TheScreenShowsTheFramePresented) {
  auto back = Pattern(1);
  sys_->Present(*back, back->Bounds());
  EXPECT_EQ(Difference(*back, Screen()), "");
  // Once more with another picture: the first is not kept.
  auto other = Pattern(2);
  sys_->Present(*other, other->Bounds());
  EXPECT_EQ(Difference(*other, Screen()), "");
}

// Presents made faster than the screen shows them join into one frame: what
// it shows is the newest pixels of every rectangle presented, and nothing
// drawn but not presented.
TEST_F(SdlPresentTest, PresentsThatComeTogetherShowTheNewestPixelsOfEachRectangle) {
  struct Case {
    const char* what;
    std::vector<Rect> rects;
  };
  const Case cases[] = {
      {"one small rectangle", {MakeRect(100, 50, 32, 32)}},
      {"two far corners", {MakeRect(0, 0, 16, 16), MakeRect(600, 440, 40, 40)}},
      {"the same rectangle twice", {MakeRect(200, 200, 64, 48), MakeRect(200, 200, 64, 48)}},
      {"overlapping", {MakeRect(10, 300, 200, 100), MakeRect(150, 350, 200, 100), MakeRect(100, 320, 20, 20)}},
      {"partly off the screen", {MakeRect(620, -10, 50, 40), MakeRect(-20, 470, 60, 30)}},
      {"wholly off the screen and empty", {MakeRect(700, 100, 10, 10), MakeRect(50, 60, 0, 10)}},
      {"a full frame among small ones", {MakeRect(5, 5, 8, 8), MakeRect(0, 0, 640, 480), MakeRect(300, 10, 9, 9)}},
  };
  int seed = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto back = Pattern(seed++);
    sys_->Present(*back, back->Bounds());
    auto expected = Pattern(0);
    platform::Blit(*expected, 0, 0, *back, back->Bounds());
    for (const Rect& r : c.rects) {
      // New pixels everywhere, presented only in r.
      auto next = Pattern(seed++);
      platform::Blit(*back, 0, 0, *next, next->Bounds());
      sys_->Present(*back, r);
      platform::Blit(*expected, r.left, r.top, *back, r);
    }
    // Drawn after the last present and never presented.
    platform::Fill(*back, back->Bounds(), 0x1234);
    EXPECT_EQ(Difference(*expected, Screen()), "");
  }
}

TEST_F(SdlPresentTest, AMovieFrameShowsOverThePictureUntilHidden) {
  auto back = Pattern(3);
  sys_->Present(*back, back->Bounds());
  auto frame = Pattern(4, 100, 80);
  const Rect dst = MakeRect(50, 60, 100, 80);
  auto expected = Pattern(0);
  auto with_frame = [&](const Surface& f) {
    platform::Blit(*expected, 0, 0, *back, back->Bounds());
    platform::Blit(*expected, dst.left, dst.top, f, f.Bounds());
  };

  sys_->ShowOverlay(frame.get(), dst);
  with_frame(*frame);
  EXPECT_EQ(Difference(*expected, Screen()), "") << "first frame";

  // The player writes the next frame into the same picture and shows it.
  auto second = Pattern(5, 100, 80);
  platform::Blit(*frame, 0, 0, *second, second->Bounds());
  sys_->ShowOverlay(frame.get(), dst);
  with_frame(*second);
  EXPECT_EQ(Difference(*expected, Screen()), "") << "second frame";

  // Written but not shown yet: the screen keeps the frame it was given.
  platform::Fill(*frame, frame->Bounds(), 0xFFFF);
  EXPECT_EQ(Difference(*expected, Screen()), "") << "a frame being written";

  // The picture underneath changes; the frame stays on top.
  auto under = Pattern(6);
  platform::Blit(*back, 0, 0, *under, under->Bounds());
  sys_->Present(*back, back->Bounds());
  with_frame(*second);
  EXPECT_EQ(Difference(*expected, Screen()), "") << "picture changed under the frame";

  sys_->ShowOverlay(nullptr, {});
  EXPECT_EQ(Difference(*back, Screen()), "") << "hidden";

  // Shown again after a hide, the same picture is sent again as it is now.
  sys_->ShowOverlay(frame.get(), dst);
  platform::Blit(*expected, dst.left, dst.top, *frame, frame->Bounds());
  EXPECT_EQ(Difference(*expected, Screen()), "") << "shown again";
}

TEST_F(SdlPresentTest, ClosingWithFramesInFlightAndOpeningAgain) {
  auto back = Pattern(7);
  for (int i = 0; i < 50; ++i) sys_->Present(*back, MakeRect(i * 12, i * 9, 40, 40));
  sys_->CloseWindow();
  EXPECT_FALSE(sys_->WindowOpen());
  sys_->Present(*back, back->Bounds());  // nothing to show it on: ignored
  EXPECT_FALSE(platform::ReadScreen(*sys_, screen_.get()));

  ASSERT_TRUE(sys_->OpenWindow("Varnholt", 640, 480));
  auto black = Surface::Create(640, 480);
  EXPECT_EQ(Difference(*black, Screen()), "") << "a new window starts black";
  sys_->Present(*back, back->Bounds());
  EXPECT_EQ(Difference(*back, Screen()), "");
  // Frames still on their way when the backend goes.
  for (int i = 0; i < 50; ++i) sys_->Present(*back, back->Bounds());
  sys_.reset();
}

TEST_F(SdlPresentTest, ReadingBackTakesAPictureOfTheWindowsSize) {
  auto small = Surface::Create(320, 240);
  EXPECT_FALSE(platform::ReadScreen(*sys_, small.get()));
  auto wide = Surface::Create(640, 480, platform::PixelFormat::Rgb888(32));
  EXPECT_FALSE(platform::ReadScreen(*sys_, wide.get()));
  EXPECT_TRUE(platform::ReadScreen(*sys_, screen_.get()));
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Neither the game's thread nor the window's spins while there is nothing to do.
TEST_F(SdlPresentTest, WaitingForMessagesSleeps) {
  auto back = Pattern(8);
  sys_->Present(*back, back->Bounds());
  Screen();
  platform::Message m;
  while (sys_->PeekMessage(&m)) {
  }
  const uint32_t start = sys_->Ticks();
  const double cpu = CpuSeconds();
  while (sys_->Ticks() - start < 400) {
    if (sys_->WaitMessage(100))
      while (sys_->PeekMessage(&m)) {
      }
  }
  const double wall = (sys_->Ticks() - start) / 1000.0;
  // A spinning thread would use a whole core; SDL's own look at a
  // display-less driver's events costs a few per cent.
  EXPECT_LT(CpuSeconds() - cpu, 0.3 * wall);
}

}  // namespace

// A modal window sleeps while it waits for the player, and gets up for a
// message, a timer or a frame it asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "engine/ui/repeat_button.h"
#include "engine/ui/window_base.h"
#include "ui_test_support.h"

namespace {

using namespace ui_test;

// Ends itself with the timer's id.
class TimerWindow : public ProbeWindow {
 public:
  // Ending the loop with the timer's own id makes RunModal return it, so a test can tell which
  // timer woke the window.
  int OnTimer(int id) override {
    EndModal(id);
    return 1;
  }
};

class WindowWaitTest : public UiTest {
 protected:
  // Controls have to be added before this call, as the repeat button test does. A failed ASSERT in
  // here leaves only this helper, and the test body runs on.
  void Make(ProbeWindow& w) {
    ASSERT_EQ(w.Create(100, 100, 200, 100, backdrop_), 1);
    w.step = 0;  // the clock moves only by the loop's own waits
  }
};

TEST_F(WindowWaitTest, AnIdleWindowWaitsWithoutLimitAndAMessageEndsIt) {
  ProbeWindow w;
  Make(w);
  uint32_t timeout = 0;
  const uint32_t t0 = sys().Ticks();
  // The hook acts once. It waits until the loop has slept at least once, records that wait's
  // limit, and then queues the Escape that lets RunModal return.
  sys().SetIdleHook([&] {
    if (timeout != 0 || sys().WaitCount() == 0) return;
    timeout = sys().LastWaitTimeout();
    Escape();
  });
  EXPECT_EQ(w.RunModal(), 0);
  sys().SetIdleHook(nullptr);
  EXPECT_EQ(timeout, platform::kWaitForever) << "a dialog needs no frames of its own";
  EXPECT_GE(sys().WaitCount(), 1);
  EXPECT_EQ(sys().Ticks(), t0);
}

TEST_F(WindowWaitTest, ADueTimerWakesTheWindow) {
  TimerWindow w;
  Make(w);
  const uint32_t t0 = sys().Ticks();
  // With the clock frozen between waits, only a sleep of the full 80 ticks can bring this timer
  // due.
  sys().SetTimer(6, 80);
  EXPECT_EQ(w.RunModal(), 6);
  EXPECT_EQ(sys().Ticks(), t0 + 80) << "it slept to the timer in one go";
  EXPECT_LE(w.passes, 3);
  sys().KillTimer(6);
}

TEST_F(WindowWaitTest, AFrameTheWindowAsksForWakesIt) {
  ProbeWindow w;
  Make(w);
  const uint32_t t0 = sys().Ticks();
  uint32_t ended_at = 0;
  // The request is made before the loop starts, so even the first wait has to be cut to 60 ticks.
  w.RequestFrameAt(t0 + 60);
  w.on_pass = [&](int) {
    if (platform::Ticks() - t0 >= 60) {
      ended_at = platform::Ticks();
      w.EndModal(3);
    }
  };
  EXPECT_EQ(w.RunModal(), 3);
  EXPECT_EQ(ended_at, t0 + 60);
  EXPECT_LE(w.passes, 4) << "no passes in between";
}

TEST_F(WindowWaitTest, APostFromAnotherThreadWakesASleepingWindow) {
  ProbeWindow w;
  Make(w);
  // The wait has to block in real time here, or the other thread would have no sleep to interrupt.
  sys().UseRealClock();
  std::thread poster([this] {
    usleep(50 * 1000);
    sys().PostMessage({MessageKind::kKeyDown, 0, 0, 0, 27});
  });
  EXPECT_EQ(w.RunModal(), 0);
  // A std::thread destroyed while still joinable terminates the program, so it is joined before
  // any assertion that could leave the test.
  poster.join();
  EXPECT_LE(w.passes, 5) << "the window slept instead of running passes";
}

TEST_F(WindowWaitTest, AHeldRepeatButtonGetsAFrameEveryTickUntilReleased) {
  ProbeWindow w;
  auto* b = new engine::RepeatButton(1);
  b->Create(5, 50, 50);
  ASSERT_EQ(w.AddControl(b), 1);
  Make(w);
  Queue(MessageKind::kLButtonDown, 55 + w.X(), 55 + w.Y());
  std::vector<uint32_t> timeouts;
  w.on_pass = [&](int pass) {
    timeouts.push_back(sys().LastWaitTimeout());
    // Each wait moves the clock one tick while the button is held, so the 1000 passes before the
    // release reach past the first repeat at 800. Passes count from 0, and ending at 1005
    // therefore gives 1006 samples.
    if (pass == 1000) Queue(MessageKind::kLButtonUp, 55 + w.X(), 55 + w.Y());
    if (pass == 1005) w.EndModal(1);
  };
  const uint32_t t0 = sys().Ticks();
  EXPECT_EQ(w.RunModal(), 1);
  ASSERT_EQ(timeouts.size(), 1006u);
  EXPECT_EQ(timeouts[900], 1u) << "held: a frame every tick";
  EXPECT_EQ(timeouts[1005], platform::kWaitForever) << "released: input only";
  ASSERT_GE(w.commands.size(), 2u) << "it repeated on the clock the waits moved";
  EXPECT_EQ(w.commands[0].time, t0) << "the press";
  EXPECT_EQ(w.commands[1].time, t0 + 800) << "the first repeat, on time to the tick";
}

}  // namespace

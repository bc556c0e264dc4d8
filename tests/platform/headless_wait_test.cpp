// The backend's blocking wait: on the fake clock it moves time instead of
// blocking; on the real clock another thread's post gets it up.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/headless/headless_system.h"

namespace {

using platform::HeadlessSystem;
using platform::kWaitForever;
using platform::Message;
using platform::MessageKind;

TEST(HeadlessWait, TheFakeClockRunsToWhateverComesFirst) {
  struct Case {
    const char* what;
    bool queued;
    uint32_t timer;  // interval of timer 1; 0: none
    uint32_t timeout;
    // Whether the wait ends with a message to take, as opposed to running out of time.
    bool found;
    // How far the fake clock moves: the smaller of timer and timeout, or 0 if something is queued
    // or nothing can come.
    uint32_t moved;
  };
  const Case cases[] = {
      {"a queued message: no time passes", true, 50, 1000, true, 0},
      {"a timer before the timeout", false, 50, 1000, true, 50},
      {"the timeout before the timer", false, 50, 20, false, 20},
      {"the timeout alone", false, 0, 30, false, 30},
      {"nothing can come: no time passes", false, 0, kWaitForever, false, 0},
      {"a timer and no limit", false, 70, kWaitForever, true, 70},
  };
  for (const Case& c : cases) {
    // A new system for each case keeps timers and the wait count from carrying over.
    HeadlessSystem sys;
    if (c.timer) sys.SetTimer(1, c.timer);
    if (c.queued) sys.QueueInput({MessageKind::kKeyDown, 0, 0, 0, 13});
    const uint32_t before = sys.Ticks();
    EXPECT_EQ(sys.WaitMessage(c.timeout), c.found) << c.what;
    EXPECT_EQ(sys.Ticks() - before, c.moved) << c.what;
    EXPECT_EQ(sys.WaitCount(), 1) << c.what;
    EXPECT_EQ(sys.LastWaitTimeout(), c.timeout) << c.what;
    Message m;
    EXPECT_EQ(sys.PeekMessage(&m), c.found) << c.what << ": what the wait found is there to take";
  }
}

TEST(HeadlessWait, AWaitTakesNothingFromTheQueue) {
  HeadlessSystem sys;
  sys.SetTimer(2, 10);
  ASSERT_TRUE(sys.WaitMessage(100));
  // The first wait moved the clock to 10, where the timer fell due. Had it consumed the timer,
  // this one would run into its timeout and return false.
  ASSERT_TRUE(sys.WaitMessage(100)) << "the due timer is still due";
  Message m;
  ASSERT_TRUE(sys.PeekMessage(&m));
  EXPECT_EQ(m.kind, MessageKind::kTimer);
  EXPECT_EQ(m.value, 2u);
  EXPECT_FALSE(sys.PeekMessage(&m));
}

TEST(HeadlessWait, OnTheRealClockAPostFromAnotherThreadEndsTheWait) {
  HeadlessSystem sys;
  sys.UseRealClock();
  std::thread poster([&sys] {
    // Gives the main thread time to enter its wait, so the post normally has to wake it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    sys.PostMessage({MessageKind::kUser, 0, 0, 0, 5});
  });
  const auto start = std::chrono::steady_clock::now();
  const bool found = sys.WaitMessage(kWaitForever);
  const auto waited = std::chrono::steady_clock::now() - start;
  // Joined before any ASSERT, which may return from the test: destroying a thread that is still
  // joinable ends the program.
  poster.join();
  EXPECT_TRUE(found);
  // The poster's sleep may begin before start is read, so slightly less than 30 ms is accepted.
  EXPECT_GE(waited, std::chrono::milliseconds(25)) << "it slept until the post";
  Message m;
  ASSERT_TRUE(sys.PeekMessage(&m));
  EXPECT_EQ(m.value, 5u);
}

TEST(HeadlessWait, TheRealClockRunsByItselfAndStillTakesAdvance) {
  HeadlessSystem sys;
  sys.UseRealClock();
  const uint32_t start = sys.Ticks();
  // No timer is set and nothing is queued, so only the timeout can end this wait.
  EXPECT_FALSE(sys.WaitMessage(20));
  EXPECT_GE(sys.Ticks() - start, 20u);
  const uint32_t before = sys.Ticks();
  sys.Advance(1000);
  // A lower bound, because real time goes on between the two readings on top of the 1000 added.
  EXPECT_GE(sys.Ticks() - before, 1000u);
  // Read before the timer is set: its 15 ms count from a tick at or after it.
  const uint32_t set = sys.Ticks();
  sys.SetTimer(1, 15);
  EXPECT_TRUE(sys.WaitMessage(kWaitForever)) << "a timer ends a wait without limit";
  EXPECT_GE(sys.Ticks() - set, 15u);
}

}  // namespace

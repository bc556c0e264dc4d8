// The loops' one wait: what each loop sleeps until, and what gets it up.
#include "engine/shell/nested_pump.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/main_loop.h"
#include "headless_fixture.h"

namespace {

using platform::kWaitForever;
using platform::MessageKind;

// Logs the tick of each frame, timer and key; `plan` says what it asks for
// whenever it runs a frame.
class TimedScene : public engine::Scene {
 public:
  int OnFrame() override {
    // Logged before plan runs, because plans read frames[0] and frames.back() to work out their
    // next request.
    frames.push_back(platform::Ticks());
    if (plan) plan(*this);
    return 0;
  }
  int OnTimer(int id) override {
    timers.push_back(platform::Ticks());
    return id;
  }
  int OnKeyDown(int key) override {
    keys.push_back(platform::Ticks());
    return key;
  }
  // May be empty; the scene then asks for nothing and gets a frame on every tick.
  std::function<void(TimedScene&)> plan;
  std::vector<uint32_t> frames, timers, keys;
};

class NestedPumpTest : public HeadlessTest {
 protected:
  // A started game whose first pass is over, with scene s current.
  void Start(TimedScene* s) {
    ASSERT_EQ(engine::StartGame(), engine::kStarted);
    ASSERT_TRUE(engine::RunMainLoopPass());  // no opening scene is registered here
    engine::ChangeScene(s, engine::kModeCampaign, nullptr);
  }
  void TearDown() override {
    // The game stops before the base fixture is torn down, the reverse of how Start built on it.
    engine::StopGame();
    HeadlessTest::TearDown();
  }
  void Passes(int n) {
    // A failed ASSERT leaves this helper but not the test that called it.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(engine::RunMainLoopPass());
  }
};

TEST_F(NestedPumpTest, TheMainLoopSleepsToTheFrameTheSceneAsksFor) {
  struct Case {
    const char* what;
    std::function<void(TimedScene&)> plan;
    std::vector<uint32_t> frames;  // ticks after the first frame's
    uint32_t last_timeout;
  };
  // In the one-frame case the first frame asks for tick 40 and the second for input only. A wait
  // without limit does not move the simulated clock when nothing is due, so the remaining passes
  // run at the same tick: 0, 40, 40, 40.
  const Case cases[] = {
      {"a scene that says nothing: every tick", nullptr, {0, 1, 2, 3}, 1},
      {"a 25 ms frame", [](TimedScene& s) { s.RequestFrameEvery(25); }, {0, 25, 50, 75}, 25},
      {"a 30 ms pulse", [](TimedScene& s) { s.RequestFrameEvery(30); }, {0, 30, 60, 90}, 30},
      {"one frame at a tick, then input only",
       [](TimedScene& s) {
         if (s.frames.size() == 1) s.RequestFrameAt(s.frames[0] + 40);
         else s.RequestFramesOnInput();
       },
       {0, 40, 40, 40},
       kWaitForever},
      {"input only", [](TimedScene& s) { s.RequestFramesOnInput(); }, {0, 0, 0, 0}, kWaitForever},
  };
  for (const Case& c : cases) {
    // The framework calls these once per test, so each case rebuilds the game by hand to get a
    // fresh queue, wait record and scene.
    TearDown();
    SetUp();
    auto* s = new TimedScene;
    s->plan = c.plan;
    Start(s);
    Passes(4);
    ASSERT_EQ(s->frames.size(), 4u) << c.what;
    // Compares distances from the first frame, so the tick at which the game started does not
    // matter.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(s->frames[i] - s->frames[0], c.frames[i]) << c.what << ", frame " << i;
    EXPECT_EQ(sys().LastWaitTimeout(), c.last_timeout) << c.what;
  }
}

TEST_F(NestedPumpTest, AnIdleMainLoopWakesForAMessageOrATimer) {
  auto* s = new TimedScene;
  s->plan = [](TimedScene& t) { t.RequestFramesOnInput(); };
  Start(s);
  Passes(1);
  const uint32_t t0 = sys().Ticks();
  // The difference in this count shows whether a pass waited at all, which ticks alone cannot,
  // since a wait may take no time.
  const int waits = sys().WaitCount();
  sys().QueueInput({MessageKind::kKeyDown, 0, 0, 0, 13});
  Passes(1);
  EXPECT_EQ(sys().WaitCount(), waits + 1) << "the pass asked the backend";
  ASSERT_EQ(s->keys.size(), 1u);
  EXPECT_EQ(s->keys[0], t0) << "a queued message: no sleep";
  const size_t frames = s->frames.size();
  Passes(1);
  EXPECT_EQ(sys().WaitCount(), waits + 1) << "the frame after the key is owed at once";
  EXPECT_EQ(s->frames.size(), frames + 1);
  // With the queue empty and the scene waiting for input, this timer is the one thing left to wake
  // the pass.
  sys().SetTimer(7, 100);
  Passes(1);
  ASSERT_EQ(s->timers.size(), 1u);
  EXPECT_EQ(s->timers[0], t0 + 100) << "slept to the timer";
  EXPECT_EQ(s->frames.back(), t0 + 100) << "and the frame after it ran then too";
}

TEST_F(NestedPumpTest, APostFromAnotherThreadWakesARealClockMainLoop) {
  auto* s = new TimedScene;
  s->plan = [](TimedScene& t) { t.RequestFramesOnInput(); };
  Start(s);
  Passes(1);
  // Switched after the start-up passes, so that those still run on simulated time.
  sys().UseRealClock();
  const uint32_t start = sys().Ticks();
  std::thread poster([this] {
    usleep(50 * 1000);
    sys().PostMessage({MessageKind::kKeyDown, 0, 0, 0, 27});
  });
  Passes(1);
  // Joined before the ASSERT, because leaving the test with a joinable thread would end the
  // program.
  poster.join();
  ASSERT_EQ(s->keys.size(), 1u) << "one pass slept until the post, then took it";
  // The post comes after 50 ms; 40 leaves room for differences between the clocks.
  EXPECT_GE(s->keys[0] - start, 40u);
}

TEST_F(NestedPumpTest, PumpUntilSleepsToItsTickAndDispatchesOnTheWay) {
  auto* s = new TimedScene;
  // Asks for a frame each millisecond, so PumpUntil would run or wake for about a hundred of them
  // if it served the scene's frames.
  s->plan = [](TimedScene& t) { t.RequestFrameEvery(1); };
  Start(s);
  Passes(1);
  const size_t frames = s->frames.size();
  const uint32_t t0 = sys().Ticks();
  // A 30 ms timer fires at 30, 60 and 90; its next turn at 120 lies beyond the pump's end at 100.
  sys().SetTimer(2, 30);
  EXPECT_EQ(engine::PumpUntil(t0 + 100), 1);
  EXPECT_EQ(sys().Ticks(), t0 + 100) << "it stops at its tick, not later";
  EXPECT_EQ(s->timers, (std::vector<uint32_t>{t0 + 30, t0 + 60, t0 + 90}));
  EXPECT_EQ(s->frames.size(), frames) << "the scene's own frames wait for its operation";
  EXPECT_LE(sys().WaitCount(), 8) << "it slept from one wake-up to the next";
}

TEST_F(NestedPumpTest, PumpUntilLeavesARequestToCloseQueued) {
  struct Case {
    MessageKind kind;
    int result;
    size_t left;
  };
  // The three closing kinds make the pump return 0 and stay queued for the main loop. The key is
  // the contrast: it is dispatched, and the pump runs on to its tick.
  const Case cases[] = {
      {MessageKind::kClose, 0, 1},
      {MessageKind::kCloseCommand, 0, 1},
      {MessageKind::kDestroy, 0, 1},
      {MessageKind::kKeyDown, 1, 0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    auto* s = new TimedScene;
    Start(s);
    const uint32_t t0 = sys().Ticks();
    sys().QueueInput({c.kind, 0, 0, 0, 13});
    EXPECT_EQ(engine::PumpUntil(t0 + 50), c.result) << static_cast<int>(c.kind);
    EXPECT_EQ(sys().PendingMessages(), c.left) << static_cast<int>(c.kind);
    // A closing request ends the pump without any time passing; otherwise the full 50 ticks go by.
    EXPECT_EQ(sys().Ticks(), c.result ? t0 + 50 : t0) << static_cast<int>(c.kind);
  }
}

TEST_F(NestedPumpTest, AQuitDuringASlideEndsTheMainLoopAfterItsPass) {
  auto* s = new TimedScene;
  int slid = -1;
  s->plan = [&slid](TimedScene& t) {
    // -1 means no slide has run yet, so the pump is entered on the first frame only. Its result of
    // 0 shows that the quit was met inside the slide.
    if (slid == -1) slid = engine::PumpUntil(t.frames.back() + 200);
  };
  Start(s);
  sys().QueueInput({MessageKind::kQuit, 0});
  EXPECT_FALSE(engine::RunMainLoopPass());
  EXPECT_EQ(slid, 0);
}

TEST_F(NestedPumpTest, PumpWhileEndsWhenTheConditionDoes) {
  auto* s = new TimedScene;
  Start(s);
  const uint32_t t0 = sys().Ticks();
  sys().SetTimer(3, 10);
  // The condition is tested again as messages are handled: the fifth firing of the 10 ms timer at
  // t0 + 50 makes it false, and the pump returns 1 with no extra sleep.
  EXPECT_EQ(engine::PumpWhile([&] { return s->timers.size() < 5; }), 1);
  EXPECT_EQ(sys().Ticks(), t0 + 50);
  EXPECT_EQ(s->timers.size(), 5u);
}

}  // namespace

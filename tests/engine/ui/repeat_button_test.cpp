// Held repeat and spin buttons fire from the window's frames on the clock.
#include "engine/ui/repeat_button.h"

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace {

using namespace ui_test;

constexpr int kId = 5;

// A window at (0, 0) with one held button at (50, 50); the probe moves the
// clock 10 ms after every pass, so pass k runs at t0 + 10 k.
class RepeatTest : public UiTest {
 protected:
  // Returns the button's own type, so a test can go on to call its methods. The start time is read
  // after Create, and every later time is counted from it.
  template <typename Button>
  Button* Add(Button* b) {
    EXPECT_EQ(w_.AddControl(b), 1);
    EXPECT_EQ(w_.Create(-64, 32, 200, 120, backdrop_), 1);
    t0_ = sys().Ticks();
    return b;
  }
  engine::RepeatButton* AddRepeat(int direction) {
    auto* b = new engine::RepeatButton(direction);
    b->Create(kId, 50, 50);
    return Add(b);
  }
  engine::SpinButton* AddSpin(int direction) {
    auto* b = new engine::SpinButton();
    b->Create(kId, 50, 50, direction);
    return Add(b);
  }
  // Input queued at a time after t0 (the pass that starts then takes it).
  void At(uint32_t ms, MessageKind kind, int x, int y, uint32_t value = 0) {
    script_.push_back({ms, {kind, 0, x, y, value}});
  }
  // Runs the window through the script; returns the commands' times after t0.
  std::vector<std::pair<int, uint32_t>> Run() {
    // Input for time ms is queued during the pass 10 ms earlier, ready for the next one. The match
    // is exact, so a script time must be a multiple of 10 and at least 10; 1505 would never be
    // queued.
    w_.on_pass = [this](int) {
      const uint32_t now = sys().Ticks() - t0_;
      for (auto& [ms, msg] : script_)
        if (ms == now + 10) sys().QueueInput(msg);
    };
    // The press is queued directly because the script can't reach time 0.
    Queue(MessageKind::kLButtonDown, 55, 55);
    // Escape ends the loop at 2500 ms, so a test's own events have to come earlier.
    At(2500, MessageKind::kKeyDown, 0, 0, platform::keys::kEscape);
    EXPECT_EQ(w_.RunModal(), 0);
    std::vector<std::pair<int, uint32_t>> out;
    for (const Command& c : w_.commands) {
      EXPECT_EQ(c.id, kId);
      out.push_back({c.code, c.time - t0_});
    }
    return out;
  }

  ProbeWindow w_;
  uint32_t t0_ = 0;
  std::vector<std::pair<uint32_t, Message>> script_;
};

using Fires = std::vector<std::pair<int, uint32_t>>;

TEST_F(RepeatTest, RepeatButtonFiresAtThePressAfter800MsAndThenEvery200Ms) {
  AddRepeat(1);
  // The release falls between the fire at 1400 and the one due at 1600, so no boundary case
  // decides the result.
  At(1500, MessageKind::kLButtonUp, 55, 55);
  EXPECT_EQ(Run(), (Fires{{100, 0}, {100, 800}, {100, 1000}, {100, 1200}, {100, 1400}}));
}

TEST_F(RepeatTest, SpinButtonFiresAtThePressThenRepeatsWithItsOwnCodeEvery200Ms) {
  // A spin button has no longer first delay: its first repeat comes at 200, and repeats carry code
  // 102 where the press carries 100.
  AddSpin(0);
  At(1100, MessageKind::kLButtonUp, 55, 55);
  EXPECT_EQ(Run(), (Fires{{100, 0}, {102, 200}, {102, 400}, {102, 600}, {102, 800}, {102, 1000}}));
}

TEST_F(RepeatTest, LeavingStopsTheFiringAndComingBackWaitsAFullPeriod) {
  engine::RepeatButton* b = AddRepeat(0);
  At(900, MessageKind::kMouseMove, 150, 55);   // out, after the first delay
  At(1300, MessageKind::kMouseMove, 60, 55);   // back in: next fire 200 ms later
  At(1750, MessageKind::kLButtonUp, 150, 55);  // released outside
  // Nothing fires at 1000 or 1200 while the pointer is outside. Coming back at 1300 restarts the
  // period, giving 1500 and 1700. The release at 1750 arrives outside the button and must still
  // end the hold.
  EXPECT_EQ(Run(), (Fires{{100, 0}, {100, 800}, {100, 1500}, {100, 1700}}));
  EXPECT_EQ(b->IsHeld(), 0);
}

TEST_F(RepeatTest, ComingBackBeforeTheFirstDelayWaitsTheWholeDelayAgain) {
  AddRepeat(1);
  At(500, MessageKind::kMouseMove, 0, 0);
  At(700, MessageKind::kMouseMove, 51, 51);
  At(1600, MessageKind::kLButtonUp, 55, 55);
  // The pointer left before the first delay had run out, so the 500 ms already waited are lost:
  // 700 + 800 = 1500.
  EXPECT_EQ(Run(), (Fires{{100, 0}, {100, 1500}}));
}

TEST_F(RepeatTest, SpinButtonDraggedOutAndBackResumesAfter200Ms) {
  AddSpin(1);
  At(300, MessageKind::kMouseMove, 70, 55);  // the button spans 50..65
  At(650, MessageKind::kMouseMove, 64, 64);
  At(1000, MessageKind::kLButtonUp, 64, 64);
  // Back inside at 650, the button fires at 850; the next fire would be at 1050, after the
  // release.
  EXPECT_EQ(Run(), (Fires{{100, 0}, {102, 200}, {102, 850}}));
}

TEST_F(RepeatTest, LookFollowsHeldAndInside) {
  struct Case {
    int spin, direction;
    const char* released;
    const char* pressed;
  };
  const Case cases[] = {
      {0, 1, "repeat1", "repeat1_pressed"}, {0, 0, "repeat0", "repeat0_pressed"},
      {1, 0, "spin0", "spin0_pressed"},     {1, 1, "spin1", "spin1_pressed"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh window, since the last one has ended its modal loop and holds the
    // previous button.
    ProbeWindow w;
    engine::HoldButton* b = nullptr;
    if (c.spin) {
      auto* s = new engine::SpinButton();
      s->Create(kId, 50, 50, c.direction);
      b = s;
    } else {
      auto* r = new engine::RepeatButton(c.direction);
      r->Create(kId, 50, 50);
      b = r;
    }
    ASSERT_EQ(w.AddControl(b), 1);
    ASSERT_EQ(w.Create(-64, 32, 200, 120, backdrop_), 1);
    // Both kinds are 15 pixels high, but a repeat button is 28 wide and a spin button 16.
    EXPECT_EQ(b->GetRect(), (Rect{50, 50, c.spin ? 66 : 78, 65}));
    std::vector<uint32_t> looks;
    w.on_pass = [&](int pass) {
      // Each pass takes one message, so passes 0 to 3 show the press, the move out, the move back
      // and the release; pass 4 belongs to Escape. The hook runs before the base OnFrame, so the
      // new look must already be on the screen by then. Pixel (52, 52) avoids the key pixel at the
      // cell's top-left.
      if (pass < 4) looks.push_back(Shown(52, 52));
    };
    Queue(MessageKind::kLButtonDown, 55, 55);
    Queue(MessageKind::kMouseMove, 100, 100);
    Queue(MessageKind::kMouseMove, 55, 55);
    Queue(MessageKind::kLButtonUp, 55, 55);
    Escape();
    EXPECT_EQ(w.RunModal(), 0);
    EXPECT_EQ(looks, (std::vector<uint32_t>{CellPixel(c.pressed), CellPixel(c.released), CellPixel(c.pressed),
                                            CellPixel(c.released)}))
        << c.released;
  }
}

}  // namespace

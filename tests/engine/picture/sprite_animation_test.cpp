/*
 * Drives the sprite stepping functions with hand-picked millisecond times and compares index,
 * position and return value with literal numbers. The stepping tests fill a SpriteObject, call
 * StartSprite, which resets the index, places the object and derives its intervals, and then hand
 * StepSprite later times. No real clock is read, so a result depends only on the times passed in.
 * The hit test gets objects filled in by hand, since position and size are all it needs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/picture/sprite_sheet.h"

namespace {

// Starts land at X 5 + 2 = 7 and Y 7 - 1 = 6, and 10 frames per second make a 100 ms interval. The
// count must fit the Pattern array, as the loop does not check it.
engine::SpriteObject Animated(int loop, int bounce, int count = 3) {
  engine::SpriteObject o{};
  o.Loop = loop;
  o.Bounce = bounce;
  o.PatternCount = count;
  for (int i = 0; i < count; ++i) o.Pattern[i] = 10 + i;
  o.FramesPerSecond = 10;
  o.StartX = 5;
  o.OffsetX = 2;
  o.StartY = 7;
  o.OffsetY = -1;
  return o;
}

// The pattern index after each 100 ms step, "s" when the object stopped.
std::string Trace(engine::SpriteObject o, int steps) {
  // The object came in by value, so the caller's copy stays unstarted. Steps of 100 ms match
  // Animated's interval, which makes exactly one entry due per call.
  uint32_t now = 1000;
  engine::StartSprite(&o, 2, now);
  std::string out = std::to_string(o.PatternIndex);
  for (int i = 0; i < steps; ++i) {
    now += 100;
    engine::StepSprite(&o, now);
    out += " " + std::to_string(o.PatternIndex);
    if (o.State != 2) {
      out += "s";
      break;
    }
  }
  return out;
}

TEST(StepSprite, TraceByLoopAndBounce) {
  struct Case {
    int loop, bounce;
    const char* trace;
  };
  const Case cases[] = {
      // One-shot: stops past the end (drawn as entry 0 then).
      {0, 0, "0 1 2 3s"},
      {1, 0, "0 1 2 0 1 2 0 1 2 0"},
      // The end entries show twice: the reversing step lands on them again.
      {0, 1, "0 1 2 2 1 0 -1s"},
      {1, 1, "0 1 2 2 1 0 0 1 2 2"},
  };
  // Nine steps after the start give at most ten indexes; a one-shot trace is shorter because Trace
  // breaks off once the state leaves 2.
  for (const Case& c : cases) EXPECT_EQ(Trace(Animated(c.loop, c.bounce), 9), c.trace) << c.loop << c.bounce;
}

TEST(StepSprite, OneEntryPerCallHoweverLate) {
  engine::SpriteObject o = Animated(1, 0);
  engine::StartSprite(&o, 2, 5000);
  EXPECT_EQ(o.FrameInterval, 100);
  EXPECT_EQ(engine::StepSprite(&o, 5099), 0);
  EXPECT_EQ(o.PatternIndex, 0);
  // The call is 350 ms after the start, yet moves one entry. The clock advances by one interval,
  // to 5100, and not to the current time, so the backlog stays due for the next calls.
  EXPECT_EQ(engine::StepSprite(&o, 5350), 1);
  EXPECT_EQ(o.PatternIndex, 1);
  EXPECT_EQ(o.FrameClock, 5100);
  EXPECT_EQ(engine::StepSprite(&o, 5350), 1);
  EXPECT_EQ(engine::StepSprite(&o, 5350), 1);
  EXPECT_EQ(engine::StepSprite(&o, 5350), 0);  // caught up: 5400 is not due yet
  EXPECT_EQ(o.PatternIndex, 0);
}

TEST(StepSprite, TickWrapIsUnsigned) {
  engine::SpriteObject o = Animated(1, 0);
  // This is 64 ms before the 32-bit counter wraps and the step comes 48 ms after it, so elapsed
  // time has to be taken modulo 2^32.
  engine::StartSprite(&o, 2, 0xFFFFFFC0u);
  EXPECT_EQ(engine::StepSprite(&o, 0x00000030u), 1);  // 112 ms later across the wrap
  EXPECT_EQ(o.PatternIndex, 1);
}

TEST(StepSprite, Moves) {
  engine::SpriteObject o = Animated(1, 0);
  o.FramesPerSecond = 0;
  o.MoveX = 3;
  o.MoveY = -2;
  o.MovesPerSecond = 4;
  engine::StartSprite(&o, 2, 0);
  EXPECT_EQ(o.X, 7);
  EXPECT_EQ(o.Y, 6);
  EXPECT_EQ(o.MoveInterval, 250);
  EXPECT_EQ(engine::StepSprite(&o, 249), 0);
  EXPECT_EQ(engine::StepSprite(&o, 250), 1);
  EXPECT_EQ(o.X, 10);
  EXPECT_EQ(o.Y, 4);
  EXPECT_EQ(o.PatternIndex, 0);  // no frames per second: the frame never advances
  o.MovesPerSecond = 0;
  // The rate is cleared after the start and 10000 is long past the next move, so StepSprite must
  // look at MovesPerSecond itself.
  EXPECT_EQ(engine::StepSprite(&o, 10000), 0);
  EXPECT_EQ(o.X, 10);
  // Stopped objects do nothing.
  o.MovesPerSecond = 4;
  o.State = 1;
  EXPECT_EQ(engine::StepSprite(&o, 20000), 0);
  EXPECT_EQ(engine::StepSprite(nullptr, 0), 0);
}

// Positions wrap as the game's 32-bit arithmetic did; the hit test takes the
// object's true extent.
TEST(StepSprite, ExtremePositionsWrapWithoutOverflow) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  engine::SpriteObject o = Animated(1, 0);
  o.StartX = kMax;
  o.OffsetX = 1;
  o.StartY = kMin;
  o.OffsetY = -1;
  engine::StartSprite(&o, 2, 0);
  EXPECT_EQ(o.X, kMin);
  EXPECT_EQ(o.Y, kMax);
  o.FramesPerSecond = 0;
  o.MoveX = kMin;
  o.MoveY = kMax;
  o.MovesPerSecond = 1;
  // Starting again puts X back to kMin and Y to kMax. One move then gives kMin + kMin = 0 and kMax
  // + kMax = -2, both modulo 2^32.
  engine::StartSprite(&o, 2, 0);
  EXPECT_EQ(engine::StepSprite(&o, 1000), 1);
  EXPECT_EQ(o.X, 0);
  EXPECT_EQ(o.Y, -2);

  engine::SpriteObject h{};
  h.X = kMax - 1;
  h.Y = kMax - 1;
  h.Width = h.Height = kMax;
  // The right edge is 4294967293. Summed in 32 bits it would wrap to -3 and the hit would be lost.
  EXPECT_EQ(engine::SpriteHitTest(&h, kMax - 1, kMax - 1), 1);
  EXPECT_EQ(engine::SpriteHitTest(&h, kMax, kMax), 1);
  EXPECT_EQ(engine::SpriteHitTest(&h, 0, 0), 0);
}

TEST(StartSprite, StoppedStartKeepsClocks) {
  engine::SpriteObject o = Animated(1, 0);
  o.PatternIndex = 2;
  o.FrameClock = 77;
  // A start in state 1 still resets the index and the position, but leaves the frame timing fields
  // as they were.
  EXPECT_EQ(engine::StartSprite(&o, 1, 5000), 1);
  EXPECT_EQ(o.State, 1);
  EXPECT_EQ(o.PatternIndex, 0);
  EXPECT_EQ(o.X, 7);
  EXPECT_EQ(o.FrameClock, 77);
  EXPECT_EQ(o.FrameInterval, 0);
  o.FramesPerSecond = 3;
  engine::StartSprite(&o, 2, 5000);
  // 1000 / 3 is cut to whole milliseconds.
  EXPECT_EQ(o.FrameInterval, 333);
  EXPECT_EQ(o.FrameStep, 1);
}

// An object at 10 with width 5 covers 10 to 14, so 15 misses; with height 4 from 20 the last row
// is 23.
TEST(SpriteHitTest, RightAndBottomEdgesExcluded) {
  engine::SpriteObject o{};
  o.X = 10;
  o.Y = 20;
  o.Width = 5;
  o.Height = 4;
  const struct {
    int x, y, hit;
  } cases[] = {{10, 20, 1}, {14, 23, 1}, {15, 20, 0}, {10, 24, 0}, {9, 21, 0}, {12, 19, 0}};
  for (const auto& c : cases) EXPECT_EQ(engine::SpriteHitTest(&o, c.x, c.y) != 0, c.hit != 0) << c.x << "," << c.y;
  EXPECT_EQ(engine::SpriteHitTest(nullptr, 0, 0), 0);
}

}  // namespace

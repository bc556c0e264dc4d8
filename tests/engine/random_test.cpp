#include "engine/random.h"

#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace {

class RandomTest : public HeadlessTest {};

TEST_F(RandomTest, FirstCallSeedsFromTheTickAndReturnsItsBits16To30) {
  engine::SetRandomStateForTests(0);
  sys().SetTicks(0x12345678);
  // bits 16..30 of the tick itself: 0x1234
  EXPECT_EQ(engine::Random(32768), 0x1234);
}

TEST_F(RandomTest, FollowsTheRecurrence) {
  engine::SetRandomStateForTests(0);
  sys().SetTicks(1000);
  uint32_t state = 1000;
  EXPECT_EQ(engine::Random(100), static_cast<int>(((state >> 16) & 0x7FFF) % 100));
  for (int i = 0; i < 50; ++i) {
    state = state * 214013u + 2531011u;
    const int n = 1 + i * 37;
    EXPECT_EQ(engine::Random(n), static_cast<int>(((state >> 16) & 0x7FFF) % static_cast<uint32_t>(n))) << i;
  }
}

TEST_F(RandomTest, OneAlwaysGivesZero) {
  engine::SetRandomStateForTests(0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(engine::Random(1), 0);
}

TEST_F(RandomTest, DifferentTicksGiveDifferentSequences) {
  auto run = [&](uint32_t tick) {
    engine::SetRandomStateForTests(0);
    sys().SetTicks(tick);
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(engine::Random(1000));
    return v;
  };
  EXPECT_NE(run(0x00050000), run(0x00090000));
  EXPECT_EQ(run(0x00050000), run(0x00050000));
}

TEST_F(RandomTest, ReseedsWhenTheStateReachesZero) {
  // The state that the recurrence maps to 0.
  const uint32_t inverse = 3115528533u;  // 214013 * inverse == 1 mod 2^32
  const uint32_t before_zero = static_cast<uint32_t>((0u - 2531011u) * inverse);
  engine::SetRandomStateForTests(before_zero);
  engine::Random(10);  // state becomes 0
  sys().SetTicks(0x7FFF0000);
  EXPECT_EQ(engine::Random(32768), 0x7FFF);
}

}  // namespace

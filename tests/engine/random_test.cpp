/*
 * Checks the engine's random numbers in two halves: the generator itself, and the seam through
 * which a test can replace it. A state of 0 means unseeded, so the next draw takes the tick as its
 * state; later draws step the state first and then reduce bits 16 to 30 modulo the argument. An
 * installed source answers instead and leaves that state alone. ScriptedRandom builds on the seam,
 * giving fixed answers in order and reporting a test failure when the draws differ from its
 * script.
 */
#include "engine/random.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include "headless_fixture.h"
#include "scripted_random.h"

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
  // The seeding draw uses the tick without stepping it: 1000 >> 16 is 0, so the result is 0.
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
  // The first draws already differ, 5 against 9, because the seed's upper half is returned
  // directly.
  EXPECT_NE(run(0x00050000), run(0x00090000));
  EXPECT_EQ(run(0x00050000), run(0x00050000));
}

TEST_F(RandomTest, ReseedsWhenTheStateReachesZero) {
  // The state that the recurrence maps to 0.
  const uint32_t inverse = 3115528533u;  // 214013 * inverse == 1 mod 2^32
  // Solves state * 214013 + 2531011 == 0 for state. The multiplier is odd, so it has an inverse
  // modulo 2^32.
  const uint32_t before_zero = static_cast<uint32_t>((0u - 2531011u) * inverse);
  engine::SetRandomStateForTests(before_zero);
  engine::Random(10);  // state becomes 0
  // The tick is set after the draw that reached 0, since it is the following draw that reads it.
  // Without a reseed, 0 would step to 2531011 and give 2531011 >> 16 = 38.
  sys().SetTicks(0x7FFF0000);
  EXPECT_EQ(engine::Random(32768), 0x7FFF);
}

// ---- the test seam ---------------------------------------------------------

class CountingSource : public engine::RandomSource {
 public:
  int Draw(int n) override {
    // Answers 10, 20, 30 and so on whatever n is, which shows whether Random passes a source's
    // answer through unchanged.
    asked.push_back(n);
    return static_cast<int>(asked.size()) * 10;
  }
  std::vector<int> asked;
};

TEST_F(RandomTest, AnInstalledSourceAnswersAndTheGeneratorStandsStill) {
  engine::SetRandomStateForTests(777);
  CountingSource source;
  EXPECT_EQ(engine::InstallRandomSource(&source), nullptr);
  EXPECT_EQ(engine::Random(50), 10);
  EXPECT_EQ(engine::Random(0), 20);  // the source sees the argument as given
  EXPECT_EQ(source.asked, (std::vector<int>{50, 0}));
  // The source lives on this stack frame, so it has to be uninstalled before the test returns.
  // Installing hands back the previous source.
  EXPECT_EQ(engine::InstallRandomSource(nullptr), &source);
  // The next generator draw is the first after 777.
  const uint32_t state = 777u * 214013u + 2531011u;
  EXPECT_EQ(engine::Random(32768), static_cast<int>((state >> 16) & 0x7FFF));
}

TEST_F(RandomTest, ScriptedDrawsComeBackInOrder) {
  // Each pair is the argument expected and the value to return.
  ScriptedRandom script({{3, 2}, {2, 0}, {40, 39}});
  EXPECT_EQ(script.Left(), 3);
  EXPECT_EQ(engine::Random(3), 2);
  EXPECT_EQ(engine::Random(2), 0);
  EXPECT_EQ(engine::Random(40), 39);
  EXPECT_EQ(script.Taken(), 3);
  EXPECT_EQ(script.Left(), 0);
}

TEST_F(RandomTest, ScriptsNestAndPutTheGeneratorBack) {
  engine::SetRandomStateForTests(777);
  {
    ScriptedRandom outer({{5, 4}, {5, 1}});
    EXPECT_EQ(engine::Random(5), 4);
    {
      ScriptedRandom inner({{9, 8}});
      EXPECT_EQ(engine::Random(9), 8);
    }
    // Closing the inner script puts the outer one back where it stood, at its second entry.
    EXPECT_EQ(engine::Random(5), 1);
  }
  const uint32_t state = 777u * 214013u + 2531011u;
  EXPECT_EQ(engine::Random(32768), static_cast<int>((state >> 16) & 0x7FFF));
}

TEST_F(RandomTest, ADrawWithAnotherArgumentFails) {
  // The macro accepts exactly one failure. The mismatched draw must therefore use up its entry, or
  // the leftover report would be a second one.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom script({{3, 1}, {2, 1}});
        engine::Random(3);
        // A wrong argument still gets a value it may use as an index.
        EXPECT_EQ(engine::Random(4), 1);
      },
      "draw 2 of 2 is Random(4), the script expects Random(2)");
}

TEST_F(RandomTest, ADrawAfterTheScriptFails) {
  // The extra draw is answered with 0 and still counted, so Taken() can exceed the length of the
  // script.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom script({{3, 1}});
        engine::Random(3);
        EXPECT_EQ(engine::Random(6), 0);
        EXPECT_EQ(script.Taken(), 2);
      },
      "unscripted draw Random(6) after all 1 scripted draws");
}

TEST_F(RandomTest, DrawsLeftOverFailWhenTheScriptEnds) {
  // The report comes when the script is destroyed, so its scope has to close inside the macro.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom script({{3, 1}, {2, 0}, {7, 6}});
        engine::Random(3);
      },
      "2 of 3 scripted draws not taken; the next is Random(2)");
}

TEST_F(RandomTest, AValueTheDrawCannotGiveFails) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom script({{3, 3}});
        engine::Random(3);
      },
      "scripted draw 1: Random(3) cannot return 3");
}

TEST_F(RandomTest, FailuresPointAtTheLineThatMadeTheScript) {
  ::testing::TestPartResultArray results;
  int line = 0;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    // The script must stay on the very next line, because the reported position is compared with
    // this number.
    line = __LINE__ + 1;
    ScriptedRandom script({{2, 1}});
    engine::Random(3);
  }
  ASSERT_EQ(results.size(), 1);
  EXPECT_STREQ(results.GetTestPartResult(0).file_name(), __FILE__);
  EXPECT_EQ(results.GetTestPartResult(0).line_number(), line);
}

TEST_F(RandomTest, AnEmptyScriptRefusesEveryDraw) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedRandom none({});
        engine::Random(1);
      },
      "unscripted draw Random(1)");
}

}  // namespace

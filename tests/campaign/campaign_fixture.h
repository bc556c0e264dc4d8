#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "campaign/world_tables.h"
#include "engine/random.h"
#include "platform/headless/headless_system.h"

namespace campaign_test {

// A start world, reset before each test; a headless clock stands behind the
// generator in case a test lets it reseed.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Install(std::make_unique<platform::HeadlessSystem>());
    campaign::InitNewGameState();
    engine::SetRandomStateForTests(12345);
  }
  void TearDown() override { platform::Install(nullptr); }
};

// The generator's recurrence, so that a test can script what Random returns.
struct Draw {
  int n;       // the argument Random is called with
  int value;   // what the test wants it to return
};

inline uint32_t NextState(uint32_t s) { return s * 214013u + 2531011u; }
inline int ValueOf(uint32_t s, int n) { return static_cast<int>(((s >> 16) & 0x7FFF) % static_cast<uint32_t>(n)); }

// A generator state after which the next draws return the wanted values.
inline uint32_t StateFor(std::initializer_list<Draw> draws) {
  for (uint32_t seed = 1; seed < 50000000u; ++seed) {
    uint32_t s = seed;
    bool ok = true;
    for (const Draw& d : draws) {
      s = NextState(s);
      if (s == 0 || ValueOf(s, d.n) != d.value) {
        ok = false;
        break;
      }
    }
    if (ok) return seed;
  }
  ADD_FAILURE() << "no state gives the scripted draws";
  return 1;
}

// Scripts the next draws, then tells how many draws were taken since: the
// draw after the script must come out as the recurrence predicts.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::initializer_list<Draw> draws) : count_(static_cast<int>(draws.size())) {
    seed_ = StateFor(draws);
    engine::SetRandomStateForTests(seed_);
  }

  // True when exactly the scripted number of draws has been taken.
  bool AllTakenAndNoMore() const { return Taken(count_); }

  // True when exactly `draws` draws have been taken since the script began.
  bool Taken(int draws) const {
    uint32_t s = seed_;
    for (int i = 0; i <= draws; ++i) s = NextState(s);
    return engine::Random(32768) == ValueOf(s, 32768);
  }

 private:
  uint32_t seed_ = 1;
  int count_ = 0;
};

}  // namespace campaign_test

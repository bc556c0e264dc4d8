#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "campaign/world/world.h"
#include "engine/random.h"
#include "platform/headless/headless_system.h"

namespace campaign_test {

// Each test works on a fresh start world of its own. The live world is left
// empty meanwhile, so that a rule reading it instead of the world it was
// given shows. A headless clock stands behind the generator in case a test
// lets it reseed.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Install(std::make_unique<platform::HeadlessSystem>());
    campaign::TheWorld() = campaign::World{};
    engine::SetRandomStateForTests(12345);
  }
  void TearDown() override { platform::Install(nullptr); }

  campaign::World world = campaign::StartWorld();
};

}  // namespace campaign_test

#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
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

// Equal worlds, or the first field and byte where they part.
inline ::testing::AssertionResult SameWorld(const campaign::World& a, const campaign::World& b) {
  if (a == b) return ::testing::AssertionSuccess();
  using campaign::World;
  struct Field {
    const char* name;
    std::size_t offset, size, element;
  };
#define WORLD_FIELD(f) Field{#f, offsetof(World, f), sizeof(World::f), sizeof(World::f[0])}
#define WORLD_VALUE(f) Field{#f, offsetof(World, f), sizeof(World::f), sizeof(World::f)}
  const Field fields[] = {
      WORLD_FIELD(GeneralTable),   WORLD_FIELD(KingdomTable),     WORLD_FIELD(ProvinceTable),
      WORLD_FIELD(ProvinceOwners), WORLD_FIELD(RivalPairTable),   WORLD_FIELD(GrowthCounters),
      WORLD_VALUE(CurrentYear),    WORLD_VALUE(CurrentMonth),     WORLD_VALUE(PlayerKingdom),
      WORLD_VALUE(DifficultyFlag), WORLD_VALUE(PersonnelMovesLeft), WORLD_VALUE(CustomNamesFlag),
      WORLD_FIELD(MetFlags),       WORLD_VALUE(SoundSwitches),    WORLD_VALUE(MasterVolume),
      WORLD_VALUE(alignment_filler), WORLD_FIELD(TradePriceFactors), WORLD_VALUE(Handover),
  };
#undef WORLD_FIELD
#undef WORLD_VALUE
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
  std::size_t at = 0;
  while (pa[at] == pb[at]) ++at;
  for (const Field& f : fields) {
    if (at < f.offset || at >= f.offset + f.size) continue;
    const std::size_t index = (at - f.offset) / f.element, byte = (at - f.offset) % f.element;
    auto result = ::testing::AssertionFailure() << "the worlds part at " << f.name;
    if (f.element != f.size) result << "[" << index << "]";
    return result << " byte " << byte;
  }
  return ::testing::AssertionFailure() << "the worlds part at byte " << at;
}

}  // namespace campaign_test

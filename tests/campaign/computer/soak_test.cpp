#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "campaign/computer/computer_month.h"
#include "campaign/world/queries.h"
#include "campaign_fixture.h"

namespace {

using namespace campaign;
using campaign_test::WorldTest;

// A world of computer kingdoms only, from the start tables. Kingdom 33's
// record starts independent while its bytes name 29 its overlord; it is made
// the vassal its bytes say, so that status and bytes agree from the start.
World SoakWorld() {
  World w = StartWorld();
  w.PlayerKingdom = -1;
  w.KingdomTable[33].status = kStatusVassal;
  return w;
}

// Checks every invariant after each kingdom's turn and stops at the first
// that breaks.
class CheckingMap final : public QuietTurnMap {
 public:
  explicit CheckingMap(const World& world) : world_(world) {}
  void AfterTurn(int k) override {
    if (!broken.empty()) return;
    broken = CheckWorldInvariants(world_);
    if (!broken.empty()) broken += " (after kingdom " + std::to_string(k) + "'s turn)";
  }
  std::string broken;

 private:
  const World& world_;
};

int SoakMonths() {
  const char* months = std::getenv("VARNHOLT_SOAK_MONTHS");
  return months && std::atoi(months) > 0 ? std::atoi(months) : 1000;
}

TEST_F(WorldTest, ComputerKingdomsKeepEveryTableInvariantMonthAfterMonth) {
  world = SoakWorld();
  ASSERT_EQ(CheckWorldInvariants(world), "");
  engine::SetRandomStateForTests(20261219);
  CheckingMap map(world);
  const int months = SoakMonths();
  int month = 0;
  int first_conquest_month = -1;
  for (; month < months && map.broken.empty(); ++month) {
    RunComputerMonth(world, map);
    if (first_conquest_month < 0 && map.news_by_kind[9] + map.news_by_kind[12] > 0) first_conquest_month = month;
  }
  EXPECT_EQ(map.broken, "") << "in month " << month;
  std::cout << DescribeHistory(world, map, month);
  // A living world: wars are fought and won within the first year, bonds are
  // made, and nobody has taken everything.
  EXPECT_GE(first_conquest_month, 0);
  EXPECT_LT(first_conquest_month, 12);
  EXPECT_GT(map.pages_by_code[1123], 0);
  EXPECT_GT(map.news_by_kind[2] + map.news_by_kind[1], 0);
}

TEST_F(WorldTest, TheSameSeedGivesTheSameHistoryAndAnotherSeedAnother) {
  auto history = [](uint32_t seed) {
    World w = SoakWorld();
    engine::SetRandomStateForTests(seed);
    QuietTurnMap map;
    for (int m = 0; m < 120; ++m) RunComputerMonth(w, map);
    return w;
  };
  const World a = history(7), b = history(7), c = history(8);
  EXPECT_TRUE(campaign_test::SameWorld(a, b));
  EXPECT_FALSE(a == c);
  EXPECT_NE(std::memcmp(a.ProvinceOwners, c.ProvinceOwners, sizeof a.ProvinceOwners) == 0 &&
                std::memcmp(a.KingdomTable, c.KingdomTable, sizeof a.KingdomTable) == 0,
            true)
      << "another seed changes who holds what";
}

}  // namespace

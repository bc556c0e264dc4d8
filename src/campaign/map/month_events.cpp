// The month's chance event and the January income.
#include <algorithm>

#include "campaign/map/map_rules.h"
#include "campaign/map/map_scene.h"

namespace campaign {

void JanuaryIncome(World& world) {
  if (world.CurrentMonth != 0) return;
  for (int p = 0; p < kProvinceCount; ++p) {
    Kingdom* k = IsKingdomNumber(world.ProvinceOwners[p]) ? FindKingdom(world, world.ProvinceOwners[p]) : nullptr;
    if (!k) continue;
    for (int g = 0; g < kGoodCount; ++g) {
      const int level = world.ProvinceTable[p].production[g];
      const int gain = g == k->currency ? level * 5 : level * 5 / 3;
      k->goods[g] = static_cast<int16_t>(std::min(k->goods[g] + gain, 999));
    }
  }
  for (General& g : world.GeneralTable) g.health = static_cast<int16_t>(g.health - 1);
  UpdateTradePrices(world);
}

void MapScene::JanuaryIncome() { campaign::JanuaryIncome(world_); }

// The event table comes with the monthly events; until then no month has
// one.
int MapScene::PickMonthEvent(int, int* province) {
  StandIn("PickMonthEvent");
  *province = -1;
  return -1;
}

void MapScene::ApplyMonthEvent(int, int) { StandIn("ApplyMonthEvent"); }

MessageText MapScene::EventMessage(int, int, int) {
  StandIn("EventMessage");
  return {};
}

}  // namespace campaign

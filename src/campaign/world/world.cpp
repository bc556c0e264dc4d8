/*
 * Holds the running game's world and makes, resets, compares and searches worlds. Start tables go
 * through BuildStartWorld into one cached start world, which InitNewGameState assigns over the
 * world it is given before a few kept fields are put back. Names are restored from that same
 * cached world. Since worlds are copied and compared as raw bytes, the checks at the top stop the
 * build when padding creeps into the layout.
 */
#include "campaign/world/world.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace campaign {

// Copies and comparisons go over the bytes; nothing in between may be padding.
static_assert(std::is_trivially_copyable_v<World>);
static_assert(std::is_trivially_copyable_v<General> && std::is_trivially_copyable_v<Kingdom> &&
              std::is_trivially_copyable_v<Province> && std::is_trivially_copyable_v<RivalPair>);
// The sum reaches sizeof(World) only when no gap lies between members. The six ints run from
// CurrentYear to CustomNamesFlag, the three from SoundSwitches to alignment_filler. A new field
// must be counted here too.
static_assert(sizeof(World) == sizeof(World::GeneralTable) + sizeof(World::KingdomTable) +
                                   sizeof(World::ProvinceTable) + sizeof(World::ProvinceOwners) +
                                   sizeof(World::RivalPairTable) + sizeof(World::GrowthCounters) +
                                   6 * sizeof(int32_t) + sizeof(World::MetFlags) + 3 * sizeof(int32_t) +
                                   sizeof(World::TradePriceFactors) + sizeof(World::Handover));
static_assert(offsetof(World, Handover) + sizeof(World::Handover) == sizeof(World));

// Sizes the save image relies on.
static_assert(sizeof(World::RivalPairTable) == 2160);
// 217 generals times 5 counters times 4 bytes.
static_assert(sizeof(World::GrowthCounters) == 4340);
static_assert(sizeof(World::MetFlags) == 868);
static_assert(sizeof(World::TradePriceFactors) == 32);
static_assert(sizeof(LordEvents) == 4 + kKingdomCount * 24);

namespace {

World g_world;

}  // namespace

bool operator==(const World& a, const World& b) { return std::memcmp(&a, &b, sizeof(World)) == 0; }

World& TheWorld() { return g_world; }

WorldStart DefaultWorldStart() {
  return {kGeneralStart, kKingdomStart, kProvinceStart, kProvinceOwnersStart, kRivalPairStart};
}

World BuildStartWorld(const WorldStart& start) {
  World w;
  // The byte counts come from the World side, so each start pointer must lead to a full table.
  std::memcpy(w.GeneralTable, start.generals, sizeof(w.GeneralTable));
  std::memcpy(w.KingdomTable, start.kingdoms, sizeof(w.KingdomTable));
  std::memcpy(w.ProvinceTable, start.provinces, sizeof(w.ProvinceTable));
  std::memcpy(w.ProvinceOwners, start.owners, sizeof(w.ProvinceOwners));
  std::memcpy(w.RivalPairTable, start.rivalPairs, sizeof(w.RivalPairTable));
  // Members carry their kingdom whatever the start data says; the special
  // armies are left alone and keep "outside play".
  for (int k = 0; k < kKingdomCount; ++k) {
    for (int16_t g : w.KingdomTable[k].members) {
      // A general listed by two kingdoms ends with the higher number: in 3 and 7, he gets 7.
      if (IsGeneralNumber(g)) w.GeneralTable[g].kingdom = static_cast<int16_t>(k);
    }
  }
  return w;
}

const World& StartWorld() {
  // Built on the first call and shared by later ones.
  static const World start = BuildStartWorld(DefaultWorldStart());
  return start;
}

void InitNewGameState(World& world) { InitNewGameStateFrom(world, StartWorld()); }

void InitNewGameStateFrom(World& world, const World& start) {
  // What the reset leaves alone: the new game or the loaded save sets it.
  const World kept = world;
  // This replaces the whole world, the war hand-over included, so a field that must outlive a
  // reset has to be written back below.
  world = start;
  world.CurrentYear = kept.CurrentYear;
  world.CurrentMonth = kept.CurrentMonth;
  world.PlayerKingdom = kept.PlayerKingdom;
  world.DifficultyFlag = kept.DifficultyFlag;
  std::memcpy(world.MetFlags, kept.MetFlags, sizeof(world.MetFlags));
  std::memcpy(world.TradePriceFactors, kept.TradePriceFactors, sizeof(world.TradePriceFactors));
  world.SoundSwitches = kept.SoundSwitches;
  world.MasterVolume = kept.MasterVolume;
}

void RestoreNames(World& world) {
  const World& start = StartWorld();
  for (int g = 0; g < kGeneralCount; ++g) {
    std::memcpy(world.GeneralTable[g].name, start.GeneralTable[g].name, kNameBytes);
  }
  for (int k = 0; k < kKingdomCount; ++k) {
    std::memcpy(world.KingdomTable[k].name, start.KingdomTable[k].name, kNameBytes);
  }
}

General* FindGeneral(World& world, int g) { return IsGeneralNumber(g) ? &world.GeneralTable[g] : nullptr; }

Kingdom* FindKingdom(World& world, int k) {
  return k >= 0 && k < kKingdomRecordCount ? &world.KingdomTable[k] : nullptr;
}

Province* FindProvince(World& world, int p) { return IsProvinceNumber(p) ? &world.ProvinceTable[p] : nullptr; }

// The cast picks the non-const overload; without it the call would choose this one again and never
// end.
const General* FindGeneral(const World& world, int g) { return FindGeneral(const_cast<World&>(world), g); }

const Kingdom* FindKingdom(const World& world, int k) { return FindKingdom(const_cast<World&>(world), k); }

const Province* FindProvince(const World& world, int p) { return FindProvince(const_cast<World&>(world), p); }

}  // namespace campaign

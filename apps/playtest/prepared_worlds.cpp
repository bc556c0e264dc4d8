#include "prepared_worlds.h"

#include <array>
#include <cstdio>
#include <functional>

#include "campaign/front/new_game.h"
#include "campaign/save/save_codec.h"
#include "campaign/save/save_files.h"
#include "campaign/world/world.h"
#include "engine/media/media_folders.h"

namespace {

using campaign::World;

constexpr int kPlayer = 0;
constexpr int kLastFoe = 1;
constexpr int kWarMonth = 2;
constexpr int kOwnerless = 2;

// What the game does to a kingdom that falls: its relations gone both ways
// and its generals free.
void Fall(World& w, int k) {
  campaign::Kingdom& kingdom = w.KingdomTable[k];
  kingdom.status = campaign::kStatusDestroyed;
  for (int o = 0; o < campaign::kKingdomCount; ++o) {
    kingdom.relations[o] = 0;
    w.KingdomTable[o].relations[k] = 0;
  }
  for (int16_t g : kingdom.members)
    if (campaign::IsGeneralNumber(g)) w.GeneralTable[g].kingdom = campaign::kKingdomFree;
}

// Keeps the first `keep` members of kingdom k (slots 0.. in order), each with
// the soldiers and morale given; the others go free.
void Muster(World& w, int k, int keep, int soldiers, int morale) {
  campaign::Kingdom& kingdom = w.KingdomTable[k];
  int kept = 0;
  for (int s = 0; s < campaign::kMemberSlots; ++s) {
    const int g = kingdom.members[s];
    if (!campaign::IsGeneralNumber(g)) continue;
    campaign::General& general = w.GeneralTable[g];
    if (kept < keep && s < 5) {
      general.soldiers = static_cast<int16_t>(soldiers);
      general.morale = static_cast<int16_t>(morale);
      ++kept;
      continue;
    }
    general.kingdom = campaign::kKingdomFree;
    kingdom.members[s] = campaign::kNoGeneral;
    if (kingdom.strategistSlot == s) kingdom.strategistSlot = campaign::kNoSlot;
    if (kingdom.domesticSlot == s) kingdom.domesticSlot = campaign::kNoSlot;
    if (kingdom.diplomatSlot == s) kingdom.diplomatSlot = campaign::kNoSlot;
  }
}

// A new game for the player in the war month, with every kingdom but the
// player's and its last foe fallen and the provinces given as `owner` says.
World WarMonth(const std::function<int(int)>& owner) {
  World w = campaign::StartWorld();
  campaign::InitNewGameStateFrom(w, campaign::StartWorld());
  campaign::StartNewGame(w, kPlayer, 0);
  w.CurrentMonth = kWarMonth;
  for (int k = 0; k < campaign::kKingdomCount; ++k)
    if (k != kPlayer && k != kLastFoe) Fall(w, k);
  for (int p = 0; p < campaign::kProvinceCount; ++p) w.ProvinceOwners[p] = owner(p);
  return w;
}

World Victory() {
  World w = WarMonth([](int p) {
    if (p == kLastFoe) return kLastFoe;
    return p == kOwnerless ? campaign::kKingdomFree : kPlayer;
  });
  Muster(w, kPlayer, 5, 500, 100);
  // The last kingdom: its lord in the field and one general at home; the
  // lord is loyal to nobody (he offers to serve when taken), the other to
  // his lord alone (he never does).
  campaign::Kingdom& foe = w.KingdomTable[kLastFoe];
  const int lord = foe.members[foe.lordSlot];
  int other = campaign::kNoGeneral;
  for (int s = 0; s < campaign::kMemberSlots; ++s) {
    const int g = foe.members[s];
    if (!campaign::IsGeneralNumber(g) || g == lord) continue;
    if (other == campaign::kNoGeneral) other = g;
    else w.GeneralTable[g].kingdom = campaign::kKingdomFree;
  }
  for (int16_t& m : foe.members) m = campaign::kNoGeneral;
  foe.members[0] = static_cast<int16_t>(lord);
  if (campaign::IsGeneralNumber(other)) {
    foe.members[campaign::kMemberSlots - 1] = static_cast<int16_t>(other);
    w.GeneralTable[other].loyalty = 100;
  }
  foe.lordSlot = 0;
  foe.strategistSlot = foe.domesticSlot = foe.diplomatSlot = campaign::kNoSlot;
  campaign::General& l = w.GeneralTable[lord];
  l.soldiers = 5;
  l.morale = 1;
  l.loyalty = 0;
  w.ProvinceTable[kLastFoe].barrier = 0;
  return w;
}

World Defeat() {
  World w = WarMonth([](int p) { return p == 0 ? kPlayer : kLastFoe; });
  Muster(w, kPlayer, 1, 5, 1);
  Muster(w, kLastFoe, 5, 500, 100);
  // Nothing to plunder: the foe's turn is an attack.
  campaign::Kingdom& player = w.KingdomTable[kPlayer];
  player.goods[w.KingdomTable[kLastFoe].currency] = 0;
  w.ProvinceTable[0].barrier = 0;
  // The lord has met his rivals already: the duel opens with the battle's
  // own talk.
  const int lord = player.members[player.lordSlot];
  for (campaign::RivalPair& pair : w.RivalPairTable)
    if (pair.generalA == lord || pair.generalB == lord) pair.generalA = pair.generalB = -1;
  return w;
}

struct PreparedWorld {
  const char* name;
  World (*build)();
};

constexpr std::array<PreparedWorld, 2> kWorlds = {{{"victory", &Victory}, {"defeat", &Defeat}}};

const PreparedWorld* Find(const std::string& name) {
  for (const PreparedWorld& p : kWorlds)
    if (name == p.name) return &p;
  return nullptr;
}

}  // namespace

bool IsPreparedWorld(const std::string& name) { return Find(name) != nullptr; }

bool WritePreparedWorld(const std::string& name, int slot) {
  const PreparedWorld* p = Find(name);
  if (!p) return false;
  const World w = p->build();
  // The player's turn opens the month: he moves first, then kingdom 1.
  campaign::MapSaveState map;
  for (int k = 0; k < campaign::kKingdomCount; ++k) map.TurnOrder[k] = k;
  map.PendingEvent = -1;
  return campaign::WriteSaveSlot(slot, w, map);
}

void RemovePreparedSlot(int slot) {
  if (const auto real = engine::ResolveMediaPath(campaign::SaveSlotPath(slot, false))) std::remove(real->c_str());
}

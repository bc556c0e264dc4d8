#include "effects/portrait/army_tint.h"

#include "battle/field/battle_scene.h"
#include "engine/display/pixel_effects.h"
#include "platform/surface.h"

namespace effects {

bool TintArmy(battle::BattleScene& battle, bool armyA, unsigned flags) {
  for (int i = 0; i < 5; ++i) {
    battle.tintedA[i].reset();
    battle.tintedB[i].reset();
  }
  engine::SurfacePtr* from = armyA ? battle.sheetsA : battle.sheetsB;
  engine::SurfacePtr* to = armyA ? battle.tintedA : battle.tintedB;
  for (int i = 0; i < 5; ++i) {
    if (!from[i]) return false;
    engine::SurfacePtr copy = platform::Surface::Create(from[i]->Width(), from[i]->Height());
    if (!copy) return false;
    platform::Blit(*copy, 0, 0, *from[i], from[i]->Bounds());
    engine::FilterChannels(*copy, copy->Bounds(), flags, 0);
    // Black stays black, so the sheets' key leaves it out of the copy too.
    engine::SetSurfaceColorKey(copy.get(), 0);
    to[i] = std::move(copy);
  }
  battle.tintedInUse = 1;
  UntintStanding(battle, armyA);
  return true;
}

void ClearTints(battle::BattleScene& battle) {
  for (int i = 0; i < 5; ++i) {
    battle.tintedA[i].reset();
    battle.tintedB[i].reset();
  }
  battle.tintedInUse = 0;
}

void UntintStanding(battle::BattleScene& battle, bool armyA) {
  auto& rows = armyA ? battle.soldiersA : battle.soldiersB;
  const int* counts = armyA ? battle.rowCountA : battle.rowCountB;
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (counts[r] <= 0) continue;
    for (battle::Soldier& s : rows[r])
      if (s.state == battle::kSoldierStanding) s.tinted = 0;
  }
}

}  // namespace effects

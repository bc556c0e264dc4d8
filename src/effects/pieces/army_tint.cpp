#include "effects/pieces/army_tint.h"

#include "effects/pieces/strike.h"
#include "engine/display/pixel_effects.h"

namespace effects {
namespace {

template <typename Fn>
void ForStanding(battle::BattleScene& battle, Fn fn) {
  AffectedArmy army = AffectedArmyOf(battle);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r])
      if (s.state == battle::kSoldierStanding) fn(s);
  }
}

}  // namespace

bool MakeArmyTint(battle::BattleScene& battle, SheetTint tint) {
  battle.FreeTintedSheets();
  const bool armyA = AffectedArmyOf(battle).armyA;
  engine::SurfacePtr* from = armyA ? battle.sheetsA : battle.sheetsB;
  engine::SurfacePtr* to = armyA ? battle.tintedA : battle.tintedB;
  for (int i = 0; i < 5; ++i) {
    to[i] = from[i] ? platform::Surface::Create(from[i]->Width(), from[i]->Height()) : nullptr;
    if (!to[i]) {
      battle.FreeTintedSheets();
      return false;
    }
    platform::Blit(*to[i], 0, 0, *from[i], from[i]->Bounds());
    const platform::Rect all = to[i]->Bounds();
    switch (tint) {
      case SheetTint::kBrighten:
        engine::BrightenRect(*to[i], all);
        break;
      case SheetTint::kDarken:
        engine::DarkenHalf(*to[i], all);
        break;
      case SheetTint::kRed:
        engine::FilterChannels(*to[i], all, 6, 0);
        break;
    }
    // Black stays black under all three, so the sheets' key still holds.
    engine::SetSurfaceColorKey(to[i].get(), 0);
  }
  battle.tintedInUse = 1;
  return true;
}

void MarkStanding(battle::BattleScene& battle, int tinted) {
  ForStanding(battle, [tinted](battle::Soldier& s) { s.tinted = tinted; });
}

void ToggleStanding(battle::BattleScene& battle) {
  ForStanding(battle, [](battle::Soldier& s) { s.tinted = s.tinted ? 0 : 1; });
}

}  // namespace effects

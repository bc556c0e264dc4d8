/*
 * Makes altered copies of one army's soldier sheets and sets the per-soldier flag that goes with
 * them. Sheets and flags are separate steps: MakeArmyTint builds the five copies and raises
 * tintedInUse, while the marking functions write tinted only on soldiers standing at the moment of
 * the call. CopyTintedSheets leaves raising tintedInUse to its caller.
 */
#include "effects/pieces/army_tint.h"

#include "effects/pieces/strike.h"
#include "engine/display/pixel_effects.h"
#include "engine/picture/bitmap_surface.h"
#include "platform/surface.h"

namespace effects {
namespace {

// The row count only decides whether a row is looked at; within it every place is tested by state,
// so standing soldiers need not fill the first places.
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

int CopyTintedSheets(battle::BattleScene& battle, bool armyA, const std::function<void(platform::Surface&)>& change) {
  battle.FreeTintedSheets();
  engine::SurfacePtr* from = armyA ? battle.sheetsA : battle.sheetsB;
  engine::SurfacePtr* to = armyA ? battle.tintedA : battle.tintedB;
  for (int i = 0; i < 5; ++i) {
    // Slots fill from 0 upwards, so i is also the number made: a missing sheet 3 returns 3 with
    // slots 0..2 filled.
    if (!from[i]) return i;
    engine::SurfacePtr copy = platform::Surface::Create(from[i]->Width(), from[i]->Height());
    if (!copy) return i;
    platform::Blit(*copy, 0, 0, *from[i], from[i]->Bounds());
    change(*copy);
    // Black stays black under every change, so the sheets' key still holds.
    engine::SetSurfaceColorKey(copy.get(), 0);
    to[i] = std::move(copy);
  }
  return 5;
}

bool MakeArmyTint(battle::BattleScene& battle, SheetTint tint) {
  const int made = CopyTintedSheets(battle, AffectedArmyOf(battle).armyA, [tint](platform::Surface& sheet) {
    const platform::Rect all = sheet.Bounds();
    switch (tint) {
      case SheetTint::kBrighten:
        engine::BrightenRect(sheet, all);
        break;
      case SheetTint::kDarken:
        engine::DarkenHalf(sheet, all);
        break;
      case SheetTint::kRed:
        engine::FilterChannels(sheet, all, 6, 0);
        break;
    }
  });
  // A partial set is dropped here, so tintedInUse is never raised by this function over empty
  // slots.
  if (made < 5) {
    battle.FreeTintedSheets();
    return false;
  }
  battle.tintedInUse = 1;
  return true;
}

void MarkStanding(battle::BattleScene& battle, bool armyA, int tinted) {
  auto& rows = armyA ? battle.soldiersA : battle.soldiersB;
  const int* counts = armyA ? battle.rowCountA : battle.rowCountB;
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (counts[r] <= 0) continue;
    for (battle::Soldier& s : rows[r])
      if (s.state == battle::kSoldierStanding) s.tinted = tinted;
  }
}

void MarkStanding(battle::BattleScene& battle, int tinted) {
  ForStanding(battle, [tinted](battle::Soldier& s) { s.tinted = tinted; });
}

void ToggleStanding(battle::BattleScene& battle) {
  ForStanding(battle, [](battle::Soldier& s) { s.tinted = s.tinted ? 0 : 1; });
}

}  // namespace effects

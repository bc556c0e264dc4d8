/*
 * Fills empty places of the affected army with fresh soldiers during Init and leaves the rings and
 * blinking to the base class. AddSoldiers works out a target, rolls for the removed places row by
 * row, then writes the new count to both the general and his unit. ApplyRow has no row work left
 * to do.
 */
#include "effects/magic_circle/revive_effect.h"

#include <algorithm>
#include <new>

#include "battle/field/battle_scene.h"
#include "campaign/world/world.h"
#include "effects/pieces/army_tint.h"
#include "effects/pieces/strike.h"
#include "engine/random.h"

namespace effects {
namespace {

constexpr int kMostSoldiers = 1000;
constexpr int kBoundBase = 2000;

}  // namespace

ReviveEffect::ReviveEffect(int level) : CircleSpellEffect(level) {}

int ReviveEffect::Init(battle::BattleScene* battle) {
  if (!Begin(battle, "21c", "05c")) return 0;
  static const char* const kSounds[] = {"17", "15", "12"};
  OpenSounds(kSounds, 3);
  // The new soldiers must be standing before the army is tinted and its standing soldiers are
  // marked.
  AddSoldiers();
  if (MakeArmyTint(*battle_, SheetTint::kDarken)) MarkStanding(*battle_, 1);
  return 1;
}

// The soldier count written back is that of the rows examined: the rows
// after the last one filled are not counted, so it may come out below what
// the general had. A count with nothing added is never written.
void ReviveEffect::AddSoldiers() {
  AffectedArmy army = AffectedArmyOf(*battle_);
  const int g = army.armyA ? battle_->playerGeneral : battle_->opponentGeneral;
  campaign::General* general = campaign::FindGeneral(battle_->world(), g);
  battle::BattleUnit* unit = nullptr;
  for (battle::BattleUnit& u : army.units->units)
    if (u.general != campaign::kEmptyUnit && u.general == g) {
      unit = &u;
      break;
    }
  if (!general || !unit) return;
  const int s = general->soldiers;
  static const int kExtra[] = {100, 400, 900};
  // Levels 3, 5 and 8 pick 100, 400 and 900. With 300 soldiers, level 5 and a roll of 50 the
  // target is 750, then cut to 600 if the unit started with 600.
  int target = s + engine::Random(100) + kExtra[std::clamp(level_ / 4, 0, 2)];
  target = std::min({target, kMostSoldiers, static_cast<int>(unit->startSoldiers)});
  if (s >= target) return;
  const int to_add = target - s;
  // Since s is below a target of at most 1000, bound stays above 1000. With s at 300 and 300 to
  // add, a place is filled on a roll of 0 to 300 out of 1700.
  const int bound = kBoundBase - s;
  int added = 0, counted = 0;
  int* row_start = army.armyA ? battle_->rowStartA : battle_->rowStartB;
  const int strength = army.armyA ? battle_->strengthA : battle_->strengthB;
  int sum = 0;
  for (int r = 0; r < battle::kDepthRows && added < to_add; ++r) {
    sum += r;
    // Row gaps widen with depth, as sum is 0 + 1 + ... + r: row 10 has sum 55 and y 20.
    const int y = sum * 160 / 435;
    for (int place = 0; place < battle::kRowPlaces; ++place) {
      battle::Soldier& p = army.rows[r][place];
      if (p.state != battle::kSoldierRemoved) {
        ++counted;
        continue;
      }
      if (bound <= 0 || engine::Random(bound) > to_add) continue;
      // Clears whatever the removed soldier left in the fields not set below.
      p = {};
      p.state = battle::kSoldierStanding;
      p.direction = army.armyA ? -1 : 1;
      p.x = army.armyA ? 150 + 30 * place : -180 - 30 * place;
      p.y = y;
      p.attack = p.guard = strength;
      p.morale = general->morale;
      p.row = r;
      p.frame = engine::Random(2);
      ++army.rowCount[r];
      ++counted;
      if (++added >= to_add) break;
    }
    row_start[r] = army.rowCount[r];
  }
  added_ = added;
  if (added == 0) return;
  general->soldiers = static_cast<int16_t>(counted);
  unit->startSoldiers = counted;
}

int ReviveEffect::ApplyRow(int, battle::BattleScene*) {
  applyCalled_ = 1;
  return 1;
}

battle::SpecialMoveEffect* MakeReviveEffect(const MoveBinding& binding) {
  return new (std::nothrow) ReviveEffect(binding.arg);
}

}  // namespace effects

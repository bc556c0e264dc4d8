/*
 * Shows sparkles over the field and restores morale to the affected army's general and soldiers.
 * The whole raise happens in Init, after mirror is set, because RaiseMorale reads it to pick the
 * general; ApplyRow therefore has nothing to do. Tick then steps the pieces against startTick, and
 * DrawRow paints them with the last row.
 */
#include "effects/shower/prayer_shower_effect.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "campaign/world/world.h"
#include "effects/pieces/strike.h"
#include "platform/system.h"

namespace effects::shower {

namespace {
constexpr int kPieces[3] = {32, 64, 128};  // by tier
}  // namespace

// Clamping keeps the table index in range and pieceCount within the 128 places: tier 0 counts as
// 1, tier 7 as 3.
PrayerShowerEffect::PrayerShowerEffect(int tier_)
    : pieceCount(kPieces[std::clamp(tier_, 1, 3) - 1]), tier(std::clamp(tier_, 1, 3)) {}

int PrayerShowerEffect::Init(battle::BattleScene* battle_) {
  if (!battle_) return 0;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  startTick = platform::Ticks();
  art.Load("21b");  // without it the sparkles run unseen
  RaiseMorale();
  sound15.Open("15");
  sound15.Play(true);
  return 1;
}

void PrayerShowerEffect::RaiseMorale() {
  const int g = mirror ? battle->playerGeneral : battle->opponentGeneral;
  AffectedArmy army = AffectedArmyOf(*battle);
  campaign::BattleUnit* unit = nullptr;
  for (campaign::BattleUnit& u : army.units->units)
    if (u.general == g) {
      unit = &u;
      break;
    }
  campaign::World& world = battle->world();
  if (!unit || g < 0 || g >= campaign::kGeneralCount) return;
  campaign::General& general = world.GeneralTable[g];
  const int start = unit->startMorale;
  const int old = general.morale;
  // Morale already at its starting value or above is left alone, and the soldiers' with it.
  if (old >= start) return;
  // At tier 2 with a start of 80, a morale of 60 becomes 80, not 90; a penalty of 25 then shrinks
  // by the 20 gained to 5.
  const int raised = std::min(old + 15 * tier, start);
  general.morale = static_cast<int16_t>(raised);
  // The raise wins back morale that a curse took: what is still to be lost
  // at the battle's end shrinks by it, never turning into a gain.
  if (unit->moralePenalty > 0) unit->moralePenalty = std::max(0, unit->moralePenalty - (raised - old));
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    // Standing soldiers take the general's new value outright instead of adding the raise to their
    // own.
    for (battle::Soldier& s : army.rows[r])
      if (s.state == battle::kSoldierStanding) s.morale = raised;
  }
}

int PrayerShowerEffect::DrawRow(platform::Surface* surface, int row) {
  if (row != battle::kDepthRows - 1) return 0;
  for (int i = 0; i < pieceCount; ++i)
    if (pieces[i] && pieces[i]->GetState() && !pieces[i]->IsFinished()) pieces[i]->Draw(surface);
  return 1;
}

int PrayerShowerEffect::Tick() { return StepPieces(pieces, pieceCount, false, startTick, art.get(), battle); }

int PrayerShowerEffect::ApplyRow(int, battle::BattleScene*) { return 0; }

int PrayerShowerEffect::Release() {
  for (auto& p : pieces) p.reset();
  art.Reset();
  sound15.Close();
  return 1;
}

battle::SpecialMoveEffect* MakePrayerShowerEffect(const MoveBinding& binding) {
  return new PrayerShowerEffect(binding.tier);
}

}  // namespace effects::shower

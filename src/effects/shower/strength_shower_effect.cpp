/*
 * Shows sparkles and ground bursts and raises the attack of the affected army's standing soldiers.
 * Init comes first: it stores the battle, loads the pictures and applies the raise. Tick then
 * fills and steps the places, and DrawRow shows them. Release drops the visuals but leaves the
 * raised attack as it is.
 */
#include "effects/shower/strength_shower_effect.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/pieces/strike.h"
#include "platform/system.h"

namespace effects::shower {

// Clamping keeps both counts within the arrays. The tier reads burstCount, so it must stay
// declared after it.
StrengthShowerEffect::StrengthShowerEffect(int pieces_, int bursts_)
    : pieceCount(std::clamp(pieces_, 0, 128)), burstCount(std::clamp(bursts_, 0, 12)), tier(burstCount / 4) {}

int StrengthShowerEffect::Init(battle::BattleScene* battle_) {
  if (!battle_) return 0;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  startTick = platform::Ticks();
  pieceArt.Load("21b");
  burstArt.Load("09b");
  Raise();
  sound07.Open("07");
  sound07.Play(false);
  return 1;
}

void StrengthShowerEffect::Raise() {
  AffectedArmy army = AffectedArmyOf(*battle);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r])
      if (s.state == battle::kSoldierStanding) s.attack += 3 * tier;
  }
  applied = 1;
}

int StrengthShowerEffect::DrawRow(platform::Surface* surface, int row) {
  for (int i = 0; i < burstCount; ++i)
    if (bursts[i] && bursts[i]->row == row) bursts[i]->Draw(surface);
  // Sparkles belong to no depth row, so they are drawn once, together with the last row.
  if (row != battle::kDepthRows - 1) return 0;
  for (int i = 0; i < pieceCount; ++i)
    if (pieces[i] && pieces[i]->GetState() && !pieces[i]->IsFinished()) pieces[i]->Draw(surface);
  return 1;
}

int StrengthShowerEffect::Tick() {
  int result = StepPieces(pieces, pieceCount, false, startTick, pieceArt.get(), battle);
  result |= StepBursts(bursts, burstCount, startTick, burstArt.get(), battle);
  return result;
}

int StrengthShowerEffect::ApplyRow(int, battle::BattleScene*) {
  // Init has already set applied, so calls for further rows do not add the gain again.
  if (applied == 1) return 0;
  Raise();
  return 1;
}

int StrengthShowerEffect::Release() {
  for (auto& p : pieces) p.reset();
  for (auto& b : bursts) b.reset();
  sound07.Close();
  pieceArt.Reset();
  burstArt.Reset();
  return 1;
}

battle::SpecialMoveEffect* MakeStrengthShowerEffect(const MoveBinding& binding) {
  return new StrengthShowerEffect(binding.arg, binding.arg2);
}

}  // namespace effects::shower

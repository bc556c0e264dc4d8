/*
 * Tints the affected army's sheets red and stuns its standing soldiers at random while sprites and
 * bursts run over the field. Init makes the tinted sheets and starts the clock; ApplyRow rolls for
 * the stuns, while Tick steps the visuals and toggles the tint of stunned soldiers. The rolls use
 * startTick too, so the chance of a stun falls as the effect runs.
 */
#include "effects/shower/reaper_shower_effect.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/pieces/strike.h"
#include "effects/pieces/army_tint.h"
#include "engine/display/pixel_effects.h"
#include "engine/random.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects::shower {

namespace {
constexpr uint32_t kFlickerPeriod = 200;  // more than this between toggles
constexpr int kStunThreshold = 3;
}  // namespace

int ReaperShowerEffect::Init(battle::BattleScene* battle_) {
  if (!battle_) return 0;
  battle = battle_;
  mirror = IsMirrored(*battle) ? 1 : 0;
  startTick = lastFlicker = platform::Ticks();
  pieceArt.Load("21");
  burstArt.Load("09");
  TintArmy();
  sound10.Open("10");
  sound13.Open("13");
  sound16.Open("16");
  sound10.Play(true);
  sound13.Play(true);
  sound16.Play(true);
  return 1;
}

void ReaperShowerEffect::TintArmy() {
  const bool armyA = AffectedArmyOf(*battle).armyA;
  // Green and blue taken out: the army turns red.
  CopyTintedSheets(*battle, armyA, [](platform::Surface& sheet) { engine::FilterChannels(sheet, sheet.Bounds(), 6, 0); });
  battle->tintedInUse = 1;
  // Release frees the battle's tinted sheets only when this is set, then clears it so that a
  // second call does not free them again.
  tinted_ = true;
  MarkStanding(*battle, armyA, 0);
}

int ReaperShowerEffect::DrawRow(platform::Surface* surface, int row) {
  // Bursts are drawn with the row they belong to, pieces only with the last row.
  for (int i = 0; i < burstCount; ++i)
    if (bursts[i] && bursts[i]->row == row) bursts[i]->Draw(surface);
  if (row != battle::kDepthRows - 1) return 0;
  for (int i = 0; i < pieceCount; ++i)
    if (pieces[i] && pieces[i]->GetState() && !pieces[i]->IsFinished()) pieces[i]->Draw(surface);
  return 1;
}

void ReaperShowerEffect::Flicker() {
  AffectedArmy army = AffectedArmyOf(*battle);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r])
      if (s.state == battle::kSoldierStunned) s.tinted = s.tinted ? 0 : 1;
  }
}

int ReaperShowerEffect::Tick() {
  int result = StepPieces(pieces, pieceCount, true, startTick, pieceArt.get(), battle);
  // Both steps run on each Tick; the result is non-zero if either returns non-zero.
  result |= StepBursts(bursts, burstCount, startTick, burstArt.get(), battle);
  const uint32_t now = platform::Ticks();
  if (now - lastFlicker > kFlickerPeriod) {
    lastFlicker = now;
    Flicker();
  }
  return result;
}

int ReaperShowerEffect::ApplyRow(int row, battle::BattleScene*) {
  // One call in a pass over the rows rolls for the whole army; the others do nothing.
  if (row != battle::kDepthRows - 1) return 1;
  AffectedArmy army = AffectedArmyOf(*battle);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r]) {
      if (s.state != battle::kSoldierStanding) continue;
      // The bound grows by 1 every 10 ms: with morale 60, guard 10 and 500 ms gone it is 3 + 10 +
      // 50 = 63, a chance of 3 in 63. A bound of 3 or less always stuns.
      const int bound = s.morale / 20 + s.guard + static_cast<int>((platform::Ticks() - startTick) / 10);
      if (engine::Random(std::max(1, bound)) >= kStunThreshold) continue;
      battle->SetSoldierState(&s, battle::kSoldierStunned);
      s.tinted = 1;
    }
  }
  return 1;
}

int ReaperShowerEffect::Release() {
  for (auto& p : pieces) p.reset();
  for (auto& b : bursts) b.reset();
  pieceArt.Reset();
  burstArt.Reset();
  if (tinted_) battle->FreeTintedSheets();
  tinted_ = false;
  sound10.Close();
  sound13.Close();
  sound16.Close();
  return 1;
}

battle::SpecialMoveEffect* MakeReaperShowerEffect(const MoveBinding&) { return new ReaperShowerEffect(); }

}  // namespace effects::shower

/*
 * Runs a flipping portrait, a jumping staircase of lightning, a red flash of the field and a stun
 * roll on the affected army. Init copies the battle's picture; the first tick puts the copy into
 * the battle and keeps the original aside, and Release or the destructor swaps them back. Tick
 * replaces the base version, so here state 2 means flashing and the hold time plays no part. It
 * also raises strikeBase, which ApplyRow reads as the bound of its roll.
 */
#include "effects/portrait/portrait_strike_effect.h"

#include <algorithm>

#include "battle/field/battle_scene.h"
#include "effects/pieces/projection.h"
#include "effects/pieces/strike.h"
#include "effects/portrait/army_tint.h"
#include "engine/display/pixel_effects.h"
#include "engine/random.h"
#include "platform/surface.h"
#include "platform/system.h"

namespace effects {

namespace {
constexpr int kStreakCellWidth = 80;
constexpr int kStreakCells = 3;
constexpr int kStreakOverlap = 16;  // each cell of the staircase steps this far back
constexpr uint32_t kStreakPeriod = 40, kFlipPeriod = 30, kTintPeriod = 30, kFlashPeriod = 25;
constexpr int kFlashSteps = 16, kFlashCycles = 8;
constexpr int kStartBase = 15, kBaseStep = 4, kStunBelow = 5;
constexpr unsigned kTintKeepRed = 6;  // green and blue taken out
}  // namespace

// Covers an effect deleted without Release, so the battle must still exist then. After Release
// nothing is held and this does nothing.
PortraitStrikeEffect::~PortraitStrikeEffect() { RestoreBattlefield(); }

void PortraitStrikeEffect::PlaceStreak() {
  const int w = battle->clipRect.Width();
  streakX = battle->clipRect.left + (w > 0 ? engine::Random(w) : 0);
  streakRow = 6 + engine::Random(22);
}

int PortraitStrikeEffect::Init(battle::BattleScene* battle_) {
  if (!PortraitEffect::Init(battle_)) return 0;
  if (!streakArt.Load("19c", mirror == 1, kStreakCellWidth)) return 0;
  streakFrame = 0;
  PlaceStreak();
  streakWidth = streakArt.Width();
  streakCellHeight = streakArt.Height() / kStreakCells;
  // Kept as a plain pointer: it is the pixel source of each flash step and later tells whether the
  // battle still shows the same picture.
  savedBattlefield = battle->battlefield.get();
  if (!savedBattlefield) return 0;
  ownBattlefield =
      platform::Surface::Create(savedBattlefield->Width(), savedBattlefield->Height(), savedBattlefield->Format());
  if (!ownBattlefield) return 0;
  // The whole picture once: the flash reddens only the view, and a view that
  // moves meanwhile must still show the field.
  platform::Blit(*ownBattlefield, 0, 0, *savedBattlefield, savedBattlefield->Bounds());
  copy_ = ownBattlefield.get();
  // mirror is 1 when the affected side is the player's, which is the army that armyA selects.
  TintArmy(*battle, mirror == 1, kTintKeepRed);
  strikeBase = kStartBase;
  sound20.Open("20");
  sound09.Open("09");
  sound20.Play(true);
  sound09.Play(true);
  state = 1;
  lastFlash = lastStreak = lastTint = 0;
  flashCycles = flashStep = 0;
  return 1;
}

void PortraitStrikeEffect::RedFlashStep() {
  if (!copy_ || !savedBattlefield) return;
  const platform::Rect r = battle->GetViewRect();
  // The factor falls from 256 at step 0 through 128 at step 8 to 0 at step 16. Each step reads the
  // untouched original, so the changes do not pile up in the copy.
  engine::AdjustChannels(*copy_, *savedBattlefield, r, r, (kFlashSteps - flashStep) * 16, 4);
}

int PortraitStrikeEffect::Tick() {
  const uint32_t now = platform::Ticks();
  // Zoom comes first in the test and takes one growth step per tick; flips begin once it returns
  // false.
  if (!Zoom() && now - lastFlipStep > kFlipPeriod) {
    lastFlipStep = now;
    Flip();
  }
  if (now - lastStreak > kStreakPeriod) {
    lastStreak = now;
    if (++streakFrame > kStreakCells - 1) {
      streakFrame = 0;
      PlaceStreak();
    }
  }
  if (now - lastTint > kTintPeriod) {
    lastTint = now;
    // Switches the whole battle between tinted and plain sheets, which makes the soldiers marked
    // by ApplyRow blink.
    battle->tintedInUse = battle->tintedInUse ? 0 : 1;
  }
  if (state == 1) {
    flashCycles = flashStep = 0;
    RedFlashStep();
    if (ownBattlefield && battle->battlefield.get() == savedBattlefield) {
      // The original must be moved out before the copy goes in, or the assignment would free it
      // while savedBattlefield still points to it.
      heldBattlefield_ = std::move(battle->battlefield);
      battle->battlefield = std::move(ownBattlefield);
    }
    lastFlash = now;
    flashStep = 1;
    state = 2;
  } else if (state == 2 && now - lastFlash > kFlashPeriod) {
    RedFlashStep();
    lastFlash = now;
    // A cycle draws steps 0 to 16, which is 17 steps; step 0 of the first cycle was drawn in the
    // state 1 branch.
    if (++flashStep > kFlashSteps) {
      flashStep = 0;
      ++flashCycles;
    }
    if (flashCycles >= kFlashCycles) {
      state = 3;
      return 0;
    }
    strikeBase += kBaseStep;
  }
  return flashCycles <= kFlashCycles - 1 && state <= 2 ? 1 : 0;
}

void PortraitStrikeEffect::DrawStreak(platform::Surface* surface) {
  if (!streakArt || streakWidth <= 0) return;
  const platform::Rect view = ViewRect(*battle);
  const int ch = streakCellHeight;
  // Art under three pixels high has empty cells; the staircase still climbs.
  const int climb = std::max(1, ch);
  // The clamp keeps the index inside rowY.
  int bottom = battle->rowY[std::clamp(streakRow, 0, battle::kDepthRows - 1)] + 256;
  int x = streakX;
  while (battle->clipRect.top < bottom) {
    const int left = mirror ? x - streakWidth : x;
    const platform::Rect cell{left, bottom - ch, left + streakWidth, bottom};
    const platform::Rect shown = platform::Intersect(cell, view);
    if (!shown.Empty())
      platform::Blit(*surface, shown.left, shown.top, *streakArt.get(),
                     shown.Offset(-cell.left, streakFrame * ch - cell.top), platform::kBlitColorKey);
    bottom -= climb;
    // For a right-going staircase x is the cell's left edge, otherwise its right edge. With cells
    // 80 wide and x = 100, the plain one spans 100 to 180 and the next starts at 164; the mirrored
    // one spans 20 to 100 and the next ends at 36.
    x = mirror ? cell.left + kStreakOverlap : cell.right - kStreakOverlap;
  }
}

int PortraitStrikeEffect::DrawRow(platform::Surface* surface, int row) {
  if (row != kFrontRow) return 0;
  if (!surface || !battle) return 1;
  // Lightning on rows below 20 is drawn before the portrait and so lies behind it; from row 20 on
  // it lies in front.
  if (streakRow < 20) DrawStreak(surface);
  DrawPicture(surface);
  if (streakRow >= 20) DrawStreak(surface);
  return 1;
}

int PortraitStrikeEffect::ApplyRow(int row, battle::BattleScene*) {
  // The front row's call rolls for the entire army, so the other rows must do nothing or each
  // soldier would be rolled once per row.
  if (row != kFrontRow || !battle) return 1;
  AffectedArmy army = AffectedArmyOf(*battle);
  for (int r = 0; r < battle::kDepthRows; ++r) {
    if (army.rowCount[r] <= 0) continue;
    for (battle::Soldier& s : army.rows[r]) {
      if (s.state != battle::kSoldierStanding || strikeBase <= 0) continue;
      const int f = s.morale / 20 + s.guard;
      // With morale 100 and guard 2, f is 7: at base 15 the roll is below 5 out of 22, and ten
      // flash steps later, at base 55, out of 62.
      if (engine::Random(std::max(1, f + strikeBase)) < kStunBelow) {
        battle->SetSoldierState(&s, battle::kSoldierStunned);
        s.tinted = 1;
      }
    }
  }
  return 1;
}

void PortraitStrikeEffect::RestoreBattlefield() {
  if (!heldBattlefield_ || !battle) return;
  ownBattlefield = std::move(battle->battlefield);
  battle->battlefield = std::move(heldBattlefield_);
}

int PortraitStrikeEffect::Release() {
  // Has to come before the reset: while the battle shows the copy, ownBattlefield is empty and
  // would free nothing.
  RestoreBattlefield();
  ownBattlefield.reset();
  copy_ = nullptr;
  streakArt.Reset();
  PortraitEffect::Release();
  if (battle) ClearTints(*battle);
  sound20.Close();
  sound09.Close();
  return 1;
}

battle::SpecialMoveEffect* MakePortraitStrikeEffect(const MoveBinding&) { return new PortraitStrikeEffect(); }

}  // namespace effects

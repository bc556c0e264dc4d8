#pragma once

// The portrait over a battlefield that flashes red eight times, a staircase
// of lightning that jumps about the field, and the whole affected army
// stunned at a chance that falls with every flash step; the struck soldiers
// blink in red.

#include <cstdint>

#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"
#include "effects/portrait/portrait_effect.h"

namespace effects {

class PortraitStrikeEffect : public PortraitEffect {
 public:
  PortraitStrikeEffect() : PortraitEffect(4, 3) {}
  ~PortraitStrikeEffect() override;

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  engine::SurfacePtr ownBattlefield;             // the red copy, while the battle does not show it
  platform::Surface* savedBattlefield = nullptr;  // the battle's picture when the effect started
  EffectArt streakArt;
  int streakFrame = 0;
  int streakX = 0;
  int streakRow = 0;
  int streakWidth = 0;
  int streakCellHeight = 0;
  uint32_t lastFlash = 0, lastStreak = 0, lastFlipStep = 0, lastTint = 0;
  int flashCycles = 0;
  int flashStep = 0;
  int strikeBase = 0;
  EffectSound sound20, sound09;

 private:
  void PlaceStreak();
  void RedFlashStep();
  void DrawStreak(platform::Surface* surface);
  // The battle's own picture back in place, the copy freed after it.
  void RestoreBattlefield();

  engine::SurfacePtr heldBattlefield_;  // the battle's picture while the copy is shown
  platform::Surface* copy_ = nullptr;   // the red copy, wherever it is held
};

battle::SpecialMoveEffect* MakePortraitStrikeEffect(const MoveBinding& binding);

}  // namespace effects

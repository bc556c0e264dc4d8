#pragma once

// One, three or five lines of flame rolling along fixed depth rows: the lead
// line first, the others once it has run far enough.

#include <span>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"

namespace effects {

struct BurstLine;

class BurstEffect : public battle::SpecialMoveEffect {
 public:
  static constexpr int kPlaces = 5;

  // A line's row, and the lead line's count it must pass before it starts
  // (-1 for the lead line itself, which starts at once).
  struct LinePlan {
    int row;
    int after;
  };

  ~BurstEffect() override;

  int Init(battle::BattleScene* battle) override;
  // Each running line after its draw row.
  int DrawRow(platform::Surface* surface, int row) override;
  // 1 while a line is still to start or was ticked, 0 once all are done.
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  std::span<const LinePlan> Plan() const { return plan_; }

  EffectArt art;  // strip of 8 cells
  BurstLine* lines[kPlaces] = {};
  battle::BattleScene* battle = nullptr;
  int mirror = 0;

 protected:
  explicit BurstEffect(std::span<const LinePlan> plan) : plan_(plan) {}
  // Starts the lines that are due and ticks the running ones; returns what
  // Tick answers, and in last what the lead line's Start or Tick gave.
  int TickLines(int* last);

 private:
  void DeleteLines();

  std::span<const LinePlan> plan_;
};

class BurstEffect1 : public BurstEffect {
 public:
  BurstEffect1();
  // The line's own answer; drawn after its own row.
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
};

class BurstEffect2 : public BurstEffect {
 public:
  BurstEffect2();
};

class BurstEffect3 : public BurstEffect {
 public:
  BurstEffect3();
};

battle::SpecialMoveEffect* MakeBurstEffect(const MoveBinding& binding);

}  // namespace effects

#pragma once

// One, three or six pillar bolts along fixed depth rows through the
// affected army, all launched on the first frame.

#include <span>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"

namespace effects {

struct PillarBolt;

class PillarEffect : public battle::SpecialMoveEffect {
 public:
  static constexpr int kPlaces = 6;

  ~PillarEffect() override;

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  // 1 while a bolt was started or ticked, 0 once all are done.
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  // The tier's rows, one bolt each.
  std::span<const int> Rows() const { return rows_; }

  EffectArt headArt;   // strip of 4 cells
  EffectArt bodyArt;   // strip of 16 cells
  EffectArt blastArt;  // sheet of 8 x 2 cells
  PillarBolt* bolts[kPlaces] = {};
  battle::BattleScene* battle = nullptr;
  int mirror = 0;

 protected:
  explicit PillarEffect(std::span<const int> rows) : rows_(rows) {}
  // Starts empty places and ticks running bolts; with one bolt, what its
  // Start or Tick returned, else 1 when any was started or ticked.
  int TickBolts(bool single);

 private:
  // The place whose bolt runs along row, or -1.
  int PlaceOf(int row) const;
  void DeleteBolts();

  std::span<const int> rows_;
};

class PillarEffect1 : public PillarEffect {
 public:
  PillarEffect1();
  // The bolt's own answer: the effect ends on its bolt's last tick.
  int Tick() override;
};

class PillarEffect2 : public PillarEffect {
 public:
  PillarEffect2();
};

class PillarEffect3 : public PillarEffect {
 public:
  PillarEffect3();
};

battle::SpecialMoveEffect* MakePillarEffect(const MoveBinding& binding);

}  // namespace effects

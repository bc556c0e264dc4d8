#pragma once

// Chains of explosions along one, two or three depth rows, one BlastChain a
// row, all set off together. The move also restricts the affected army's
// commander for some rounds.

#include <array>
#include <memory>

#include "battle/move_effect.h"
#include "effects/blast_chain/blast_chain.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"

namespace effects {

// A tier's rows and the move whose parameter row gives its restricted
// rounds (the same for every move of the tier).
struct BlastChainTier {
  int rows[3];
  int rowCount;
  int roundsMove;
};

class BlastChainEffect : public battle::SpecialMoveEffect {
 public:
  explicit BlastChainEffect(const BlastChainTier& tier) : tier_(tier) {}

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  static constexpr int kPlaces = 3;
  static constexpr int kStartX = 50, kMirroredStartX = -100;
  static constexpr int kBurstCell = 64;

  EffectArt columnArt;       // 12b: a strip of 4 cells
  EffectArt flashArt;        // 14: one picture
  EffectArt burstArt;        // 03: 8 x 2 cells
  EffectArt mirroredBurstArt;
  std::array<std::unique_ptr<BlastChain>, kPlaces> chains;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;

  const BlastChainTier& tier() const { return tier_; }

 private:
  // The place of a row of the tier, -1 when the tier has none there.
  int PlaceOf(int row) const;
  static bool Running(const std::unique_ptr<BlastChain>& c) { return c && c->state == 1; }

  BlastChainTier tier_;
  bool started_ = false;
};

class BlastChainEffect1 : public BlastChainEffect {
 public:
  BlastChainEffect1();
};
class BlastChainEffect2 : public BlastChainEffect {
 public:
  BlastChainEffect2();
};
class BlastChainEffect3 : public BlastChainEffect {
 public:
  BlastChainEffect3();
};

battle::SpecialMoveEffect* MakeBlastChainEffect(const MoveBinding& binding);

}  // namespace effects

#pragma once

// The burst stream's darker twin: a dark head that rolls and jumps, leaving
// blasts; the soldiers it flings are drawn from darkened sheets until the
// effect is released.

#include "effects/stream/burst_stream_effect.h"

namespace effects {

class RollingBlastEffect : public BurstStreamEffect {
 public:
  explicit RollingBlastEffect(const BurstStreamTier& tier) : BurstStreamEffect(tier, "07", kRollingBlastLook) {}

  int Init(battle::BattleScene* battle) override;
  int Release() override;

 private:
  bool tinted_ = false;
};

class RollingBlastEffect1 : public RollingBlastEffect {
 public:
  RollingBlastEffect1();
};
class RollingBlastEffect2 : public RollingBlastEffect {
 public:
  RollingBlastEffect2();
};
class RollingBlastEffect3 : public RollingBlastEffect {
 public:
  RollingBlastEffect3();
};

battle::SpecialMoveEffect* MakeRollingBlastEffect(const MoveBinding& binding);

}  // namespace effects

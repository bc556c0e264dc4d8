#pragma once

// Lightning: bolts that flicker down among the affected army, each followed
// by a burst that flings the soldiers around it.

#include <cstdint>
#include <memory>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"

namespace effects::particle {

// A bolt for more than 100 ms, then 16 burst cells of at least 50 ms.
struct LightningParticle {
  int Start(int x, int row, platform::Surface* burstArt, platform::Surface* boltArt, battle::BattleScene* battle);
  int Step();
  int Draw(platform::Surface* surface);
  void Strike();

  int x = 0;  // world x
  int row = 0;
  int state = 0;  // 0 new, 1 striking, 2 bursting, 3 done
  int frame = 0;
  int burstCellWidth = 0, burstCellHeight = 0;
  int boltCellWidth = 0, boltHeight = 0;
  uint32_t lastTick = 0;
  platform::Surface* burstArt = nullptr;
  platform::Surface* boltArt = nullptr;
  battle::BattleScene* battle = nullptr;
  EffectSound sound07, sound08;  // a third of the bolts sound
};

class LightningParticleEffect : public battle::SpecialMoveEffect {
 public:
  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface*, int) override { return 1; }
  int Tick() override { return 1; }
  int ApplyRow(int, battle::BattleScene*) override { return 1; }
  int Release() override;

  EffectArt burstArt, boltArt;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
};

// The tiers: 5, 7 or 9 bolts.
class LightningParticleEffectTier : public LightningParticleEffect {
 public:
  explicit LightningParticleEffectTier(int tier);

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  std::unique_ptr<LightningParticle> particles[9];
  int count;
  uint32_t lastSpawn = 0;
};

battle::SpecialMoveEffect* MakeLightningParticleEffect(const MoveBinding& binding);

}  // namespace effects::particle

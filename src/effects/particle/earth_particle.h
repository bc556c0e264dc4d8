#pragma once

// Earth: columns of rock that rise out of the ground among the affected
// army, one more every 200 ms, and fling the soldiers around them.

#include <cstdint>
#include <memory>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"

namespace effects::particle {

// A column of cells 32 px apart that grows by one for riseSteps steps, then
// loops its 8 cells three times (a step every more than 38 ms).
struct EffectParticle {
  int Start(int x, int row, int riseSteps, platform::Surface* art, battle::BattleScene* battle);
  int Step();
  int Draw(platform::Surface* surface);
  void Strike();

  int x = 0;  // world x
  int row = 0;
  int riseSteps = 8;
  int risen = 0;
  int frame = 0;  // 0..7
  int loops = 0;
  int state = 0;  // 0 new, 1 running, 2 finished
  uint32_t lastTick = 0;
  platform::Surface* art = nullptr;
  int cellWidth = 0, cellHeight = 0;
  battle::BattleScene* battle = nullptr;
};

class EarthParticleEffect : public battle::SpecialMoveEffect {
 public:
  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface*, int) override { return 1; }
  int Tick() override { return 1; }
  int ApplyRow(int, battle::BattleScene*) override { return 1; }
  int Release() override;

  EffectArt art;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;

 protected:
  bool tinted_ = false;  // the battle's tinted sheets are ours to free
};

// The tiers: 2, 4 or 8 columns; the third rumbles with "02" instead of "01".
class EarthParticleEffectTier : public EarthParticleEffect {
 public:
  explicit EarthParticleEffectTier(int tier);

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  std::unique_ptr<EffectParticle> particles[8];
  int count;
  uint32_t lastSpawn = 0;
  EffectSound soundA, sound09;

 private:
  int tier_;
};

battle::SpecialMoveEffect* MakeEarthParticleEffect(const MoveBinding& binding);

}  // namespace effects::particle

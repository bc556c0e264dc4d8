#pragma once

// Ice, and the insect and beast swarms drawn the same way: strikes that
// burst from the ground among the affected army, with a splash to both
// sides, flinging the soldiers around them.

#include <cstdint>
#include <memory>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"

namespace effects::particle {

enum ParticleKind : int { kIce = 0, kInsect = 1, kBeast = 2 };

// 16 steps of more than 65 ms.
struct IceParticle {
  int Start(int x, int row, int kind, platform::Surface* mainArt, platform::Surface* groundArt,
            platform::Surface* splashArt, platform::Surface* splashMirrored, int mirror, battle::BattleScene* battle);
  int Step();
  int Draw(platform::Surface* surface);
  void Strike();

  int x = 0;  // world x
  int row = 0;
  int frame = 0;  // 0..15
  int state = 0;  // 0 new, 1 running, 2 done
  uint32_t lastTick = 0;
  int kind = kIce;
  platform::Surface* mainArt = nullptr;
  platform::Surface* groundArt = nullptr;
  platform::Surface* splashArt = nullptr;
  platform::Surface* splashMirrored = nullptr;
  int mainCellWidth = 0, mainHeight = 0;
  int groundWidth = 0, groundHeight = 0;
  int splashCellWidth = 0, splashCellHeight = 0;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
};

class IceParticleEffect : public battle::SpecialMoveEffect {
 public:
  explicit IceParticleEffect(int kind) : kind(kind) {}

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface*, int) override { return 1; }
  int Tick() override { return 1; }
  int ApplyRow(int, battle::BattleScene*) override { return 1; }
  int Release() override;

  EffectArt mainArt, groundArt, splashArt, splashMirrored;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  int kind;
};

// The tiers: 2, 4 or 8 places of 8; ice sounds "06" and falls silent when it
// ends, the insects "11" and "08", the beasts "11".
class IceParticleEffectTier : public IceParticleEffect {
 public:
  IceParticleEffectTier(int kind, int tier);

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  std::unique_ptr<IceParticle> particles[8];
  int count;
  uint32_t lastSpawn = 0;
  EffectSound sound, sound08;  // sound: "06" for ice, else "11"
};

battle::SpecialMoveEffect* MakeIceParticleEffect(const MoveBinding& binding);
battle::SpecialMoveEffect* MakeInsectParticleEffect(const MoveBinding& binding);
battle::SpecialMoveEffect* MakeBeastParticleEffect(const MoveBinding& binding);

}  // namespace effects::particle

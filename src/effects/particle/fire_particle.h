#pragma once

// Fire: fireballs thrown from the caster's side that fall among the affected
// army, burn where they land and fling and scorch the soldiers around them.

#include <cstdint>
#include <memory>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"

namespace effects::particle {

// Flies one step a frame on a parabola to its ground line, then burns for
// 15 steps of more than 60 ms.
struct FireParticle {
  int Start(int x, int row, int speedX, int speedY, platform::Surface* art, battle::BattleScene* battle);
  int Step();
  int Draw(platform::Surface* surface);
  void Strike();

  int ground = 0;  // screen y
  int row = 0;
  int x = 0;  // world x
  int y = 0;  // screen y of the bottom
  int speedX = 0, speedY = 0;
  int gravity = 4;
  int state = 0;  // 0 new, 1 flying, 2 burning, 3 done
  int frame = 0;
  int cellWidth = 0, cellHeight = 0;
  uint32_t lastTick = 0;
  platform::Surface* art = nullptr;
  battle::BattleScene* battle = nullptr;
  EffectSound sound14, sound02;  // a third of the fireballs sound
  int latePlayed = 1;            // 0 while the second whoosh is still due
};

class FireParticleEffect : public battle::SpecialMoveEffect {
 public:
  // 4, 16 or 32 fireballs for the tiers 1..3.
  explicit FireParticleEffect(int tier);

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  EffectArt art;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  std::unique_ptr<FireParticle> particles[32];
  int count;

 private:
  bool tinted_ = false;  // the battle's tinted sheets are ours to free
};

battle::SpecialMoveEffect* MakeFireParticleEffect(const MoveBinding& binding);

}  // namespace effects::particle

#pragma once

// Wind: whirlwinds standing among the affected army for six seconds while
// its soldiers, brightened, are blown up anywhere in it at random.

#include <cstdint>
#include <memory>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"

namespace effects::particle {

inline constexpr int kWindPictures = 9;

// A tower of nine pictures, 21 px apart, each a column of 4 cells turning
// every more than 30 ms; ends at least 6001 ms after its start.
struct WindParticle {
  int Start(uint32_t startTick, int x, int row, platform::Surface* const* frames, battle::BattleScene* battle);
  int Step();
  int Draw(platform::Surface* surface);

  int x = 0;  // world x
  int row = 0;
  int state = 0;  // 0 new, 1 running, 2 done
  int frame = 0;  // 0..3
  int widths[kWindPictures] = {};
  int heights[kWindPictures] = {};  // picture height / 4
  uint32_t lastTick = 0;
  uint32_t startTick = 0;
  platform::Surface* frames[kWindPictures] = {};
  battle::BattleScene* battle = nullptr;
};

class WindParticleEffect : public battle::SpecialMoveEffect {
 public:
  // count: 2, 4 or 6 whirlwinds.
  explicit WindParticleEffect(int count);

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;
  // The nine pictures "23a".."23i".
  virtual int LoadFrames();

  EffectArt frames[kWindPictures];
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  std::unique_ptr<WindParticle> particles[6];
  int count;
  uint32_t lastStrike = 0;
  EffectSound sound04;

 protected:
  // Loads "23" + letter + suffix for the letters a..i.
  int LoadFramesNamed(const char* suffix);

 private:
  void BrightenArmy();
  void ClearTint();
  bool brightened_ = false;  // the battle's tinted sheets are ours to free
};

// The variant of the second and third tiers with the pictures "23aa".."23ia".
class WindParticleEffectA : public WindParticleEffect {
 public:
  using WindParticleEffect::WindParticleEffect;
  int LoadFrames() override;
};

battle::SpecialMoveEffect* MakeWindParticleEffect(const MoveBinding& binding);

}  // namespace effects::particle

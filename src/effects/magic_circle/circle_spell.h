#pragma once

// What the magic-circle and revive spells share: rings raised one by one
// over the affected army, its soldiers blinking between their own and the
// tinted sheets, the ring sound stopped once every ring has turned.

#include <array>
#include <cstdint>
#include <memory>

#include "battle/move_effect.h"
#include "effects/magic_circle/magic_circle.h"
#include "effects/pieces/effect_art.h"

namespace effects {

class CircleSpellEffect : public battle::SpecialMoveEffect {
 public:
  static constexpr int kMostCircles = 8;
  static constexpr int kMostSounds = 3;

  // level: the number of circles (3, 5 or 8).
  explicit CircleSpellEffect(int level);

  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  int level() const { return level_; }
  const MagicCircle* circle(int i) const { return circles_[i].get(); }
  const EffectSound& sound(int i) const { return sounds_[i]; }
  bool ringSoundOn() const { return ringSoundOn_ != 0; }

 protected:
  // Keeps the battle, works out the mirroring, starts the blink clock and
  // loads the sparkle and ring strips; false when one is missing.
  bool Begin(battle::BattleScene* battle, const char* sparkle, const char* ring);
  // Opens the sounds in order and plays them all looping.
  void OpenSounds(const char* const* names, int count);
  // The most sparkles a new circle may have.
  virtual int MostSparkles() const = 0;

  battle::BattleScene* battle_ = nullptr;
  int mirror_ = 0;
  int level_;
  int applied_ = 0;
  uint32_t blinkTick_ = 0;

 private:
  void NewCircle(int i);

  EffectArt sparkleArt_, ringArt_;
  std::array<std::unique_ptr<MagicCircle>, kMostCircles> circles_;
  std::array<EffectSound, kMostSounds> sounds_;
  int ringSoundOn_ = 0;
};

}  // namespace effects

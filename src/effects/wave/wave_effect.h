#pragma once

// The base of the wave families: up to six lines of fire or water along
// fixed depth rows. A plan says on which rows the lines run, when each later
// line starts after the leading one, and from where.

#include "battle/move_effect.h"
#include "effects/pieces/effect_art.h"
#include "effects/wave/effect_wave.h"

namespace effects {

struct WaveLine {
  int row;
  int after;  // steps the leading line has taken before this one starts
};

struct WavePlan {
  static constexpr int kMaxLines = 6;
  WaveLine lines[kMaxLines];
  int count;
  int startXMirrored, startX;  // world x of every line's position 0
  bool levelWithLeader;        // a later line starts from the leading line's step, else from 0
};

// The plans of the tiers: one line on row 16; three lines in a wedge led by
// row 9 (fire) or row 8 (water); six lines in an arrow led by row 14, each
// later line level with the leader's front, or every line from the start
// (the long arrow); the dragon's arrow from its own start.
extern const WavePlan kOneLinePlan;
extern const WavePlan kFlameWedgePlan;
extern const WavePlan kWaterWedgePlan;
extern const WavePlan kArrowPlan;
extern const WavePlan kLongArrowPlan;
extern const WavePlan kDragonArrowPlan;

class WaveEffect : public battle::SpecialMoveEffect {
 public:
  // variant 0 the fire picture, 1 the water picture.
  WaveEffect(int variant, const WavePlan& plan);
  ~WaveEffect() override;

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  EffectArt art;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  EffectWave* waves[WavePlan::kMaxLines] = {};
  int variant = 0;

 protected:
  // Steps the lines and starts those whose time has come: 1 while any line
  // advances, drains or still waits to start.
  int RunLines();
  static bool Shown(const EffectWave* w) { return w && w->state != 0 && w->state != 3; }

  WavePlan plan_;

 private:
  void DeleteLines();
};

}  // namespace effects

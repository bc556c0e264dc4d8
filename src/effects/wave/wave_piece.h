#pragma once

// One place of a wave's line: a strip of 8 cells of which 3..6 loop eight
// times and 7 closes, one step every more than 30 ms, mixed onto the field.

#include "effects/pieces/effect_piece.h"

namespace effects {

class WavePiece : public EffectPiece {
 public:
  static constexpr int kLoops = 8;

  WavePiece() : EffectPiece(0) {}
  int Start(int x, int row, int side, platform::Surface* art, battle::BattleScene* battle) override;
  int Draw(platform::Surface* surface) override;
  int Step() override;
};

}  // namespace effects

#pragma once

// One line of a wave: a new piece 48 world units further every more than
// 30 ms for 33 steps, then waiting for its pieces to end. While it advances
// it flings the soldiers of its row and the five behind it at each place it
// has laid, the older places more surely.

#include <cstdint>

#include "effects/wave/wave_piece.h"

namespace effects {

class EffectWave {
 public:
  static constexpr int kSlots = 50;
  static constexpr int kSteps = 33;
  static constexpr int kPitch = 48;  // world units between pieces

  EffectWave() = default;
  EffectWave(const EffectWave&) = delete;
  EffectWave& operator=(const EffectWave&) = delete;
  ~EffectWave() { DeletePieces(); }

  // All zero, every slot free.
  void Reset();
  // 0 without art, and the line stays unstarted.
  int Start(int mirror, int firstStep, int startX, int row, platform::Surface* art, battle::BattleScene* battle);
  void Step();
  void Draw(platform::Surface* surface);
  void Strike();
  int Pieces() const;  // pieces held

  int step = 0;
  int firstStep = 0;
  int row = 0;
  int startX = 0;
  int drawRow = 0;
  int mirror = 0;
  uint32_t lastTick = 0;
  int state = 0;  // 0 not started, 1 advancing, 2 draining, 3 done
  platform::Surface* art = nullptr;
  battle::BattleScene* battle = nullptr;
  WavePiece* pieces[kSlots] = {};  // newest first, packed
  int pieceSlots = kSlots;

 private:
  void DeletePieces();
};

}  // namespace effects

#pragma once

// One line of explosions along a depth row: a piece every 40 ms, 64 px
// further each time, 29 in all; the newest piece flings back the soldiers
// it passes over in the five rows in front of it.

#include <cstdint>

#include "effects/pieces/effect_art.h"
#include "effects/stream/piece_list.h"

namespace effects {

class StreamEmitter {
 public:
  explicit StreamEmitter(int blend = 0) : blend(blend) {}

  int Start(int side, int firstCount, int startX, int row, platform::Surface* art, battle::BattleScene* battle);
  // 0 before Start and once done.
  int Tick();
  int Draw(platform::Surface* surface);
  int Strike();

  static constexpr int kPieceStep = 64;
  static constexpr int kLastCount = 28;  // past it the emitter stops laying

  int state = 0;  // 0 not started, 1 laying, 2 waiting for its last pieces, 3 done
  int count = 0;
  int row = 0;
  int drawRow = 0;  // row - 1: drawn and striking after that row
  int startX = 0;
  PieceList pieces;
  int side = 0;
  platform::Surface* art = nullptr;  // the effect's
  uint32_t lastTick = 0;
  battle::BattleScene* battle = nullptr;
  EffectSound sound;  // SE 18, played again at every other piece
  int blend = 0;
  PieceMaker makePiece = &NewEffectPiece;
};

}  // namespace effects

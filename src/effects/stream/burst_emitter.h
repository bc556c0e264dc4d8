#pragma once

// A glowing head pushed 192 px forward along a depth row, then jumping 64 px
// at a time and leaving an explosion at every other jump; while it jumps it
// flings back the soldiers under it, in its row and the five behind.

#include <cstdint>

#include "effects/pieces/effect_art.h"
#include "effects/stream/piece_list.h"

namespace effects {

// How a burst emitter's head looks and what its explosions sound like: the
// burst stream's bright head, or the rolling blast's dark one.
struct BurstLook {
  int headCells;        // cells in the head strip
  bool oddCells;        // shows cells 1, 3, 5, 7 (else cell frame)
  bool blendHead;       // mixed on at three quarters instead of a keyed copy
  int topQuarters;      // the head may rise this many quarters of its height above row 0's ground line
  const char* blastSound;
  int tint;             // tinted given to a struck soldier, -1 for none
};

inline constexpr BurstLook kBurstStreamLook = {8, true, false, 1, "18", -1};
inline constexpr BurstLook kRollingBlastLook = {4, false, true, 0, "05", 1};

class BurstEmitter {
 public:
  explicit BurstEmitter(const BurstLook& look = kBurstStreamLook) : look(look) {}

  // 0 when a picture or the battle is missing.
  int Start(int firstCount, int startX, int row, platform::Surface* headArt, platform::Surface* pieceArt,
            battle::BattleScene* battle);
  // 0 once done.
  int Tick();
  int Draw(platform::Surface* surface);
  int Strike();

  static constexpr int kBlock = 64;
  static constexpr int kGrowStep = 16;
  static constexpr int kPushBlocks = 2;   // past it the head stops pushing
  static constexpr int kLastJump = 27;    // past it the head stops jumping

  int state = 0;  // 0 not started, 1 pushing, 2 stopped, 3 jumping, 4 waiting for its pieces, 5 done
  int count = 0;
  int frame = 0;
  int grow = 0;
  int row = 0;
  int startX = 0;
  int mirror = 0;
  platform::Surface* headArt = nullptr;   // the effect's
  platform::Surface* pieceArt = nullptr;  // the effect's
  int cellWidth = 0;
  int headHeight = 0;
  uint32_t stepTick = 0;
  uint32_t frameTick = 0;
  battle::BattleScene* battle = nullptr;
  PieceList pieces;
  EffectSound humSound;    // SE 14, looping while the emitter lives
  EffectSound blastSound;  // once for each explosion
  BurstLook look;
  PieceMaker makePiece = &NewEffectPiece;
};

}  // namespace effects

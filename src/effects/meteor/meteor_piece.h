#pragma once

// One meteor: it falls in an arc onto a depth row's ground line, bounces with
// halving speed until it lies still, leaves a burst of pieces at each impact
// and flings the soldiers near it once per impact.

#include <cstdint>

#include "effects/pieces/effect_art.h"
#include "effects/pieces/effect_piece.h"

namespace battle {
class BattleScene;
}

namespace effects {

class MeteorPiece {
 public:
  static constexpr int kPieces = 20;

  explicit MeteorPiece(int variant) : variant(variant) {}
  MeteorPiece(const MeteorPiece&) = delete;
  MeteorPiece& operator=(const MeteorPiece&) = delete;
  // Deletes its burst pieces; its sounds close with it.
  virtual ~MeteorPiece();

  virtual int GetState() const { return state; }
  virtual int IsFinished() const;
  virtual int GetX() const { return x; }
  virtual int GetRow() const { return drawRow; }
  virtual int Start(int mirror, platform::Surface* meteorArt, platform::Surface* pieceArt, battle::BattleScene* battle);
  virtual int Draw(platform::Surface* surface);
  virtual int Step();
  // Flings the soldiers near the last impact, once; nothing without one.
  void Strike();

  int state = 0;  // 0 new, 1 falling, 2 bouncing, 3 at rest
  int variant = 0;
  int x = 0;  // world x of the picture's left edge
  int y = 0;  // screen y of the picture's bottom, minus 64
  int lane = 0;
  int ground = 0;
  int drawRow = 0;
  platform::Surface* meteorArt = nullptr;
  platform::Surface* pieceArt = nullptr;
  int width = 0, height = 0;
  int speedX = 0, speedY = 0;
  int gravity = 0;
  int impact = 0;
  uint32_t lastTick = 0;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  EffectPiece* pieces[kPieces] = {};
  EffectSound soundFall;
  EffectSound soundLand;

 private:
  void Burst();
};

}  // namespace effects

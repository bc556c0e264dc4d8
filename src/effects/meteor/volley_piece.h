#pragma once

// One figure of a volley: it dives from above the field 32 pixels sideways
// and 32 down a step, leaving a trail, then plays its landing where it meets
// its row's ground and flings the soldiers around it while it lands.

#include <cstdint>

#include "effects/pieces/effect_art.h"
#include "effects/pieces/effect_piece.h"

namespace battle {
class BattleScene;
}

namespace effects {

class VolleyPiece {
 public:
  static constexpr int kTrails = 20;
  static constexpr int kLandingFrames = 16;

  VolleyPiece() = default;
  VolleyPiece(const VolleyPiece&) = delete;
  VolleyPiece& operator=(const VolleyPiece&) = delete;
  // Deletes its trail; its sounds close with it.
  virtual ~VolleyPiece();

  virtual int GetState() const { return state; }
  virtual int IsFinished() const;
  virtual int GetX() const { return x; }
  virtual int GetRow() const { return row; }
  virtual int Start(int mirror, platform::Surface* trailArt, platform::Surface* figureArt, battle::BattleScene* battle);
  virtual int Draw(platform::Surface* surface);
  // 0 once the landing has played.
  virtual int Step();
  // While landing: a roll for each standing soldier around it.
  void Strike();

  int state = 0;  // 0 new, 1 diving, 2 landing, 3 done
  int x = 0, y = 0;  // screen position of the figure's top left
  int row = 0;
  int ground = 0;
  platform::Surface* trailArt = nullptr;
  platform::Surface* figureArt = nullptr;
  int cellWidth = 0, cellHeight = 0;
  int stepX = 0, stepY = 0;
  uint32_t lastTick = 0;
  int frame = 0;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  TrailPiece* trails[kTrails] = {};
  EffectSound sound18;
  EffectSound sound08;
};

}  // namespace effects

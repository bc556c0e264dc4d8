#pragma once

// Small animated sprites that several families spawn: a sheet of 8 x 2 cells
// of which cells 5..14 play once, one every more than 100 ms. EffectPiece
// stands on a depth row at a world x; TrailPiece sits at a screen position.
// The art is borrowed from the effect that spawned the piece.

#include <cstddef>
#include <cstdint>

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects {

class EffectPiece {
 public:
  explicit EffectPiece(int blend = 0) : blend(blend) {}
  virtual ~EffectPiece() = default;

  virtual int GetState() const { return state; }
  virtual int IsFinished() const { return state > 1 ? 1 : 0; }
  virtual int GetX() const { return x; }
  // Always 1. art may be null: the piece then runs its frames unseen.
  virtual int Start(int x, int row, int side, platform::Surface* art, battle::BattleScene* battle);
  // 0 once all frames are shown or the piece lies wholly outside the view.
  virtual int Draw(platform::Surface* surface);
  // 0 when not running or just finished.
  virtual int Step();

  int state = 0;  // 0 not started, 1 running, 2 finished
  int x = 0;
  int y = 0;
  int row = 0;
  int frame = 0;
  int loops = 0;
  platform::Surface* art = nullptr;
  int side = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  uint32_t lastTick = 0;
  battle::BattleScene* battle = nullptr;
  int blend = 0;  // 1: mixed at three quarters instead of a keyed copy

 protected:
  // Draws the current cell with its left top at screen (sx, sy).
  int DrawCellAt(platform::Surface* surface, int sx, int sy, bool blended);
};

class TrailPiece : public EffectPiece {
 public:
  TrailPiece() : EffectPiece(0) {}
  // x and y are screen positions.
  int Start(int x, int y, int side, platform::Surface* art, battle::BattleScene* battle) override;
  int Draw(platform::Surface* surface) override;
};

// The pieces' lifecycle in a family's places: a finished piece is deleted and
// its place emptied, the others step.
template <class Piece, std::size_t N>
void StepOrDeletePieces(Piece* (&places)[N]) {
  for (Piece*& p : places) {
    if (!p) continue;
    if (p->IsFinished()) {
      delete p;
      p = nullptr;
    } else {
      p->Step();
    }
  }
}

}  // namespace effects

#pragma once

// The contract between the field battle and the special moves' effects: the
// battle creates an effect for a stage, drives it a frame at a time and
// deletes it after Release. The program installs the factory; without one
// every stage runs without an effect.

namespace platform {
class Surface;
}

namespace battle {

class BattleScene;

class SpecialMoveEffect {
 public:
  virtual ~SpecialMoveEffect() = default;
  // 1 when ready, 0 when it cannot run (the factory then deletes it).
  virtual int Init(BattleScene* battle) = 0;
  // What belongs in front of depth row row.
  virtual int DrawRow(platform::Surface* surface, int row) = 0;
  // Nonzero while it runs.
  virtual int Tick() = 0;
  virtual int ApplyRow(int row, BattleScene* battle) = 0;
  // Closes its sounds, frees its pictures, undoes what it changed in the
  // battle's drawing.
  virtual int Release() = 0;
};

// A ready effect for the move, or null.
using SpecialMoveFactory = SpecialMoveEffect* (*)(int move, BattleScene* battle);

}  // namespace battle

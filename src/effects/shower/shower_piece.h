#pragma once

// The sparkles of the shower effects: a strip of 4 cells that grows and
// shrinks at random spots of the field (ShowerPiece) or rises from the lower
// field past its top (RisingShowerPiece), and the small bursts on the ground
// among the affected army (GroundBurst). No new appearance begins 4000 ms or
// more after the effect's start. The pictures are borrowed from the effect
// and may be missing: the pieces then run unseen.

#include <cstdint>

namespace platform {
class Surface;
}
namespace battle {
class BattleScene;
}

namespace effects::shower {

inline constexpr uint32_t kShowerLength = 4000;  // ms after the start: no new appearance

class ShowerPiece {
 public:
  virtual ~ShowerPiece() = default;

  virtual int Start(uint32_t startTick, platform::Surface* art, battle::BattleScene* battle);
  virtual int GetState() const { return state; }
  virtual int IsFinished() const { return state > 1 ? 1 : 0; }
  // 0 once the last appearance has ended.
  virtual int Step();
  virtual int Draw(platform::Surface* surface);

  int x = 0;      // screen x of the left edge
  int y = 0;      // screen y of the bottom edge
  int frame = 8;  // 0..7 shown; 8 before the first appearance
  uint32_t startTick = 0;
  uint32_t lastTick = 0;
  int state = 0;  // 0 new, 1 running, 2 finished
  int cellWidth = 0, cellHeight = 0;
  platform::Surface* art = nullptr;
  battle::BattleScene* battle = nullptr;

 protected:
  // A new random spot in the lower field, from the first cell; or the end
  // when the shower's time is up. Step's result.
  int Reappear(uint32_t now);
};

class RisingShowerPiece : public ShowerPiece {
 public:
  int Step() override;
};

struct GroundBurst {
  int Start(uint32_t startTick, platform::Surface* art, battle::BattleScene* battle);
  int Step();
  int Draw(platform::Surface* surface);

  int x = 0;  // world x
  int y = 0;  // screen y of the bottom
  int row = 0;
  int frame = 0;  // 0..3
  uint32_t startTick = 0;
  uint32_t lastTick = 0;
  int state = 0;  // 0 new, 1 running, 2 finished
  int cellWidth = 0, cellHeight = 0;
  int mirror = 0;
  platform::Surface* art = nullptr;
  battle::BattleScene* battle = nullptr;
};

}  // namespace effects::shower

#include <memory>

namespace effects::shower {

// One Tick over the pieces' places: a running piece steps; an empty place
// gets a new piece (rising or not) one time in seven. 1 while any place is
// empty or running.
int StepPieces(std::unique_ptr<ShowerPiece>* pieces, int count, bool rising, uint32_t startTick, platform::Surface* art,
               battle::BattleScene* battle);
// The same over the bursts' places, which fill at once.
int StepBursts(std::unique_ptr<GroundBurst>* bursts, int count, uint32_t startTick, platform::Surface* art,
               battle::BattleScene* battle);

}  // namespace effects::shower

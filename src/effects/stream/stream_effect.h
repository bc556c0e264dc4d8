#pragma once

// Lines of explosions swept across the affected army along fixed depth rows,
// one StreamEmitter a row. The tiers differ in their picture, their rows and
// when the outer rows start.

#include <array>
#include <memory>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"
#include "effects/stream/stream_emitter.h"

namespace effects {

// A tier: its picture, its rows in place order, and whether the rows other
// than the leader wait for the leader's fourth piece.
struct StreamTier {
  const char* picture;
  int rows[3];
  int rowCount;
  int leader;        // place that starts at the first Tick
  bool outerWait;    // the other places start once the leader has laid 4
  int blendPlace;    // place whose pieces are mixed on, -1 for none
};

class StreamEffect : public battle::SpecialMoveEffect {
 public:
  explicit StreamEffect(const StreamTier& tier) : tier_(tier) {}

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;
  virtual int LoadArt(int mirror);

  static constexpr int kPlaces = 6;
  static constexpr int kStartX = 150, kMirroredStartX = -170;

  EffectArt art;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  std::array<std::unique_ptr<StreamEmitter>, kPlaces> emitters;

  const StreamTier& tier() const { return tier_; }

 private:
  bool MayStart(int place) const;

  StreamTier tier_;
};

class StreamEffect1 : public StreamEffect {
 public:
  StreamEffect1();
};
class StreamEffect2 : public StreamEffect {
 public:
  StreamEffect2();
};
class StreamEffect3 : public StreamEffect {
 public:
  StreamEffect3();
};
class StreamEffect3B : public StreamEffect {
 public:
  StreamEffect3B();
};
class StreamEffect3C : public StreamEffect {
 public:
  StreamEffect3C();
};
class StreamEffect3D : public StreamEffect {
 public:
  StreamEffect3D();
};

// The family's maker: the tier (and variant letter) of the binding.
battle::SpecialMoveEffect* MakeStreamEffect(const MoveBinding& binding);

}  // namespace effects

/*
 * Declares a move effect whose tier picks the rows and whose picture and look can be swapped
 * through the constructor. The effect owns its pictures and emitters; the emitters hold plain
 * pointers to the pictures, so these must stay loaded while emitters are ticked or drawn.
 */
#pragma once

// Heads pushed and jumping along fixed depth rows, one BurstEmitter a row,
// all started together.

#include <array>
#include <memory>

#include "battle/move_effect.h"
#include "effects/effect_table.h"
#include "effects/pieces/effect_art.h"
#include "effects/stream/burst_emitter.h"

namespace effects {

// A tier's rows; the head and piece pictures and the emitters' look.
struct BurstStreamTier {
  // The size must match kPlaces, since Tick uses one index for both arrays.
  int rows[6];
  int rowCount;
};

class BurstStreamEffect : public battle::SpecialMoveEffect {
 public:
  // The tier and look are copied, but headPicture is kept as a pointer until Init, so the string
  // must outlive that call.
  explicit BurstStreamEffect(const BurstStreamTier& tier, const char* headPicture = "06",
                             const BurstLook& look = kBurstStreamLook)
      : tier_(tier), headPicture_(headPicture), look_(look) {}

  int Init(battle::BattleScene* battle) override;
  int DrawRow(platform::Surface* surface, int row) override;
  int Tick() override;
  int ApplyRow(int row, battle::BattleScene* battle) override;
  int Release() override;

  static constexpr int kPlaces = 6;
  static constexpr int kStartX = 150, kMirroredStartX = -170;
  static constexpr int kMirrorCell = 64;

  EffectArt headArt;
  EffectArt pieceArt;
  battle::BattleScene* battle = nullptr;
  int mirror = 0;
  std::array<std::unique_ptr<BurstEmitter>, kPlaces> emitters;

  const BurstStreamTier& tier() const { return tier_; }

 private:
  // An empty place, an emitter that did not start and a finished one are all passed over.
  static bool Live(const std::unique_ptr<BurstEmitter>& e) { return e && e->state >= 1 && e->state <= 4; }

  BurstStreamTier tier_;
  const char* headPicture_;
  BurstLook look_;
  // Set by the first Tick and not cleared by Release, so an object runs once.
  bool started_ = false;
};

class BurstStreamEffect1 : public BurstStreamEffect {
 public:
  BurstStreamEffect1();
};
class BurstStreamEffect2 : public BurstStreamEffect {
 public:
  BurstStreamEffect2();
};
class BurstStreamEffect3 : public BurstStreamEffect {
 public:
  BurstStreamEffect3();
};

battle::SpecialMoveEffect* MakeBurstStreamEffect(const MoveBinding& binding);

}  // namespace effects

#pragma once

// The pieces an emitter has laid, newest first, in a fixed number of places.

#include <array>
#include <memory>

#include "effects/pieces/effect_piece.h"

namespace effects {

// A new, not yet started piece, or null when none can be had (the emitter
// then skips it).
using PieceMaker = EffectPiece* (*)(int blend);
EffectPiece* NewEffectPiece(int blend);

class PieceList {
 public:
  static constexpr int kPlaces = 20;

  // To the front; when every place is taken the oldest piece is deleted to
  // make room (a stream lays faster than its pieces finish).
  void PushFront(std::unique_ptr<EffectPiece> piece);
  // Deletes the finished pieces, closing up behind them, and steps the rest.
  void Walk();
  // Draws every running, unfinished piece.
  void Draw(platform::Surface* surface) const;
  bool AnyRunning() const;
  EffectPiece* Newest() const { return pieces_[0].get(); }
  EffectPiece* At(int i) const { return pieces_[i].get(); }
  int Count() const;
  void Clear();

  static bool Running(const EffectPiece* p) { return p && p->GetState() != 0 && !p->IsFinished(); }

 private:
  std::array<std::unique_ptr<EffectPiece>, kPlaces> pieces_;
};

}  // namespace effects

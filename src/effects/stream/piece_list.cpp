/*
 * Keeps an emitter's pieces in order of age and owns them. PushFront adds, Walk removes and steps,
 * and Draw passes over those not running.
 */
#include "effects/stream/piece_list.h"

#include <new>

namespace effects {

EffectPiece* NewEffectPiece(int blend) { return new (std::nothrow) EffectPiece(blend); }

void PieceList::PushFront(std::unique_ptr<EffectPiece> piece) {
  // Runs from the back so nothing is overwritten before it has moved; the first move deletes a
  // piece in the last place.
  for (int i = kPlaces - 1; i > 0; --i) pieces_[i] = std::move(pieces_[i - 1]);
  pieces_[0] = std::move(piece);
}

void PieceList::Walk() {
  int kept = 0;
  for (int i = 0; i < kPlaces; ++i) {
    if (!pieces_[i]) continue;
    if (pieces_[i]->IsFinished()) {
      pieces_[i].reset();
      continue;
    }
    if (pieces_[i]->GetState() == 1) pieces_[i]->Step();
    // With place 0 finished, the piece in place 1 moves to 0, keeping the order.
    if (kept != i) pieces_[kept] = std::move(pieces_[i]);
    ++kept;
  }
}

void PieceList::Draw(platform::Surface* surface) const {
  for (const auto& p : pieces_)
    if (Running(p.get())) p->Draw(surface);
}

bool PieceList::AnyRunning() const {
  for (const auto& p : pieces_)
    if (Running(p.get())) return true;
  return false;
}

int PieceList::Count() const {
  int n = 0;
  for (const auto& p : pieces_) n += p != nullptr;
  return n;
}

void PieceList::Clear() {
  for (auto& p : pieces_) p.reset();
}

}  // namespace effects

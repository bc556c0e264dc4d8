#pragma once

// The particle families keep their particles in a fixed row of places; these
// walk the places in use as every family does.

#include <memory>

namespace platform {
class Surface;
}

namespace effects::particle {

// Draws each particle that stands on row.
template <class P>
void DrawPlacesOnRow(std::unique_ptr<P>* places, int count, platform::Surface* surface, int row) {
  for (int i = 0; i < count; ++i)
    if (places[i] && places[i]->row == row) places[i]->Draw(surface);
}

// Steps each running particle; an empty place is offered to spawn(i, place),
// which may fill it. An unstarted particle, or one whose state has reached
// done, keeps its place. 1 while any particle runs or any place is empty.
template <int done = 2, class P, class Spawn>
int StepPlaces(std::unique_ptr<P>* places, int count, Spawn spawn) {
  int result = 0;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<P>& p = places[i];
    if (p) {
      if (p->state == 0 || p->state >= done) continue;
      p->Step();
      result = 1;
      continue;
    }
    result = 1;
    spawn(i, p);
  }
  return result;
}

}  // namespace effects::particle

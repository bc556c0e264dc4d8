#pragma once

#include <cstdint>

namespace engine {

// The game's one source of chance: an integer 0..n-1 (n >= 1) from a linear
// congruential generator that seeds itself from the tick count on its first
// call and whenever its state reaches 0.
int Random(int n);

// Tests only: sets the generator's state (0 makes the next call reseed).
void SetRandomStateForTests(uint32_t state);

// Tests only: while a source is installed, Random(n) returns what it draws
// and the generator's state stands still.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int Draw(int n) = 0;
};

// Installs a source, or the generator again for null; returns the one it
// replaces. The source is not owned.
RandomSource* InstallRandomSource(RandomSource* source);

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// The game's one source of chance: an integer 0..n-1 (n >= 1) from a linear
// congruential generator that seeds itself from the tick count on its first
// call and whenever its state reaches 0.
int Random(int n);

// Tests only: sets the generator's state (0 makes the next call reseed).
void SetRandomStateForTests(uint32_t state);

}  // namespace engine

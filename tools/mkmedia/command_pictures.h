#pragma once

#include <cstdint>
#include <vector>

namespace mkmedia {

// The inner picture of a player's command scene (the search, an alliance, a
// new vassal or a persuaded general, independence), 240 x 150; empty for a
// command that has no scene of its own here.
std::vector<uint8_t> CommandScene(int n, bool substitute);

}  // namespace mkmedia

#include "engine/random.h"

#include "platform/system.h"

namespace engine {
namespace {
uint32_t g_state = 0;
RandomSource* g_source = nullptr;
}  // namespace

int Random(int n) {
  if (g_source != nullptr) return g_source->Draw(n);
  if (g_state == 0) {
    g_state = platform::Ticks();
  } else {
    g_state = g_state * 214013u + 2531011u;
  }
  uint32_t r = (g_state >> 16) & 0x7FFF;
  // Every caller passes n >= 1; a bad n must not divide by zero.
  if (n <= 0) return 0;
  return static_cast<int>(r % static_cast<uint32_t>(n));
}

void SetRandomStateForTests(uint32_t state) { g_state = state; }

RandomSource* InstallRandomSource(RandomSource* source) {
  RandomSource* previous = g_source;
  g_source = source;
  return previous;
}

}  // namespace engine

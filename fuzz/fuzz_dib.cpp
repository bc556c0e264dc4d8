#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/media/dib.h"

// Every BMP the game or the launcher may be handed, with and without the
// substitute files' header transform.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  for (auto t : {engine::HeaderTransform::kOff, engine::HeaderTransform::kOn}) {
    auto dib = engine::ReadDibBytes(bytes, t);
    if (!dib) continue;
    engine::CreateDibPalette(*dib);
    engine::DibToDibSection(*dib);
  }
  return 0;
}

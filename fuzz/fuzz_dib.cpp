#include <cstddef>
#include <cstdint>
#include <span>

#include "readers/dib.h"

// Every BMP the game or the launcher may be handed, with and without the
// substitute files' header transform.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  for (auto t : {readers::HeaderTransform::kOff, readers::HeaderTransform::kOn}) {
    auto dib = readers::ReadDibBytes(bytes, t);
    if (!dib) continue;
    readers::CreateDibPalette(*dib);
    readers::DibToDibSection(*dib);
  }
  return 0;
}

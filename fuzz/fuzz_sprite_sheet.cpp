#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "readers/apj_sheet.h"

// A sprite-sheet description as the game finds it in its media folders.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  readers::DataFile file(std::vector<uint8_t>(data, data + size));
  auto sheet = std::make_unique<readers::ApjSheet>();
  readers::ReadApjSheet(&file, sheet.get());
  return 0;
}

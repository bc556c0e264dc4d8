#include <cstddef>
#include <cstdint>
#include <span>

#include "readers/save_image.h"

// The title's load: a save file's bytes to its three blocks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  readers::SaveImage image;
  readers::ReadSaveImage(std::span<const uint8_t>(data, size), &image);
  return 0;
}

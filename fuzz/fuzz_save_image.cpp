#include <cstddef>
#include <cstdint>
#include <span>

#include "readers/save_image.h"

// A save file's bytes as the loaders and the save window read them: the
// three blocks, the slot's checks and its summary.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  readers::SaveImage image;
  if (!readers::ReadSaveImage(std::span<const uint8_t>(data, size), &image)) return 0;
  readers::SaveSlotValid(image);
  readers::CheckSaveImage(image);
  readers::SummariseSave(image);
  return 0;
}

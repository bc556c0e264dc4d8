#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "readers/icon_file.h"

// The launcher's window icon, named by CADRELLE.INI: any file on the disc.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  for (int index : {0, 1, -1}) {
    auto icon = readers::ReadIconBytes(file, index);
    if (!icon) continue;
    if (index != 0) std::abort();  // a file holds one icon
    // The image chosen is one the directory could describe.
    if (icon->Width() < 1 || icon->Width() > 256 || icon->Height() < 1 || icon->Height() > 256) std::abort();
  }
  return 0;
}

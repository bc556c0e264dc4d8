#include "engine/media/dib.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"

namespace engine {

std::optional<readers::PackedDib> ReadDibFile(const std::string& real_path, readers::HeaderTransform transform) {
  // Room for the largest pixel block the reader takes, and its headers.
  constexpr size_t kMaxPictureFile = (64u << 20) + 4096;
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(real_path, &bytes, kMaxPictureFile)) return std::nullopt;
  return readers::ReadDibBytes(bytes, transform);
}

}  // namespace engine

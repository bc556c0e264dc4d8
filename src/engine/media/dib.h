#pragma once

// BMP files of the media folders, read whole and handed to the BMP reader.

#include <optional>
#include <string>

#include "readers/dib.h"

namespace engine {

// The BMP at a real file path; nothing when it cannot be read or is refused.
std::optional<readers::PackedDib> ReadDibFile(const std::string& real_path, readers::HeaderTransform transform);

}  // namespace engine

#pragma once

#include <string>

#include "platform/surface.h"

namespace platform {

// Writes an RGB surface as a 24-bit BMP, or as PNG when the name ends in
// ".png". False when the file cannot be written.
bool SaveSurfaceImage(const Surface& surface, const std::string& path);

}  // namespace platform

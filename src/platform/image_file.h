#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace platform {

// Writes an RGB surface as a 24-bit BMP, or as PNG when the name ends in
// ".png". False when the file cannot be written.
bool SaveSurfaceImage(const Surface& surface, const std::string& path);

// Reads a PNG of 8-bit RGB or RGBA without interlacing (what SaveSurfaceImage
// writes, and what image editors write by default) into top-down rows of
// red, green and blue bytes. False with the reason in *error for anything
// else, and for a file whose chunks or pixels do not add up.
bool ReadPngImage(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb, std::string* error);

}  // namespace platform

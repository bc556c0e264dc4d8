#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/surface.h"

namespace readers {

// The colour key of icons read here: their transparent pixels.
inline constexpr uint32_t kIconColorKey = 0xF81F;

// Icon number index of the bytes of an icon file (.ico): an RGB565 surface whose
// transparent pixels hold kIconColorKey (set as its colour key). An icon file
// holds one icon, in several sizes; the image nearest to 32 x 32 with the
// most colours is taken. Null for any other index, for a file that is no icon
// file, and for a damaged one. Images stored as PNG are passed over.
std::unique_ptr<platform::Surface> ReadIconBytes(std::span<const uint8_t> file, int index);

}  // namespace readers

#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/surface.h"

// A surface's pixels copied whole, and two surfaces compared byte for byte:
// how the fast-path tests hold a fast form against its plain one.
inline std::unique_ptr<platform::Surface> CopyOf(const platform::Surface& s) {
  auto c = platform::Surface::Create(s.Width(), s.Height());
  std::copy(s.Bits(), s.Bits() + static_cast<size_t>(s.Pitch()) * s.Height(), c->Bits());
  return c;
}

inline bool SamePixels(const platform::Surface& a, const platform::Surface& b) {
  return std::equal(a.Bits(), a.Bits() + static_cast<size_t>(a.Pitch()) * a.Height(), b.Bits());
}

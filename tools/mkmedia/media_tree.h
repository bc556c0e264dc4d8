#pragma once

#include <cstdint>
#include <string>

namespace mkmedia {

struct TreeSummary {
  int files = 0;
  uint64_t bytes = 0;
};

// Writes every folder and entry of the manifest below out_dir. Files whose
// contents are already right are left alone. Throws std::runtime_error on a
// failed write.
TreeSummary WriteMediaTree(const std::string& out_dir);

}  // namespace mkmedia

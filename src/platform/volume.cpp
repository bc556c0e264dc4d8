/*
 * Resolves a path and climbs its parent folders with stat until the device number changes, which
 * marks the mount point.
 */
#include "platform/volume.h"

#include <sys/stat.h>

#include <filesystem>

namespace platform {

std::string VolumeRoot(const std::string& real_path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::weakly_canonical(real_path, ec);
  if (ec || !p.is_absolute()) return "/";
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return "/";
  // Climb while the parent is on the same device.
  while (p.has_parent_path() && p.parent_path() != p) {
    struct stat up {};
    // A parent that can't be examined ends the climb too, leaving the highest folder reached so
    // far.
    if (stat(p.parent_path().c_str(), &up) != 0 || up.st_dev != st.st_dev) break;
    p = p.parent_path();
  }
  std::string root = p.string();
  if (root.empty() || root.back() != '/') root += '/';
  return root;
}

}  // namespace platform

#pragma once

#include <string>

namespace platform {

// The folder at which the file system holding real_path is mounted (the
// drive root of the original system), ending with '/'. "/" when it cannot
// be found out.
std::string VolumeRoot(const std::string& real_path);

}  // namespace platform

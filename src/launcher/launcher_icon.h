#pragma once

#include <memory>
#include <string>

#include "platform/surface.h"

namespace launcher {

// Icon number index of an icon file beside the launcher; the launcher's own
// built-in icon when the file gives none.
std::unique_ptr<platform::Surface> LoadLauncherIcon(const std::string& real_path, int index);

// The built-in icon: a 32 x 32 emblem with a transparent surround.
std::unique_ptr<platform::Surface> BuiltInIcon();

// Icon number index of the icon file at a real path; null as the icon reader
// gives it, and for a file that cannot be read.
std::unique_ptr<platform::Surface> ReadIconFile(const std::string& real_path, int index);

}  // namespace launcher

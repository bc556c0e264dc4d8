#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mkmedia {

// One file of the launcher's media, named as it lies beside the launcher.
struct LauncherFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The disc launcher's files: "CADRELLE.INI" (CP932, both sets of sections,
// text and bitmap buttons, every "Act"), the backgrounds (8 bits before the
// installation, 24 after it), the button pictures, the sounds, the icon and
// the read-me text that a button opens.
std::vector<LauncherFile> LauncherMedia();

// Writes them into out (the launcher's folder). Files already right are left
// alone. False, with a line on standard error, when a file fails.
bool WriteLauncherMedia(const std::filesystem::path& out);

}  // namespace mkmedia

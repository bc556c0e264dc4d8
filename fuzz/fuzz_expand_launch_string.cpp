#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "launcher/launch_config.h"
#include "launcher/launch_values.h"

// A command line or folder from the INI file with its reserved words; the
// first byte chooses the limit, the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t limit = data[0] * 4;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  launcher::LaunchDirs dirs{"/usr/bin/", "/usr/lib/", "/media/cdrom/disc", "/media/cdrom/"};
  const std::vector<std::string> regs = {"C:\\Games\\Varnholt", "", std::string(300, 'x')};
  std::string out;
  int enabled = 1;
  launcher::ExpandLaunchString(input, dirs, regs, limit, &out, &enabled);
  return 0;
}

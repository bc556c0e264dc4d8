/*
 * Reads an INI file with a limit of 1 MiB and parses it; after a failed read it parses empty text
 * and returns false.
 */
#include "launcher/ini_file.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"

namespace launcher {
namespace {

constexpr size_t kMaxIniBytes = 1u << 20;

}  // namespace

bool IniFile::Load(const std::string& real_path) {
  std::vector<uint8_t> bytes;
  if (!platform::ReadWholeFile(real_path, &bytes, kMaxIniBytes)) {
    LoadText({});
    return false;
  }
  LoadText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

}  // namespace launcher

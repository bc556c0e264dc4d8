#pragma once

#include <string>

#include "platform/codepage.h"
#include "readers/ini_file.h"

namespace launcher {

// The launcher's INI files, read from their folder.
class IniFile : public readers::IniFile {
 public:
  // A missing or unreadable file reads as empty: every key gives its default.
  bool Load(const std::string& real_path);
};

// Section and key names compare as the platform compares program text.
using platform::EqualIgnoringCase;

}  // namespace launcher

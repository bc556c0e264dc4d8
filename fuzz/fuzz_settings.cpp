/*
 * Stores the input as a settings file, looks up a key in each section found there, then reads,
 * writes and rereads values under one fixed section, so the writer too meets arbitrary existing
 * text.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/settings.h"

// The settings file stands in for the registry; a player can edit it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteInput("settings.ini", data, size);
  const char* section = "Software\\Tollmarsh\\Varnholt\\1.00";
  // Section names taken from the input reach lookups that the fixed name cannot.
  for (const std::string& s : platform::ReadSettingSections(path)) {
    std::string v;
    platform::ReadSetting(path, s, "SetupType", &v);
  }
  std::string value;
  long long number = 0;
  platform::ReadSetting(path, section, "SetupSource", &value);
  platform::ReadSettingNumber(path, section, "NewGame", &number);
  platform::WriteSettingNumber(path, section, "NewGame", 1);
  platform::ReadSettingNumber(path, section, "NewGame", &number);
  return 0;
}

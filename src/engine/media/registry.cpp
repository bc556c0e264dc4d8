/*
 * Reads and writes named text values in the game's settings file, under one fixed key path.
 */
#include "engine/media/registry.h"

#include <cstring>
#include <string>

#include "platform/settings.h"

namespace engine {

int RegReadValue(const char* name, char* buffer, int size) {
  if (!name || !buffer || size <= 0) return 0;
  std::string value;
  if (!platform::ReadSetting(platform::SettingsFilePath("varnholt"), kSettingsKey, name, &value)) return 0;
  // The added byte is the terminating zero: a buffer of 8 takes "Compact" (7 characters) but
  // nothing longer. A refused value leaves buffer untouched.
  if (value.size() + 1 > static_cast<size_t>(size)) return 0;
  std::memcpy(buffer, value.data(), value.size());
  buffer[value.size()] = '\0';
  return 1;
}

int RegWriteString(const char* name, const char* text) {
  if (!name || !text) return 0;
  return platform::WriteSetting(platform::SettingsFilePath("varnholt"), kSettingsKey, name, text) ? 1 : 0;
}

}  // namespace engine

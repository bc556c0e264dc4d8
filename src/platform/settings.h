#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Named text values grouped in sections of one small text file: the stand-in
// for a key of the system registry. Names and sections compare without regard
// to ASCII case. Values are byte strings; control bytes and backslashes are
// escaped in the file so that every value survives a round trip.

// The settings file of a program: $VARNHOLT_SETTINGS when set (tests), else
// $XDG_CONFIG_HOME/<program>/settings.ini, else ~/.config/<program>/settings.ini.
std::string SettingsFilePath(std::string_view program);

// The names of the file's sections, in file order; none when the file is
// missing. (A registry key exists when a section of its name or of one of
// its subkeys does.)
std::vector<std::string> ReadSettingSections(const std::string& file);

// False when the file, the section or the value is missing.
bool ReadSetting(const std::string& file, std::string_view section, std::string_view name, std::string* value);

// Creates the file, its folder and the section when needed. The file is
// replaced atomically: written to a temporary file beside it, then renamed;
// a symbolic link is followed, and its target is replaced. A file that
// exists but cannot be read (no permission, not a regular file, over 1 MiB)
// is left untouched and the write fails, said on standard error; reads then
// find nothing in it.
bool WriteSetting(const std::string& file, std::string_view section, std::string_view name, std::string_view value);

// Numbers are stored as decimal text; a value that is not a whole number in
// its entirety does not read.
bool ReadSettingNumber(const std::string& file, std::string_view section, std::string_view name, long long* value);
bool WriteSettingNumber(const std::string& file, std::string_view section, std::string_view name, long long value);

}  // namespace platform

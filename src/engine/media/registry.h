#pragma once

// The game's values in the settings store, under the key path the set-up
// program used: "SetupType", "SetupSource", "OpenType" and "NewGame".

namespace engine {

inline constexpr const char* kSettingsKey = "Software\\Tollmarsh\\Varnholt\\1.00";

// 1 when the value was read: its bytes and a terminating zero fit in size
// bytes. A value that does not fit is not read (0) rather than cut or left
// unterminated.
int RegReadValue(const char* name, char* buffer, int size);

// 1 when the value was written as text.
int RegWriteString(const char* name, const char* text);

}  // namespace engine

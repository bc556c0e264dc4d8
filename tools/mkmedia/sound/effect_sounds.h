#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mkmedia {

// The special moves' sounds "Data1\Sound\SE\SE\<nn>.wav" and the stages'
// voices "Data2\Sound\voice\<n>.wav". False when any file fails.
bool WriteEffectSounds(const std::filesystem::path& root);

// Game paths of every file WriteEffectSounds writes.
std::vector<std::string> EffectSoundFiles();

}  // namespace mkmedia

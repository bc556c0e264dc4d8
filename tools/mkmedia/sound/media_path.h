#pragma once

#include <filesystem>
#include <string_view>

namespace mkmedia {

// Where a path the game names ("Data1\Sound\Se\se3.wav") is written below
// root. The game finds files in any case, so a folder that already exists
// under another case ("SE") is reused rather than made a second time.
std::filesystem::path PathUnder(const std::filesystem::path& root, std::string_view game_path);

}  // namespace mkmedia

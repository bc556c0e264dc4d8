#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mkmedia {

// The strategy map's sounds under root: its three pieces of music and its
// effects (Data1 sound folder), and the duel music the rival table names
// (Data3 sound folder). False when any file fails.
bool WriteMapSoundMedia(const std::filesystem::path& root);

// Every file above, as the game names it below the program's folder.
std::vector<std::string> MapSoundFiles();

// The battle round's music (Data3 sound folder), written with the above.
std::vector<std::string> RoundSoundFiles();

}  // namespace mkmedia

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mkmedia {

// The siege's and the castle assault's sounds under root: the siege music
// (Data3 sound folder), the held castle's fanfare and the storm's din
// (Data1 sound folder). The fallen castle's sound is the map's failure
// sound. False when any file fails.
bool WriteCastleSoundMedia(const std::filesystem::path& root);

// Every file above, as the game names it below the program's folder.
std::vector<std::string> CastleSoundFiles();

}  // namespace mkmedia

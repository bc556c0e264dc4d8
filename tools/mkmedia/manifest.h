#pragma once

// Every file of the media tree, with the loader that reads it and how it is
// made. Paths are as the game names them below the program's folder, with
// "\" separators; an entry written as a substitute goes under its table
// number with the substitute extension instead of its own name.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mkmedia {

enum class Reader {
  kPicture,      // LoadBitmapSurface / LoadImageFile
  kSpriteSheet,  // LoadSpriteSheet
  kRecordText,   // OpenDataFile + ReadDataRecord
};

struct MediaEntry {
  std::string path;
  Reader reader;
  bool substitute = false;
  std::string read_by;  // who opens it, for people reading the list
  std::function<std::vector<uint8_t>(bool substitute)> make;
};

// Folders the tree holds even when empty.
std::vector<std::string> MediaFoldersToMake();

// The whole list, in a fixed order.
std::vector<MediaEntry> MediaManifest();

// The path an entry is written to: its own, or its substitute's. Throws
// std::logic_error for a substitute entry whose name the table lacks.
std::string WrittenPath(const MediaEntry& entry);

// Groups of entries, one per topic.
void AddDialogSkin(std::vector<MediaEntry>* out);
void AddFaces(std::vector<MediaEntry>* out);
void AddEventPictures(std::vector<MediaEntry>* out);
void AddDemoSheet(std::vector<MediaEntry>* out);
void AddMapMedia(std::vector<MediaEntry>* out);  // map/map_entries.cpp
void AddFrontMedia(std::vector<MediaEntry>* out);  // front_entries.cpp
void AddGeneralWindowMedia(std::vector<MediaEntry>* out);
void AddBattleRoundMedia(std::vector<MediaEntry>* out);  // battle_round_entries.cpp
void AddCastleMedia(std::vector<MediaEntry>* out);  // castle_entries.cpp
void AddFieldBattleMedia(std::vector<MediaEntry>* out);  // battle/field_entries.cpp
void AddCastlePictures(std::vector<MediaEntry>* out);  // castles.cpp
void AddFormationMedia(std::vector<MediaEntry>* out);  // battle/formation_entries.cpp
void AddEffectMedia(std::vector<MediaEntry>* out);  // effects/effect_entries.cpp

}  // namespace mkmedia

#pragma once

// The folder prefixes every loader builds its paths from, fixed at start-up.
// Each ends with a backslash and is used as a printf prefix
// ("%sMap\Dialog\d1.BMP"); the files layer resolves the mixed separators and
// case against the program's folder and, after a smaller installation, the
// installation source.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Longest folder string, terminator included.
inline constexpr size_t kFolderSize = 512;

struct MediaFolders {
  std::string ProgramFolder;
  std::string Data1Bitmap, Data2Bitmap, Data3Bitmap;
  std::string Data1Sound, Data2Sound, Data3Sound;
  std::string Data1Movie, Data2Movie, Data3Movie;
  std::string History;
  // The installation source when some folders lie on it, else empty.
  std::string DiscFolder;
  // The user's data folder when the saves live there (the program's folder
  // takes no files), else empty.
  std::string UserFolder;
  // 0 when the History folder is missing and cannot be made.
  int SaveFolderReady = 1;
};

// The folders of this run.
MediaFolders& Media();

// Builds the folders beside the program (or beside program_folder), reads
// "SetupType" and "SetupSource", asks for the disc when the installation
// keeps media there, and makes the History folder when it is missing. Where
// the program's folder takes no files, History is the one in the user's data
// folder (platform::UserDataFolder), made on first use.
// 0 when the disc prompt was refused.
int SetupMediaFolders();
int SetupMediaFoldersIn(const std::string& program_folder);

// kind 0: 1 at once; 1 ("Compact") and 2 ("Typical"): asks until the Data3
// movie folder exists (1) or the player cancels (0).
int AskForDisc(int kind);

// The folders paths may lie under: the program's, the disc's and the user's.
std::vector<std::string> MediaRoots();

// The real path of a file or folder the game names, or nothing.
std::optional<std::string> ResolveMediaPath(std::string_view path);
bool MediaFileExists(std::string_view path);
bool MediaFolderExists(std::string_view path);

// printf into a string, for paths built from the folder prefixes.
std::string PathPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine

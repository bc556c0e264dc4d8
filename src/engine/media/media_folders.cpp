/*
 * Builds the folder prefixes of the three data sets, decides from two stored settings which sets
 * lie on the installation source, and turns paths made from the prefixes into real ones. Set-up
 * fills the shared record g_media, then checks for the disc, and last settles where the saves go.
 * Lookups take their roots from that record, so before set-up they have no folder to search.
 */
#include "engine/media/media_folders.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/media/registry.h"
#include "engine/shell/message_box.h"
#include "platform/files.h"
#include "platform/safe_write.h"
#include "platform/system.h"

namespace engine {
namespace {

// Replaced whole by each set-up, which also puts UserFolder and SaveFolderReady back to their
// defaults.
MediaFolders g_media;

// The folders one data set keeps under a prefix.
struct DataSet {
  std::string bitmap, sound, movie;
};

// The number goes into the set's folder and again into the bitmap folder: n = 2 gives
// "Data2\Bitmap2\", "Data2\Sound\" and "Data2\Movie\". The prefix is joined as it stands, so it
// must end with a separator.
DataSet Set(const std::string& prefix, int n) {
  char b[64], s[64], m[64];
  std::snprintf(b, sizeof b, "Data%d\\Bitmap%d\\", n, n);
  std::snprintf(s, sizeof s, "Data%d\\Sound\\", n);
  std::snprintf(m, sizeof m, "Data%d\\Movie\\", n);
  return {prefix + b, prefix + s, prefix + m};
}

bool Fits(const DataSet& d) {
  // Strictly less, because kFolderSize counts the terminator: 511 characters fit, 512 do not.
  return d.bitmap.size() < kFolderSize && d.sound.size() < kFolderSize && d.movie.size() < kFolderSize;
}

// The folder the disc prompt names: on this system the source folder stands
// where the original named a drive.
std::string DiscName() { return g_media.DiscFolder.empty() ? g_media.ProgramFolder : g_media.DiscFolder; }

// A media path as a line on standard error shows it: "/" between the names,
// UTF-8.
std::string ShownPath(const std::string& path) { return platform::ToUtf8(platform::ForwardSlashes(path)); }

}  // namespace

MediaFolders& Media() { return g_media; }

std::string PathPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Measuring uses up an argument list, so it works on a copy and args stays fresh for the writing
  // pass.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    // The extra byte takes the terminator that vsnprintf writes and is cut off again: for "a\Map"
    // the sizes are 6, then 5. An empty result or a format error returns an empty string.
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

std::vector<std::string> MediaRoots() {
  std::vector<std::string> roots;
  if (!g_media.ProgramFolder.empty()) roots.push_back(g_media.ProgramFolder);
  if (!g_media.DiscFolder.empty()) roots.push_back(g_media.DiscFolder);
  if (!g_media.UserFolder.empty()) roots.push_back(g_media.UserFolder);
  return roots;
}

std::optional<std::string> ResolveMediaPath(std::string_view path) {
  const std::vector<std::string> roots = MediaRoots();
  return platform::ResolvePath(path, roots);
}

bool MediaFileExists(std::string_view path) {
  auto real = ResolveMediaPath(path);
  return real && platform::IsFile(*real);
}

bool MediaFolderExists(std::string_view path) {
  auto real = ResolveMediaPath(path);
  return real && platform::IsFolder(*real);
}

namespace {

// The saves must be writable by the player: an installed program's folder
// often is not, and then they live in the user's data folder instead.
void SetupSaveFolder() {
  const auto history = ResolveMediaPath(g_media.History);
  const bool program_writable = platform::FolderTakesFiles(g_media.ProgramFolder);
  // An existing History folder that takes files is kept even when the program's folder itself
  // takes none.
  if (history && platform::IsFolder(*history) && platform::FolderTakesFiles(*history)) return;
  // If making the folder fails, control falls through to the user's data folder below.
  if (program_writable && !history) {
    auto real = platform::ResolveNewPath(g_media.History, MediaRoots());
    if (real && platform::MakeFolder(*real)) return;
  }
  if (program_writable && history && !platform::IsFolder(*history)) {
    // Something else stands in its place.
    g_media.SaveFolderReady = 0;
    return;
  }
  const std::string user = platform::UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (user.empty() || !platform::MakeFolderPath(user + "History") || !platform::FolderTakesFiles(user + "History/")) {
    g_media.SaveFolderReady = 0;
    return;
  }
  // Both fields change only after the folder has proved to take files. UserFolder also becomes a
  // root in MediaRoots, so lookups cover the saves there.
  g_media.UserFolder = user;
  g_media.History = user + "History\\";
}

}  // namespace

int SetupMediaFolders() { return SetupMediaFoldersIn(platform::ProgramFolder()); }

int SetupMediaFoldersIn(const std::string& program_folder) {
  MediaFolders m;
  m.ProgramFolder = program_folder;
  if (m.ProgramFolder.empty() || (m.ProgramFolder.back() != '/' && m.ProgramFolder.back() != '\\'))
    m.ProgramFolder += '/';
  const DataSet local[3] = {Set(m.ProgramFolder, 1), Set(m.ProgramFolder, 2), Set(m.ProgramFolder, 3)};
  DataSet use[3] = {local[0], local[1], local[2]};
  m.History = m.ProgramFolder + "History\\";

  int ask = 0;
  char type[kFolderSize] = {};
  // A value that is absent or too long leaves ask at 0: all sets stay local and no disc is asked
  // for.
  if (RegReadValue("SetupType", type, sizeof type)) {
    const bool compact = platform::EqualIgnoringCase(type, "Compact");
    const bool typical = std::string_view(type) == "Typical";
    if (compact || typical) {
      // Set before the source is read, so without a usable source AskForDisc still runs and checks
      // the local Data3 movie folder.
      ask = compact ? 1 : 2;
      char source[kFolderSize] = {};
      if (RegReadValue("SetupSource", source, sizeof source) && source[0] != '\0') {
        // A source too long for the folder strings is ignored: the local
        // folders stay.
        const std::string prefix = std::string(source) + "Varnhl\\";
        const DataSet remote2 = Set(prefix, 2), remote3 = Set(prefix, 3);
        if (Fits(remote2) && Fits(remote3)) {
          // "Compact" takes sets 2 and 3 from the source, "Typical" only set 3; set 1 is local in
          // both.
          if (compact) use[1] = remote2;
          use[2] = remote3;
          m.DiscFolder = source;
        }
      }
    }
  }
  m.Data1Bitmap = use[0].bitmap;
  m.Data2Bitmap = use[1].bitmap;
  m.Data3Bitmap = use[2].bitmap;
  m.Data1Sound = use[0].sound;
  m.Data2Sound = use[1].sound;
  m.Data3Sound = use[2].sound;
  m.Data1Movie = use[0].movie;
  m.Data2Movie = use[1].movie;
  m.Data3Movie = use[2].movie;
  // Must come before AskForDisc and SetupSaveFolder, which work on g_media and not on m.
  g_media = m;

  if (!AskForDisc(ask)) return 0;

  SetupSaveFolder();
  return 1;
}

int AskForDisc(int kind) {
  if (kind == 0) return 1;
  // The folder is looked up afresh after each OK, so a disc put in meanwhile ends the loop.
  while (!MediaFolderExists(g_media.Data3Movie)) {
    const std::string text = PathPrintf("Varnholt의 CD-Rom을 %s드라이브에 넣어 주십시요", DiscName().c_str());
    platform::BoxAnswer a = ShowMessageBox(text, "경고", platform::BoxIcon::kWarning, platform::BoxButtons::kOkCancel);
    if (a != platform::BoxAnswer::kOk) {
      std::fprintf(stderr, "varnholt: no game disc: %s is missing\n", ShownPath(g_media.Data3Movie).c_str());
      return 0;
    }
  }
  return 1;
}

}  // namespace engine

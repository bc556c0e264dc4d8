#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "launcher/launch_registry.h"
#include "platform/text.h"

namespace launcher {

// Sizes of the INI values in bytes, terminator included: a longer value is
// cut to one byte less.
namespace ini_size {
inline constexpr size_t kStartSound = 14;
inline constexpr size_t kIconFileName = 260;
inline constexpr size_t kAppCurKey = 30;
inline constexpr size_t kAppRegKey = 256;
inline constexpr size_t kRegString = 300;
inline constexpr size_t kBackGroundBmp = 260;
inline constexpr size_t kCaptionTitle = 64;
inline constexpr size_t kFontValue = 64;
inline constexpr size_t kBmp = 128;
inline constexpr size_t kText = 64;
inline constexpr size_t kButtonSound = 13;
inline constexpr size_t kCommand = 128;
inline constexpr size_t kWorkDirectory = 100;
}  // namespace ini_size

// Longest expanded values, terminator not counted.
inline constexpr size_t kExpandedCommandMax = 300;
inline constexpr size_t kExpandedWorkDirectoryMax = 256;
// Longest registry value a %REG word can bring, terminator not counted.
inline constexpr size_t kRegistryValueMax = 1023;
inline constexpr int kMaxFonts = 5;

// The launcher's own folder: the folder of its program file.
struct LauncherFolder {
  std::string real;  // a real path, ending with '/'
  std::string text;  // the same as program text, ending with '/'
};
LauncherFolder MakeLauncherFolder(const std::string& real_folder);

// What the reserved folder words stand for, as program text.
struct LaunchDirs {
  std::string WindowsFolder;  // %WINDIR
  std::string SystemFolder;   // %WINSYSDIR
  std::string SourceFolder;   // %SRCDIR: the launcher folder without its last character
  std::string DriveRoot;      // %CDDRIVE: the root of the volume the launcher folder is on
};
// The Windows and system folders are settings of the launcher's own store
// (section "Folders", values "WindowsFolder" and "SystemFolder"); the other
// two follow the launcher folder.
LaunchDirs MakeLaunchDirs(const LauncherFolder& folder, const std::string& launcher_store);

struct LaunchConfig {
  // False when CADRELLE.INI could not be read or held no section, so that
  // every value is its default.
  bool IniRead = false;
  std::string AppRegKey;
  std::string AppCurKey;
  std::string Sound;  // start-up sound, relative to the launcher folder
  int RegNum = 0;
  int BitmapButton = 0;
  uint8_t Buttons = 0;
  int Caption = 0;
  int IconNumber = 0;
  std::string BackgroundPath;  // launcher folder + "BackGroundBmp", program text
  std::string IconPath;        // launcher folder + "IconFileName", program text
  std::string BackGroundBmp;   // the values themselves, relative to the folder
  std::string IconFileName;
  std::string CaptionTitle;
  uint8_t FontCount = 0;
  std::string FontValues[kMaxFonts];
  // The fonts made from those values; none where a value did not give one.
  std::unique_ptr<platform::Font> Fonts[kMaxFonts];

  bool Installed = false;
  std::vector<std::string> RegStrings;  // "Reg1" .. "Reg" RegNum
};

struct LaunchButton {
  std::string Bmp;
  std::string Text;
  int Font = 0;
  std::string RawCommand;
  std::string Command;  // expanded
  std::string RawWorkDirectory;
  std::string WorkDirectory;  // expanded
  std::string Sound;
  uint8_t Act = 0;
  int Enabled = 0;
  int Bitmap = 0;

  // A bitmap button when the INI asks for bitmap buttons or this one is one.
  bool IsBitmapButton(const LaunchConfig& config) const { return config.BitmapButton != 0 || Bitmap != 0; }
};

// Everything read from "CADRELLE.INI" and the registry. A reload makes a new
// one; the old one and its fonts go with it.
struct LauncherSettings {
  LaunchConfig config;
  std::vector<LaunchButton> buttons;
  std::vector<std::string> reg_values;  // slot k - 1 for "Reg" k
  LaunchDirs dirs;
};

// Where the launcher reads from: its folder, the registry stand-in and its
// own settings.
struct LauncherPlace {
  LauncherFolder folder;
  std::string registry_store;  // the game's settings store
  std::string launcher_store;  // the launcher's own (its folder settings)
};

inline constexpr const char* kIniFileName = "CADRELLE.INI";

// The launcher's folder is the folder of its program; the registry is the
// game's settings store; its own settings are its store.
LauncherPlace DefaultLauncherPlace();

// Reads the INI file beside the launcher, makes the installation check and
// creates the fonts. 1 when read (a missing file reads as all defaults); 0
// when the registry count is beyond anything memory could hold.
int ReadLauncherIni(const LauncherPlace& place, LauncherSettings* settings);

// The real path of a file named relative to the launcher folder, found in
// any ASCII case; empty when there is none.
std::string ResolveInLauncherFolder(const LauncherFolder& folder, const std::string& name);

}  // namespace launcher

/*
 * Fills the launcher's settings from its INI file and works out the folders that belong to them.
 * ReadLauncherIni depends on its order: the registry keys are read first, because the installation
 * check picks the sections for the window and button values, and the button count found there
 * bounds the font and button loops. Commands and work directories are stored raw, to be expanded
 * later. Folders are kept both as real paths, used to open files, and as CP932 program text, used
 * to build values.
 */
#include "launcher/launch_config.h"

#include <string_view>

#include "launcher/ini_file.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/volume.h"

namespace launcher {
namespace {

// Counts past this could never have been allocated.
constexpr int kMaxRegNum = 65535;
constexpr size_t kFaceMax = 31;
constexpr size_t kHeightMax = 4;

std::string ToText(const std::string& real) { return platform::FromUtf8(real, platform::Codepage::kCp932); }

// An empty setting counts as missing, so the Windows and system folders always have some text.
std::string ReadFolderSetting(const std::string& store, const char* name, const char* fallback) {
  std::string value;
  if (!platform::ReadSetting(store, "Folders", name, &value) || value.empty()) return fallback;
  return value;
}

// "face,height": the font, or none for a value that does not have that form.
std::unique_ptr<platform::Font> MakeFont(std::string_view value) {
  const size_t comma = value.find(',');
  if (comma == std::string_view::npos) return nullptr;
  std::string_view face = value.substr(0, comma);
  std::string_view height = value.substr(comma + 1);
  while (!height.empty() && height.front() == ' ') height.remove_prefix(1);
  while (!height.empty() && height.back() == ' ') height.remove_suffix(1);
  // The four characters include a minus sign, so heights run from -999 to 9999: "Arial, -12" gives
  // the face "Arial" and -12. The face is not trimmed.
  if (face.empty() || face.size() > kFaceMax || height.empty() || height.size() > kHeightMax) return nullptr;
  int pixels = 0;
  size_t i = height.front() == '-' ? 1 : 0;
  if (i == height.size()) return nullptr;
  for (; i < height.size(); ++i) {
    if (height[i] < '0' || height[i] > '9') return nullptr;
    pixels = pixels * 10 + (height[i] - '0');
  }
  if (height.front() == '-') pixels = -pixels;
  return platform::Font::Create(face, pixels, false, platform::Codepage::kCp932);
}

}  // namespace

LauncherFolder MakeLauncherFolder(const std::string& real_folder) {
  LauncherFolder f;
  f.real = real_folder;
  // The closing slash lets callers append a file name directly; an empty folder becomes "/".
  if (f.real.empty() || f.real.back() != '/') f.real += '/';
  f.text = ToText(f.real);
  return f;
}

LauncherPlace DefaultLauncherPlace() {
  LauncherPlace p;
  p.folder = MakeLauncherFolder(platform::ProgramFolder());
  p.registry_store = platform::SettingsFilePath(kGameStoreName);
  p.launcher_store = platform::SettingsFilePath("cadrelle");
  return p;
}

LaunchDirs MakeLaunchDirs(const LauncherFolder& folder, const std::string& launcher_store) {
  LaunchDirs d;
  d.WindowsFolder = ReadFolderSetting(launcher_store, "WindowsFolder", "/usr/bin");
  d.SystemFolder = ReadFolderSetting(launcher_store, "SystemFolder", "/usr/lib");
  // Drops the closing slash: "/opt/x/" gives "/opt/x", while "/" gives an empty string.
  d.SourceFolder = folder.text.substr(0, folder.text.empty() ? 0 : folder.text.size() - 1);
  d.DriveRoot = ToText(platform::VolumeRoot(folder.real));
  return d;
}

std::string ResolveInLauncherFolder(const LauncherFolder& folder, const std::string& name) {
  // Without this an empty name would look up the folder itself.
  if (name.empty()) return {};
  const std::string roots[] = {folder.real};
  return platform::ResolvePath(folder.real + name, roots).value_or("");
}

int ReadLauncherIni(const LauncherPlace& place, LauncherSettings* settings) {
  IniFile ini;
  LaunchConfig& c = settings->config;
  c.IniRead = ini.Load(ResolveInLauncherFolder(place.folder, kIniFileName)) && !ini.Empty();

  c.Sound = ini.GetString("Setup", "Sound", "", ini_size::kStartSound);
  c.Caption = ini.GetInt("Setup", "Caption", 1);
  c.IconNumber = ini.GetInt("Setup", "IconNumber", 0);
  c.AppCurKey = ini.GetString("Registry", "AppCurKey", "HKEY_CLASSES_ROOT", ini_size::kAppCurKey);
  c.AppRegKey = ini.GetString("Registry", "AppRegKey", "NULL", ini_size::kAppRegKey);
  c.RegNum = ini.GetInt("Registry", "RegNum", 0);
  // A negative count passes and reads no strings. A count that is too large returns before the
  // installation check, leaving the later settings as they were.
  if (c.RegNum > kMaxRegNum) return 0;
  c.RegStrings.clear();
  for (int k = 1; k <= c.RegNum; ++k)
    c.RegStrings.push_back(ini.GetString("Registry", "Reg" + std::to_string(k), "NULL", ini_size::kRegString));

  c.Installed = false;
  // An empty AppCurKey means not installed, whatever AppRegKey says. A root name that is not in
  // the table falls back to HKEY_CLASSES_ROOT.
  if (!c.AppCurKey.empty()) {
    const RegistryRoot root = FindRegistryRoot(c.AppCurKey).value_or(RegistryRoot::kClassesRoot);
    c.Installed = RegistryView(place.registry_store).KeyExists(root, c.AppRegKey);
  }
  const std::string info = c.Installed ? "InfoReg" : "Info";
  const std::string button_prefix = c.Installed ? "ButtonReg" : "Button";

  c.BackGroundBmp = ini.GetString(info, "BackGroundBmp", "NULL", ini_size::kBackGroundBmp);
  c.BackgroundPath = place.folder.text + c.BackGroundBmp;
  c.IconFileName = ini.GetString("Setup", "IconFileName", "NULL", ini_size::kIconFileName);
  c.IconPath = place.folder.text + c.IconFileName;
  c.CaptionTitle = ini.GetString(info, "CaptionTitle", "NULL", ini_size::kCaptionTitle);
  c.BitmapButton = ini.GetInt(info, "BitmapButton", 0);
  // Only the low eight bits are kept, so there are at most 255 buttons, and the loops below use
  // this reduced count.
  c.Buttons = static_cast<uint8_t>(ini.GetInt(info, "Buttons", 2));

  c.FontCount = 0;
  if (c.BitmapButton == 0 || c.BitmapButton == 1) {
    for (int n = 1; n <= kMaxFonts && n <= c.Buttons; ++n) {
      std::string value = ini.GetString(info, "font" + std::to_string(n), "", ini_size::kFontValue);
      // The first empty value ends the list: without "font2", "font3" is not read.
      if (value.empty()) break;
      // MakeFont has to come before the move below, which takes the text out of value. A malformed
      // value leaves its slot without a font but still counts in FontCount, so users of a slot
      // must expect null.
      c.Fonts[n - 1] = MakeFont(value);
      c.FontValues[n - 1] = std::move(value);
      c.FontCount = static_cast<uint8_t>(n);
    }
  }

  // Fresh entries replace earlier ones, so Enabled is 0 until the commands are expanded.
  settings->buttons.assign(c.Buttons, LaunchButton{});
  for (int n = 1; n <= c.Buttons; ++n) {
    LaunchButton& b = settings->buttons[n - 1];
    const std::string section = button_prefix + std::to_string(n);
    b.Bitmap = ini.GetInt(section, "Bitmap", 0);
    // A button gets either its pictures or its caption and font; the other fields keep their
    // defaults.
    if (b.IsBitmapButton(c)) {
      b.Bmp = ini.GetString(section, "BMP", "NULL", ini_size::kBmp);
    } else {
      b.Text = ini.GetString(section, "Text", "NULL", ini_size::kText);
      b.Font = ini.GetInt(section, "Font", 0);
    }
    b.Sound = ini.GetString(section, "Sound", "", ini_size::kButtonSound);
    b.RawCommand = ini.GetString(section, "Command", "NULL", ini_size::kCommand);
    b.RawWorkDirectory = ini.GetString(section, "WorkDirectory", "", ini_size::kWorkDirectory);
    b.Act = static_cast<uint8_t>(ini.GetInt(section, "Act", 0));
  }
  return 1;
}

}  // namespace launcher

#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "launcher/button_value.h"
#include "launcher/launch_config.h"
#include "launcher/launch_registry.h"
#include "launcher/launch_values.h"
#include "platform/codepage.h"

// What the launcher reads at start and at every reload beside the INI file:
// the registry strings it names ("Reg1" .. "Reg" RegNum, AppCurKey,
// AppRegKey), looked up in the game's settings store, and the buttons'
// values. The input is CADRELLE.INI, a NUL byte and the store.
namespace {

void CheckName(const std::string& name) { FUZZ_CHECK(name.size() <= 12 && name.find(',') == std::string::npos); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const launcher::LauncherPlace place = [] {
    platform::SetCodepage(platform::Codepage::kCp932);
    const std::string folder = FuzzFolder() + "cadrelle/";
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) std::abort();
    launcher::LauncherPlace p;
    p.folder = launcher::MakeLauncherFolder(folder);
    p.registry_store = FuzzFolder() + "varnholt.ini";
    p.launcher_store = FuzzFolder() + "cadrelle.ini";
    return p;
  }();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string_view ini = input.substr(0, split);
  const std::string_view store = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  WriteInput("cadrelle/CADRELLE.INI", reinterpret_cast<const uint8_t*>(ini.data()), ini.size());
  WriteInput("varnholt.ini", reinterpret_cast<const uint8_t*>(store.data()), store.size());

  launcher::LauncherSettings settings;
  if (!launcher::ReadLauncherIni(place, &settings)) return 0;
  const launcher::LaunchConfig& c = settings.config;
  FUZZ_CHECK(c.RegStrings.size() == static_cast<size_t>(c.RegNum < 0 ? 0 : c.RegNum));
  for (const std::string& s : c.RegStrings) FUZZ_CHECK(s.size() < launcher::ini_size::kRegString);

  if (launcher::ResolveLaunchValues(place, &settings, [](const std::string&) {})) {
    FUZZ_CHECK(settings.reg_values.size() == c.RegStrings.size());
    for (const std::string& v : settings.reg_values) FUZZ_CHECK(v.size() <= launcher::kRegistryValueMax);
    for (const launcher::LaunchButton& b : settings.buttons) {
      FUZZ_CHECK(b.Command.size() <= launcher::kExpandedCommandMax);
      FUZZ_CHECK(b.WorkDirectory.size() <= launcher::kExpandedWorkDirectoryMax);
    }
  }

  // The installation check with the INI's key under its root and the
  // game's, and a value of it.
  const launcher::RegistryView registry(place.registry_store);
  const auto root = launcher::FindRegistryRoot(c.AppCurKey).value_or(launcher::RegistryRoot::kClassesRoot);
  for (launcher::RegistryRoot r : {root, launcher::RegistryRoot::kLocalMachine}) {
    registry.KeyExists(r, c.AppRegKey);
    std::string value;
    if (registry.ReadValue(r, c.AppRegKey, c.CaptionTitle, 16, &value)) FUZZ_CHECK(value.size() < 16);
  }

  for (const launcher::LaunchButton& b : settings.buttons) {
    if (const auto bmp = launcher::ParseBmpValue(b.Bmp))
      for (const std::string& image : bmp->images) CheckName(image);
    if (const auto text = launcher::ParseTextValue(b.Text)) FUZZ_CHECK(text->caption.size() <= 31);
  }
  return 0;
}

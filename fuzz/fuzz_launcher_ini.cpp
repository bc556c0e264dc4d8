#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "launcher/ini_file.h"
#include "launcher/launch_config.h"
#include "platform/headless/headless_system.h"

// "CADRELLE.INI" as a disc could carry it, read the way the launcher reads it
// at start and at every reload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool installed = (platform::Install(std::make_unique<platform::HeadlessSystem>()), true);
  (void)installed;
  const std::string text(reinterpret_cast<const char*>(data), size);
  launcher::IniFile ini;
  ini.LoadText(text);
  ini.GetString("Main", "Title", "", 256);
  ini.GetInt("Main", "ButtonNum", 0);
  WriteInput(launcher::kIniFileName, data, size);
  launcher::LauncherPlace place;
  place.folder = launcher::MakeLauncherFolder(FuzzFolder());
  place.registry_store = FuzzFolder() + "registry.ini";
  place.launcher_store = FuzzFolder() + "launcher.ini";
  auto settings = std::make_unique<launcher::LauncherSettings>();
  launcher::ReadLauncherIni(place, settings.get());
  return 0;
}

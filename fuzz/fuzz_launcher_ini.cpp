#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "readers/ini_file.h"

// "CADRELLE.INI" as a disc could carry it: the keys the launcher asks for at
// start and at every reload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  readers::IniFile ini;
  ini.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
  ini.GetString("Main", "Title", "", 256);
  ini.GetString("Main", "Title", "", 1);
  ini.GetString("Setup", "IconFileName", "default", 0);
  ini.GetInt("Main", "ButtonNum", 0);
  ini.GetInt("Button1", "X", -1);
  return 0;
}

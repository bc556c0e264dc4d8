/*
 * Expands the raw commands and work directories of the buttons into their final text.
 * ResolveLaunchValues needs the settings that ReadLauncherIni fills; it prepares the folders, then
 * the registry values, and only then the buttons, whose reserved words draw on both.
 * ExpandLaunchString shows no message itself but reports through its Expansion. The caller shows
 * an unknown word and carries on, while an overflow or a malformed registry string ends the work
 * with 0.
 */
#include "launcher/launch_values.h"

#include <cstdio>

namespace launcher {
namespace {

constexpr const char* kRegistryError = "REGセクションの記述に誤りがあります";
constexpr const char* kCommandOverflow = "構文解析中にﾊﾞｯﾌｧがｵｰﾊﾞｰﾌﾛｰしました。(szCommand)";
constexpr const char* kWorkDirectoryOverflow = "構文解析中にﾊﾞｯﾌｧがｵｰﾊﾞｰﾌﾛｰしました。(szWorkDirectory)";
constexpr const char* kUnknownWordFormat = "QUENMOR.INIﾌｧｲﾙの予約語記述に誤りがあります。\n %s";

// A word for a registry string the INI did not give expands to nothing. The empty string is static
// because a reference to it is returned.
const std::string& RegValue(const std::vector<std::string>& values, size_t k) {
  static const std::string none;
  return k < values.size() ? values[k] : none;
}

std::string UnknownWordMessage(const std::string& rest) {
  // The rest comes from a value of at most a few hundred bytes.
  std::vector<char> text(rest.size() + 128);
  std::snprintf(text.data(), text.size(), kUnknownWordFormat, rest.c_str());
  return text.data();
}

}  // namespace

// Quoted text and reserved words are joined without separators: "<a b> + <c>" gives "a bc". On an
// early return the output keeps what was gathered so far.
Expansion ExpandLaunchString(std::string_view input, const LaunchDirs& dirs, const std::vector<std::string>& reg_values,
                             size_t limit, std::string* output, int* enabled) {
  Expansion e;
  output->clear();
  auto add = [&](std::string_view text) {
    // A piece is added whole or not at all: at limit 300, 11 bytes after 290 overflow and the 290
    // stay.
    if (output->size() + text.size() > limit) {
      e.result = Expansion::kOverflow;
      return false;
    }
    output->append(text);
    return true;
  };
  size_t i = 0;
  while (i < input.size()) {
    const char c = input[i];
    if (c == '+' || c == ' ') {
      ++i;
    } else if (c == '<') {
      const size_t close = input.find('>', i + 1);
      if (close == std::string_view::npos) return e;
      if (!add(input.substr(i + 1, close - i - 1))) return e;
      i = close + 1;
    } else if (c == '%') {
      const std::string_view rest = input.substr(i);
      const LaunchReservedWord* match = nullptr;
      // The first entry that begins the rest wins, so a word that is the start of another must
      // stand after it in the table.
      for (const LaunchReservedWord& w : LaunchReservedWords)
        if (rest.starts_with(w.word)) {
          match = &w;
          break;
        }
      if (!match) {
        e.result = Expansion::kUnknownWord;
        e.rest = std::string(rest);
        return e;
      }
      i += std::string_view(match->word).size();
      bool fits = true;
      switch (match->meaning) {
        case ReservedWord::kWinDir: fits = add(dirs.WindowsFolder); break;
        case ReservedWord::kSrcDir: fits = add(dirs.SourceFolder); break;
        case ReservedWord::kCdDrive: fits = add(dirs.DriveRoot); break;
        case ReservedWord::kReg1: fits = add(RegValue(reg_values, 0)); break;
        case ReservedWord::kReg2: fits = add(RegValue(reg_values, 1)); break;
        case ReservedWord::kReg3: fits = add(RegValue(reg_values, 2)); break;
        case ReservedWord::kReg4: fits = add(RegValue(reg_values, 3)); break;
        case ReservedWord::kReg5: fits = add(RegValue(reg_values, 4)); break;
        case ReservedWord::kSpace: fits = add(" "); break;
        case ReservedWord::kWinSysDir: fits = add(dirs.SystemFolder); break;
        // Ends the expansion at once; anything behind this word is not read.
        case ReservedWord::kDisable:
          *enabled = 0;
          return e;
        case ReservedWord::kNone: fits = add(kNoneCommand); break;
        case ReservedWord::kQuit: fits = add(kQuitCommand); break;
      }
      if (!fits) return e;
    } else {
      // Any other character ends the text without an error, so the default "NULL" of a missing
      // command gives an empty string.
      return e;
    }
  }
  return e;
}

int ResolveLaunchValues(const LauncherPlace& place, LauncherSettings* settings,
                        const std::function<void(const std::string&)>& show_error) {
  LaunchConfig& c = settings->config;
  settings->dirs = MakeLaunchDirs(place.folder, place.launcher_store);
  settings->reg_values.assign(c.RegStrings.size(), std::string());

  const RegistryView registry(place.registry_store);
  for (size_t k = 0; k < c.RegStrings.size(); ++k) {
    const std::string& s = c.RegStrings[k];
    const size_t first = s.find(',');
    // Root, subkey and value name are parted by the first two commas, as in
    // "HKEY_LOCAL_MACHINE,Soft\App,Path"; later commas belong to the name.
    const size_t second = first == std::string::npos ? std::string::npos : s.find(',', first + 1);
    const auto root = FindRegistryRoot(s.substr(0, first));
    if (!root || second == std::string::npos) {
      show_error(kRegistryError);
      return 0;
    }
    const std::string subkey = s.substr(first + 1, second - first - 1);
    const std::string name = s.substr(second + 1);
    std::string value;
    // A value that is missing or too long is no error: its slot stays empty, and the others keep
    // their numbers.
    if (registry.ReadValue(*root, subkey, name, kRegistryValueMax + 1, &value)) settings->reg_values[k] = value;
  }

  for (LaunchButton& b : settings->buttons) {
    // Set before the expansion, which only ever clears it.
    b.Enabled = 1;
    Expansion e = ExpandLaunchString(b.RawCommand, settings->dirs, settings->reg_values, kExpandedCommandMax,
                                     &b.Command, &b.Enabled);
    if (e.result == Expansion::kUnknownWord) show_error(UnknownWordMessage(e.rest));
    if (e.result == Expansion::kOverflow) {
      show_error(kCommandOverflow);
      return 0;
    }
    // A disabling word in the work directory clears just this local, so the button itself stays
    // enabled.
    int folder_enabled = 1;
    e = ExpandLaunchString(b.RawWorkDirectory, settings->dirs, settings->reg_values, kExpandedWorkDirectoryMax,
                           &b.WorkDirectory, &folder_enabled);
    if (e.result == Expansion::kUnknownWord) show_error(UnknownWordMessage(e.rest));
    if (e.result == Expansion::kOverflow) {
      show_error(kWorkDirectoryOverflow);
      return 0;
    }
  }
  return 1;
}

}  // namespace launcher

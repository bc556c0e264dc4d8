/*
 * Reads the options, installs a headless platform system, registers the game's scenes and runs the
 * script against them. Wrong usage or a script that cannot be opened ends with 2 before anything
 * is installed; after that the runner's code is the exit code.
 */
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "playtest_script.h"
#include "scene_wiring.h"

namespace {

int Usage() {
  std::cerr << "usage: playtest [--update] [--golden FOLDER] [--last-screen FILE] SCRIPT\n"
               "  the stored screens lie in FOLDER, by default the folder golden/ beside SCRIPT;\n"
               "  --update stores the screens the script expects instead of comparing them;\n"
               "  --last-screen writes the screen as the run ended to FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  PlaytestOptions options;
  std::string script_path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--update") {
      options.update = true;
    } else if (arg == "--golden" && i + 1 < argc) {
      options.golden_folder = argv[++i];
    } else if (arg == "--last-screen" && i + 1 < argc) {
      options.last_screen = argv[++i];
    } else if (arg.starts_with("--") || !script_path.empty()) {
      // Also reached when --golden or --last-screen is the final argument and so has no value.
      return Usage();
    } else {
      script_path = arg;
    }
  }
  if (script_path.empty()) return Usage();
  if (options.golden_folder.empty()) {
    const size_t slash = script_path.rfind('/');
    // The slash is kept in the prefix: "tests/a.txt" gives "tests/golden", and plain "a.txt" gives
    // "golden".
    options.golden_folder = (slash == std::string::npos ? std::string() : script_path.substr(0, slash + 1)) + "golden";
  }
  // Screen names are appended directly to the folder, so it must end in a slash.
  if (!options.golden_folder.ends_with('/')) options.golden_folder += '/';
  std::ifstream script(script_path);
  if (!script) {
    std::cerr << "playtest: cannot open " << script_path << "\n";
    return 2;
  }
  auto owned = std::make_unique<platform::HeadlessSystem>();
  // Install takes over the ownership, so this pointer is what the runner uses until the system is
  // removed below.
  platform::HeadlessSystem* sys = owned.get();
  platform::Install(std::move(owned));
  RegisterGameScenes();
  const int code = RunPlaytest(script, options, std::cout, std::cerr, *sys);
  platform::Install(nullptr);
  return code;
}

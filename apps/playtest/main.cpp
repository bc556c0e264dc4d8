#include <fstream>
#include <iostream>
#include <memory>

#include "playtest_script.h"
#include "scene_wiring.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: playtest SCRIPT\n";
    return 2;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << "playtest: cannot open " << argv[1] << "\n";
    return 2;
  }
  auto owned = std::make_unique<platform::HeadlessSystem>();
  platform::HeadlessSystem* sys = owned.get();
  platform::Install(std::move(owned));
  RegisterGameScenes();
  const int code = RunPlaytest(script, std::cout, std::cerr, *sys);
  platform::Install(nullptr);
  return code;
}

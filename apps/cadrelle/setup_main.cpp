// cadrelle-setup [TYPE]: records an installation from the disc this program
// sits on, as the disc's set-up program did: "SetupType" (TYPE, by default a
// full installation) and "SetupSource" (this program's folder) in the game's
// settings. The launcher that started it then finds the game installed.
#include <cstdio>
#include <string>

#include "engine/media/registry.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  const char* type = argc > 1 ? argv[1] : "Full";
  const std::string source = platform::ProgramFolder();
  if (!engine::RegWriteString("SetupType", type) || !engine::RegWriteString("SetupSource", source.c_str())) {
    std::fprintf(stderr, "cadrelle-setup: cannot write the settings\n");
    return 1;
  }
  std::printf("cadrelle-setup: installed (%s) from %s\n", type, source.c_str());
  return 0;
}

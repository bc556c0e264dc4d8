// The process the signal tests end: the real backend holding the running
// copy's lock, then either a message box or a message loop. Prints "ready"
// once it holds the lock and has its window.
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_system.h"

int main(int argc, char** argv) {
  const bool box = argc > 1 && std::strcmp(argv[1], "box") == 0;
  platform::Install(platform::CreateSdlSystem());
  platform::System& sys = *platform::Current();
  if (!sys.ClaimSingleInstance("signal-target")) return 10;
  if (!sys.OpenWindow("Signal", 320, 240)) return 11;
  std::printf("ready\n");
  std::fflush(stdout);
  int code = 0;
  if (box) {
    sys.MessageBox("Waiting for a signal", "Box", platform::BoxIcon::kQuestion, platform::BoxButtons::kYesNo);
    code = 3;  // the box went away by itself
  } else {
    for (;;) {
      platform::Message m;
      if (!sys.PeekMessage(&m)) {
        sys.Sleep(5);
        continue;
      }
      if (m.kind == platform::MessageKind::kQuit) break;
    }
    code = 7;
  }
  platform::Install(nullptr);
  return code;
}

/*
 * Runs the launcher menu on the SDL backend and returns its result as the exit code.
 */
#include "launcher/launcher.h"
#include "platform/sdl/sdl_system.h"

int main() {
  platform::SetCodepage(platform::Codepage::kCp932);
  platform::Install(platform::CreateSdlSystem());
  int code = 0;
  {
    // The inner scope destroys the menu while the platform system is still installed.
    launcher::Launcher menu(launcher::DefaultLauncherPlace(), launcher::MakeProcessStarter());
    code = menu.Main();
  }
  platform::Install(nullptr);
  return code;
}

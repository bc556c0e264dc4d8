/*
 * Installs the SDL platform and registers the scenes before the engine starts, then runs the main
 * loop; a failed start returns early, without the loop or StopGame.
 */
#include "engine/shell/app_shell.h"
#include "platform/sdl/sdl_system.h"
#include "scene_wiring.h"

// The command line is ignored, as it always was.
int main() {
  platform::Install(platform::CreateSdlSystem());
  RegisterGameScenes();
  const engine::StartResult started = engine::StartGame();
  if (started == engine::kOtherCopyRunning) return 0;
  if (started != engine::kStarted) return started == engine::kNoDisplayDriver ? 255 : 1;
  engine::RunMainLoop();
  const int code = engine::StopGame();
  platform::Install(nullptr);
  return code;
}

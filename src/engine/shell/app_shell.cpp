/*
 * Brings the game up, runs its main loop and takes it down again. StartGame fits the display mode,
 * claims the single instance and opens the window with sound and display; each loop pass then
 * sleeps, runs the scene's frame and the movie's events and handles at most one message. Closing
 * travels through the queue: a close command posts a close, the close tears the window down and
 * posts quit, and quit ends the loop. The steps share ShellState: the desktop mode to put back,
 * whether the window lives and whether a nested loop took the quit message.
 */
#include "engine/shell/app_shell.h"

#include <cstdio>

#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/message_box.h"
#include "engine/shell/nested_pump.h"
#include "engine/shell/screen.h"

#include "engine/media/media_folders.h"
#include "engine/movie/movie_player.h"
#include "engine/sound/sound_slots.h"
#include "engine/ui/dialog_skin.h"

namespace engine {
namespace {

constexpr const char* kClassName = "Varnholt";

struct ShellState {
  platform::DisplayMode saved_mode;
  bool mode_saved = false;
  bool quit_flag = false;
  bool window_alive = false;
};

ShellState& State() {
  static ShellState s;
  return s;
}

// Needs an installed backend: StartGame stops early without one, and RestoreDisplayMode checks for
// itself.
platform::System& Sys() { return *platform::Current(); }

// Walks the offered modes until the index runs out; *out stays untouched when none equals the
// desktop's.
int FindCurrentDisplayMode(platform::DisplayMode* out) {
  const platform::DisplayMode now = Sys().DesktopMode();
  platform::DisplayMode m;
  for (int i = 0; Sys().EnumDisplayMode(i, &m); ++i) {
    if (m == now) {
      *out = m;
      return 1;
    }
  }
  return 0;
}

int SetDisplayMode(const platform::DisplayMode& mode) {
  switch (Sys().ChangeDisplayMode(mode)) {
    case platform::ModeChange::kDone:
      return 1;
    case platform::ModeChange::kNeedsRestart:
      ShowMessageBox("디스플레이 모드를 하이컬러(16비트)로 바꾸기위해 재기동하여야 합니다. 지금 재기동 하겠습니까?", "재기동",
                     platform::BoxIcon::kQuestion, platform::BoxButtons::kYesNo);
      // The game does not restart the computer; either answer ends the start.
      std::fprintf(stderr, "varnholt: the display can only switch to %dx%d after a restart\n", mode.width, mode.height);
      return 0;
    case platform::ModeChange::kFailed:
      std::fprintf(stderr, "varnholt: the display cannot switch to %dx%d at %d bits per pixel\n", mode.width,
                   mode.height, mode.bits);
      return 0;
  }
  return 0;
}

// Window creation: what the original did at its window's creation message.
int CreateMainWindow() {
  // Comes before the window, so a failure here leaves nothing to undo.
  if (!SetupMediaFolders()) return 0;
  if (!Sys().OpenWindow(kClassName, ScreenWidth, ScreenHeight)) return 0;
  State().window_alive = true;
  StartSound();  // a game without sound still runs
  if (!InitDisplay()) {
    // Undoes the steps above in reverse; with window_alive cleared, a later StopGame does not tear
    // down a second time.
    ShutdownSound();
    Sys().CloseWindow();
    State().window_alive = false;
    std::fprintf(stderr, "varnholt: the display could not be set up\n");
    return 0;
  }
  LoadDialogSkin();  // windows still work without it, only bare
  Present();
  return 1;
}

void DestroyMainWindow() {
  if (!State().window_alive) return;
  // Cleared before the work starts, so a second close, a destroy message or StopGame finds nothing
  // left to do.
  State().window_alive = false;
  Sys().KillTimer(1);
  // Scenes go first, while the skin, the display and the sound still exist.
  CloseScenes();
  FreeDialogSkin();
  ReleaseDisplay();
  ShutdownSound();
  SceneManager::Instance().SetMode(-1);
  RestoreDisplayMode();
  Sys().CloseWindow();
  // PumpOneMessage answers this message with false, which ends RunMainLoop.
  Sys().PostMessage({platform::MessageKind::kQuit, Sys().Ticks()});
}

}  // namespace

// Each way out with 0 leaves one line on standard error.
int EnsureHighColorMode() {
  platform::DisplayMode saved;
  if (!FindCurrentDisplayMode(&saved)) {
    std::fprintf(stderr, "varnholt: the desktop's display mode is not among the modes it offers\n");
    return 0;
  }
  State().saved_mode = saved;
  State().mode_saved = true;
  if (saved.width == ScreenWidth && saved.height == ScreenHeight) return 1;
  // Only the size is changed: 800x600 at 16 bits asks for 640x480 at 16 bits, while 800x600 at 32
  // bits ends the start below.
  if (saved.bits == 16) {
    platform::DisplayMode want = saved;
    want.width = ScreenWidth;
    want.height = ScreenHeight;
    if (SetDisplayMode(want)) return 1;
    // The switch did not happen, so RestoreDisplayMode must have nothing to put back.
    State().mode_saved = false;
    return 0;
  }
  ShowMessageBox("디스플레이 모드를 하이컬러 (16비트)모드로 바꾸고 실행하여 주십시요", "Varnholt",
                 platform::BoxIcon::kWarning, platform::BoxButtons::kOk);
  std::fprintf(stderr, "varnholt: the desktop shows %dx%d at %d bits per pixel; the game needs 16 bits\n", saved.width,
               saved.height, saved.bits);
  State().mode_saved = false;
  return 0;
}

int RestoreDisplayMode() {
  if (!State().mode_saved || !platform::Current()) return 0;
  // Already back, so no needless mode switch; this also makes repeated calls harmless.
  if (Sys().DesktopMode() == State().saved_mode) return 1;
  return Sys().ChangeDisplayMode(State().saved_mode) == platform::ModeChange::kDone ? 1 : 0;
}

StartResult StartGame() {
  if (!platform::Current()) {
    ShowMessageBox("Varnholt에는 DirectX5, DirectXMedia가 필요합니다. 인스톨을 실행하여 주십시요", "Varnholt",
                   platform::BoxIcon::kWarning, platform::BoxButtons::kOk);
    std::fprintf(stderr, "varnholt: no display system to run on\n");
    return kNoDisplayDriver;
  }
  platform::SetCodepage(platform::Codepage::kCp949);
  // Drops what an earlier start in the same process left behind.
  State() = ShellState{};
  if (!EnsureHighColorMode()) return kStartFailed;
  if (!Sys().ClaimSingleInstance("varnholt")) {
    // The display mode may have been switched by now, so each failure from here on puts it back.
    RestoreDisplayMode();
    return kOtherCopyRunning;
  }
  if (!CreateMainWindow()) {
    RestoreDisplayMode();
    return kStartFailed;
  }
  InitMoviePlayer();
  return kStarted;
}

void HandleMainWindowMessage(const platform::Message& msg) {
  using platform::MessageKind;
  switch (msg.kind) {
    case MessageKind::kPaint:
      Present();
      break;
    case MessageKind::kMinimize:
      Sys().RestoreWindow();
      break;
    case MessageKind::kCloseCommand:
      // Only queues the close: teardown waits until the message is taken from the queue, outside
      // this handler.
      if (CanCloseMainWindow()) Sys().PostMessage({MessageKind::kClose, Sys().Ticks()});
      break;
    case MessageKind::kClose:
    case MessageKind::kDestroy:
      DestroyMainWindow();
      break;
    case MessageKind::kTimer:
    case MessageKind::kMouseMove:
    case MessageKind::kLButtonDown:
    case MessageKind::kLButtonUp:
    case MessageKind::kLButtonDblClk:
    case MessageKind::kRButtonDown:
    case MessageKind::kRButtonUp:
    case MessageKind::kKeyDown:
      SceneManager::Instance().Route(msg);
      break;
    default:
      break;
  }
  SceneManager::Instance().CollectDeferred();
}

bool PumpOneMessage() {
  platform::Message msg;
  // An empty queue is no reason to stop, so it counts as true.
  if (!Sys().PeekMessage(&msg)) return true;
  if (msg.kind == platform::MessageKind::kQuit) return false;
  HandleMainWindowMessage(msg);
  return true;
}

void SetQuitFlag() { State().quit_flag = true; }

void SendMainWindowMessage(const platform::Message& msg) { HandleMainWindowMessage(msg); }

void PostMainWindowMessage(platform::MessageKind kind, uint32_t value) {
  // Without a backend (tools, readers under test) there is no window to tell.
  if (platform::System* sys = platform::Current()) sys->PostMessage({kind, sys->Ticks(), 0, 0, value});
}

bool RunMainLoopPass() {
  // Cleared first, so the test at the end sees only a quit that a nested loop took during this
  // pass, in the scene's frame or while handling the message.
  State().quit_flag = false;
  WaitForPass();
  SceneTick();
  PollMovieEvents();
  if (!PumpOneMessage()) return false;
  return !State().quit_flag;
}

void RunMainLoop() {
  while (RunMainLoopPass()) {
  }
}

int StopGame() {
  // Does nothing after a normal close; it matters when the loop ended without one.
  DestroyMainWindow();
  if (IsMovieStarted()) StopMovie();
  CloseMovie();
  return 0;
}

}  // namespace engine

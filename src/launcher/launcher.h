#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/bmp_button.h"
#include "launcher/child_window.h"
#include "launcher/launch_config.h"
#include "launcher/launcher_messages.h"
#include "launcher/launcher_sound.h"
#include "launcher/program_starter.h"
#include "launcher/window_frame.h"
#include "platform/system.h"
#include "platform/text.h"
#include "readers/dib.h"

namespace launcher {

// The class name of the launcher's window, also the name by which a second
// copy finds the first.
inline constexpr const char* kLauncherClassName = "CadrelleApplicationTLMS";
inline constexpr uint32_t kHoverTimer = 1;
inline constexpr uint32_t kHoverTimerMs = 200;

// The start-up menu: one window the size of its background picture with the
// buttons of its INI file, which start programs as new processes. Runs on the
// installed platform backend.
class Launcher : public WindowHost {
 public:
  Launcher(LauncherPlace place, std::unique_ptr<ProgramStarter> starter);
  ~Launcher() override;

  // The whole program: start-up, window, message loop. The exit code.
  int Main();

  // Reads the configuration, refuses a second copy, prepares the icon and
  // expands the values. 0: the launcher ends without a window.
  int InitLauncher();
  // Creates the (hidden) main window; WM_CREATE follows at once.
  bool CreateMainWindow();
  // Runs messages until the window is gone; the exit code.
  int Run();
  // Dispatches the next message, or paints when none waits; false when
  // nothing was to be done.
  bool PumpOnce();
  // Pumps until no message waits and nothing needs painting (tests).
  void RunUntilIdle();
  // The window procedure. Mouse positions are window coordinates.
  void Dispatch(const platform::Message& msg);

  void OnLauncherCommand(uint32_t id);
  void CreateLauncherButton(int i);
  int LaunchButtonCommand(int i, uint8_t act);
  int ReloadLauncher();
  int LoadBackground(const std::string& path);
  void FreeBackground();
  void FitWindowToBackground();
  void ShowLauncherError(const std::string& text);
  // The one line on standard error of a start or reload that ends the launcher.
  void ReportEnd(const std::string& why) const;

  // --- state, for the program and for tests ---
  bool Quit() const { return quit_; }
  bool WindowAlive() const { return window_alive_; }
  bool CloseEnabled() const { return close_enabled_; }
  bool BackgroundReady() const { return background_ready_; }
  const LauncherSettings& Settings() const { return *settings_; }
  const LaunchButton* GetLaunchButton(int i) const;
  ChildWindow* GetLaunchButtonWindow(int i) const;
  BmpButtonGroup& BmpButtons() { return bmp_group_; }
  const WindowFrame& Frame() const { return frame_; }
  const platform::Font* SystemFont() const { return system_font_.get(); }
  // Stops a loop of the launcher after this many idle waits in a row (tests
  // whose script runs dry); 0 waits for ever.
  void SetIdleLimit(int waits) { idle_limit_ = waits; }

  // --- WindowHost ---
  void RepaintNow() override;
  void PostCommand(int id) override;
  void SendCommand(int id) override { Dispatch(CommandMessage(static_cast<uint32_t>(id))); }
  void SetCapture(ChildWindow* child) override { capture_ = child; }
  void ReleaseCapture() override { capture_ = nullptr; }
  bool IsActive() const override { return active_; }
  void PlaySoundToEnd(const std::string& name) override;
  bool WaitMessage(platform::Message* msg) override;
  void DispatchMessage(const platform::Message& msg) override { Dispatch(msg); }

 private:
  platform::System& Sys() const { return *platform::Current(); }
  void OnCreate();
  void OnTimer();
  void OnProgramEnded();
  void OnMouse(const platform::Message& msg);
  // Closes the window and ends Run with exit_code (non-zero after an error).
  void DestroyWindow(int exit_code = 0);
  void DestroyButtons();
  void SetButtonsEnabled(bool enabled);
  void Paint();
  void PaintBackground(platform::Surface& target, platform::Point origin);
  platform::Message ToClient(const platform::Message& msg) const;
  ChildWindow* ChildAt(platform::Point client) const;
  std::function<void(const std::string&)> ErrorSink();

  LauncherPlace place_;
  std::unique_ptr<ProgramStarter> starter_;
  std::unique_ptr<LauncherSettings> settings_;
  std::unique_ptr<platform::Surface> icon_;
  std::unique_ptr<platform::Font> system_font_;
  SoundPlayer sound_;

  // The window.
  bool window_alive_ = false;
  bool window_shown_ = false;
  bool caption_style_ = true;  // the frame the window was created with
  std::string title_;
  WindowFrame frame_;
  std::unique_ptr<platform::Surface> picture_;  // the whole window as drawn
  bool dirty_ = false;
  bool active_ = false;
  bool close_enabled_ = true;
  bool quit_ = false;
  int exit_code_ = 0;
  bool another_copy_ = false;

  // The background picture.
  std::optional<readers::PackedDib> background_dib_;
  std::optional<std::vector<platform::ColorRef>> palette_;
  std::unique_ptr<platform::Surface> background_;
  bool background_ready_ = false;

  // The buttons, by number; none where creation failed.
  std::vector<std::unique_ptr<ChildWindow>> windows_;
  // Windows destroyed while their own code may still be running; freed when
  // the loop comes round.
  std::vector<std::unique_ptr<ChildWindow>> retired_;
  BmpButtonGroup bmp_group_;
  ChildWindow* capture_ = nullptr;

  // While a bitmap button holds the mouse, messages that would rebuild or
  // close the window wait here.
  int press_depth_ = 0;
  std::vector<platform::Message> deferred_;
  int idle_limit_ = 0;
};

}  // namespace launcher

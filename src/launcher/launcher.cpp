/*
 * Runs the start-up menu from reading its configuration to the exit code: Main prepares the
 * settings, creates a window that stays hidden at first, and loops in PumpOnce until quit_ is set.
 * Messages go through Dispatch, which passes mouse input to a button and commands to
 * OnLauncherCommand. Changes set dirty_, and Paint redraws the whole picture. InitLauncher must
 * come before CreateMainWindow, which takes its caption and sound from settings_. Destroyed
 * buttons move to retired_ and are freed at the next PumpOnce, because their own code may still be
 * on the stack.
 */
#include "launcher/launcher.h"

#include <cstdio>

#include "launcher/launch_values.h"
#include "launcher/launcher_dib.h"
#include "launcher/launcher_icon.h"

namespace launcher {
namespace {

// The launcher's messages have the system's default caption.
constexpr const char* kBoxCaption = "エラー";
// Text buttons without a font of their own.
constexpr const char* kSystemFace = "ＭＳ Ｐゴシック";
constexpr int kSystemFontHeight = 16;

// Kinds whose x and y are a position in the window: ToClient shifts just these, and Dispatch hands
// them to OnMouse.
bool IsMouse(platform::MessageKind k) {
  using platform::MessageKind;
  return k == MessageKind::kMouseMove || k == MessageKind::kLButtonDown || k == MessageKind::kLButtonUp ||
         k == MessageKind::kLButtonDblClk || k == MessageKind::kRButtonDown || k == MessageKind::kRButtonUp ||
         k == MessageKind::kRButtonDblClk;
}

}  // namespace

Launcher::Launcher(LauncherPlace place, std::unique_ptr<ProgramStarter> starter)
    : place_(std::move(place)), starter_(std::move(starter)), settings_(std::make_unique<LauncherSettings>()) {}

// The buttons must be gone while bmp_group_ and the configuration's fonts, which they were created
// with, still exist. Left to the members' own destruction, bmp_group_ would go first, being
// declared after windows_ and retired_.
Launcher::~Launcher() {
  DestroyButtons();
  retired_.clear();
  settings_.reset();
}

int Launcher::Main() {
  // Ending on an error is a failure; leaving the front to a running copy is not.
  if (!InitLauncher()) return another_copy_ ? 0 : 1;
  if (!CreateMainWindow()) return 1;
  return Run();
}

std::function<void(const std::string&)> Launcher::ErrorSink() {
  return [this](const std::string& text) { ShowLauncherError(text); };
}

void Launcher::ShowLauncherError(const std::string& text) {
  Sys().MessageBox(text, kBoxCaption, platform::BoxIcon::kWarning, platform::BoxButtons::kOk);
}

void Launcher::ReportEnd(const std::string& why) const {
  std::fprintf(stderr, "cadrelle: %s\n", platform::ToUtf8(why).c_str());
}

int Launcher::InitLauncher() {
  settings_ = std::make_unique<LauncherSettings>();
  system_font_ = platform::Font::Create(kSystemFace, kSystemFontHeight, true, platform::Codepage::kCp932);
  // Comes before the single-instance claim, so a failure here gives exit code 1 even when another
  // copy is running.
  if (!ReadLauncherIni(place_, settings_.get())) {
    ReportEnd(place_.folder.text + kIniFileName + ": too many registry strings (RegNum)");
    return 0;
  }
  if (!Sys().ClaimSingleInstance(kLauncherClassName)) {
    another_copy_ = true;  // the running copy comes to the front
    return 0;
  }
  const LaunchConfig& c = settings_->config;
  icon_ = LoadLauncherIcon(ResolveInLauncherFolder(place_.folder, c.IconFileName), c.IconNumber);
  if (icon_) Sys().SetWindowIcon(*icon_);
  if (!ResolveLaunchValues(place_, settings_.get(), ErrorSink())) {
    ReportEnd(place_.folder.text + kIniFileName + ": a registry string, command or folder cannot be used");
    return 0;
  }
  return 1;
}

bool Launcher::CreateMainWindow() {
  const LaunchConfig& c = settings_->config;
  // Fixed for the life of the window: ReloadLauncher takes over a new title but keeps this frame
  // style.
  caption_style_ = c.Caption != 0;
  title_ = caption_style_ ? c.CaptionTitle : std::string();
  window_alive_ = true;
  // Hidden and without a size until the background is loaded.
  OnCreate();
  return true;
}

void Launcher::OnCreate() {
  const LaunchConfig& c = settings_->config;
  if (!c.Sound.empty()) sound_.PlayAsync(ResolveInLauncherFolder(place_.folder, c.Sound));
  Sys().SetTimer(kHoverTimer, kHoverTimerMs);
  // Posted, not called, so that the load runs inside the message loop. The window appears when
  // that load reaches FitWindowToBackground.
  Sys().PostMessage(CommandMessage(kCommandLoad));
}

int Launcher::Run() {
  while (!quit_)
    if (!PumpOnce()) Sys().WaitMessage(platform::kWaitForever);
  return exit_code_;
}

bool Launcher::PumpOnce() {
  // A nested loop during a click takes its messages through WaitMessage, which leaves retired_
  // alone, so a button destroyed by its own click lives until control is back here.
  retired_.clear();
  if (quit_) return false;
  platform::Message m;
  if (Sys().PeekMessage(&m)) {
    Dispatch(m);
    return true;
  }
  // Painting waits until the queue is empty, so several changes in a row cost one Paint.
  if (dirty_ && window_shown_) {
    Paint();
    return true;
  }
  return false;
}

void Launcher::RunUntilIdle() {
  while (PumpOnce()) {
  }
}

// Hands a nested loop its next message undispatched, with mouse positions already in client
// coordinates, and paints while it waits. False tells that loop to stop: the launcher is quitting
// or the idle limit is used up.
bool Launcher::WaitMessage(platform::Message* msg) {
  for (int idle = 0;;) {
    if (quit_) return false;
    platform::Message m;
    if (Sys().PeekMessage(&m)) {
      // Dispatched here so that quit_ and exit_code_ are set for the outer loop too; returning
      // false alone would end just the nested one.
      if (m.kind == platform::MessageKind::kQuit) {
        Dispatch(m);
        return false;
      }
      *msg = ToClient(m);
      return true;
    }
    if (dirty_ && window_shown_) {
      Paint();
      continue;
    }
    // With a limit of 3, three waits pass and the fourth idle look returns false.
    if (idle_limit_ > 0 && ++idle > idle_limit_) return false;
    Sys().WaitMessage(platform::kWaitForever);
  }
}

void Launcher::PostCommand(int id) { Sys().PostMessage(CommandMessage(static_cast<uint32_t>(id))); }

void Launcher::PlaySoundToEnd(const std::string& name) {
  sound_.PlayToEnd(ResolveInLauncherFolder(place_.folder, name));
}

void Launcher::Dispatch(const platform::Message& msg) {
  using platform::MessageKind;
  if (IsMouse(msg.kind)) {
    OnMouse(msg);
    return;
  }
  switch (msg.kind) {
    case MessageKind::kTimer:
      if (msg.value == kHoverTimer) OnTimer();
      break;
    case MessageKind::kPaint:
      dirty_ = true;
      break;
    case MessageKind::kActivate:
      active_ = msg.value != 0;
      break;
    case MessageKind::kCloseCommand:
    case MessageKind::kClose:
      // A close would destroy the button whose press is still being handled, so it is kept until
      // OnMouse has unwound. With no press running, a close while close_enabled_ is false is
      // dropped, not kept.
      if (press_depth_ > 0) {
        deferred_.push_back(msg);
      } else if (close_enabled_) {
        DestroyWindow();
      }
      break;
    case MessageKind::kUser:
      // SendCommand arrives here too, so a command sent during a press also waits until the press
      // is over.
      if (press_depth_ > 0) {
        deferred_.push_back(msg);
      } else if (msg.value == kProgramEnded) {
        OnProgramEnded();
      } else {
        OnLauncherCommand(msg.value);
      }
      break;
    case MessageKind::kQuit:
      quit_ = true;
      exit_code_ = static_cast<int>(msg.value);
      break;
    default:
      break;
  }
}

platform::Message Launcher::ToClient(const platform::Message& msg) const {
  platform::Message m = msg;
  if (IsMouse(m.kind)) {
    // With a client origin of (4, 24), the window position (104, 74) becomes (100, 50).
    m.x -= frame_.client_origin.x;
    m.y -= frame_.client_origin.y;
  }
  return m;
}

ChildWindow* Launcher::ChildAt(platform::Point p) const {
  // Later windows lie above earlier ones; a disabled one hands its input to
  // the launcher.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    ChildWindow* w = it->get();
    // The topmost window under the point decides; the search does not go on to one beneath a
    // disabled window.
    if (w && w->Bounds().Contains(p.x, p.y)) return w->WindowEnabled() ? w : nullptr;
  }
  return nullptr;
}

void Launcher::OnMouse(const platform::Message& msg) {
  using platform::MessageKind;
  const platform::Message m = ToClient(msg);
  const platform::Point p{m.x, m.y};
  // A captured button gets the input wherever the pointer is, so it also sees a release outside
  // its bounds.
  ChildWindow* target = capture_ ? capture_ : ChildAt(p);
  if (!target) {
    if (m.kind == MessageKind::kMouseMove) bmp_group_.ClearHotBmpBtn();
    return;
  }
  switch (m.kind) {
    case MessageKind::kMouseMove:
      target->OnMouseMove(p);
      break;
    case MessageKind::kLButtonDown:
    case MessageKind::kLButtonDblClk: {
      // Neither window class asks for double clicks: a second click is a click.
      ++press_depth_;
      // Counted rather than flagged, because a nested loop can dispatch another button-down before
      // this call returns; the deferred messages wait for the outermost one.
      target->OnLButtonDown(p);
      if (--press_depth_ == 0 && !deferred_.empty()) {
        std::vector<platform::Message> waiting;
        // Swapped out first, since dispatching a message may add to deferred_ during the
        // iteration. Messages keep their order of arrival, and once one sets quit_ the rest are
        // dropped.
        waiting.swap(deferred_);
        for (const platform::Message& w : waiting) {
          if (quit_) break;
          Dispatch(w);
        }
      }
      break;
    }
    case MessageKind::kLButtonUp:
      target->OnLButtonUp(p);
      break;
    default:
      break;
  }
}

// Makes up for the moves that stop arriving once the pointer has left the client area. A posted
// move that hits no child makes OnMouse clear the hot bitmap button.
void Launcher::OnTimer() {
  platform::Point p;
  const bool over = Sys().PointerInWindow(&p);
  const platform::Rect client{frame_.client_origin.x, frame_.client_origin.y,
                              frame_.client_origin.x + frame_.client.cx, frame_.client_origin.y + frame_.client.cy};
  if (over && client.Contains(p.x, p.y)) return;
  platform::Message move;
  move.kind = platform::MessageKind::kMouseMove;
  move.x = p.x;
  move.y = p.y;
  Sys().PostMessage(move);
}

void Launcher::OnProgramEnded() {
  // Done before the reload, while settings_ still tells which kind of buttons exists.
  SetButtonsEnabled(true);
  close_enabled_ = true;
  if (!ReloadLauncher()) {
    // Its message has been shown; a half-read configuration is not run.
    DestroyWindow(1);
    return;
  }
  // The reload leaves the window without background and buttons; this command builds both from the
  // new settings.
  Sys().PostMessage(CommandMessage(kCommandLoad));
  dirty_ = true;
}

// Enabling does not look at a button's own Enabled value; the rebuild after a reload applies it
// again.
void Launcher::SetButtonsEnabled(bool enabled) {
  if (settings_->config.BitmapButton == 1) {
    bmp_group_.SetAllBmpBtnStates(enabled ? kBmpNormal : kBmpDisabled);
    return;
  }
  for (auto& w : windows_)
    if (w) w->EnableWindow(enabled);
}

void Launcher::DestroyButtons() {
  // Cleared first, or the next mouse message would go to a detached button.
  capture_ = nullptr;
  for (auto& w : windows_) {
    if (!w) continue;
    w->Detach();
    retired_.push_back(std::move(w));
  }
  windows_.clear();
}

void Launcher::DestroyWindow(int exit_code) {
  // A repeated call does nothing, so the first exit code stands. settings_ ends up as an empty
  // object rather than null, because Settings and GetLaunchButton still read through it.
  if (!window_alive_) return;
  window_alive_ = false;
  DestroyButtons();
  FreeBackground();
  // The fonts go with the configuration, whatever kind of buttons it had.
  settings_ = std::make_unique<LauncherSettings>();
  sound_.Stop();
  Sys().KillTimer(kHoverTimer);
  Sys().CloseWindow();
  window_shown_ = false;
  quit_ = true;
  exit_code_ = exit_code;
}

void Launcher::Paint() {
  // Cleared before drawing, so a change made while painting asks for another pass.
  dirty_ = false;
  if (!window_shown_ || !picture_) return;
  platform::Surface& target = *picture_;
  platform::DrawContext(target).FillRect(target.Bounds(), platform::Rgb(192, 192, 192));
  // Drawn from back to front. The buttons follow in ascending order, so a later one covers an
  // earlier one, which is the order ChildAt relies on.
  PaintBackground(target, frame_.client_origin);
  for (auto& w : windows_)
    if (w) w->Paint(target, frame_.client_origin);
  DrawOwnFrame(target, frame_);
  Sys().Present(target, target.Bounds());
}

void Launcher::RepaintNow() {
  dirty_ = true;
  Paint();
}

void Launcher::PaintBackground(platform::Surface& target, platform::Point origin) {
  if (!background_ready_ || !background_) return;
  DrawBitmapAt(target, origin.x, origin.y, *background_);
}

// The pointer lasts until settings_ is replaced by a reload or by DestroyWindow.
const LaunchButton* Launcher::GetLaunchButton(int i) const {
  if (i < 0 || i >= static_cast<int>(settings_->buttons.size())) return nullptr;
  return &settings_->buttons[i];
}

ChildWindow* Launcher::GetLaunchButtonWindow(int i) const {
  if (i < 0 || i >= static_cast<int>(windows_.size())) return nullptr;
  return windows_[i].get();
}

}  // namespace launcher

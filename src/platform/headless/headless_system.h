#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/message_queue.h"
#include "platform/system.h"

namespace platform {

// The backend for tests, benchmarks and the play-test driver: no window, a
// clock that moves only when told, input from a script, simulated desktop
// modes and a recorded screen.
class HeadlessSystem : public System {
 public:
  struct ShownBox {
    std::string caption, text;  // UTF-8
    BoxIcon icon;
    BoxButtons buttons;
    BoxAnswer answer;
  };

  explicit HeadlessSystem(std::shared_ptr<AudioDevice> audio = nullptr);
  ~HeadlessSystem() override;

  // --- test controls ---
  void SetTicks(uint32_t t);
  void Advance(uint32_t ms) { ticks_ += ms; }
  // From now on the clock also runs with wall time, and Sleep and
  // WaitMessage block for real (woken by a post from any thread): for
  // measuring what the game costs while it waits. Advance still adds to it.
  void UseRealClock();
  // How often a loop waited for messages, and the limit it gave last.
  int WaitCount() const { return waits_; }
  uint32_t LastWaitTimeout() const { return last_wait_timeout_; }
  void SetDesktop(DisplayMode mode) { desktop_ = original_desktop_ = mode; }
  void SetModeChangeResult(ModeChange r) { mode_change_result_ = r; }
  const std::vector<DisplayMode>& ModeChanges() const { return mode_changes_; }
  void SetOtherInstanceRunning(bool running) { other_instance_ = running; }
  bool OtherInstanceRaised() const { return other_raised_; }
  // Answers for the next message boxes, in order; without one a box is
  // answered OK or No.
  void QueueBoxAnswer(BoxAnswer a) { box_answers_.push_back(a); }
  const std::vector<ShownBox>& ShownBoxes() const { return shown_boxes_; }
  // Scripted input; a message without time gets the current tick.
  void QueueInput(Message msg);
  // Called whenever a look into the queue finds it empty, from whichever loop
  // is pumping (the main loop or a modal one): a script drives the game here.
  void SetIdleHook(std::function<void()> hook) { idle_hook_ = std::move(hook); }
  size_t PendingMessages() const { return queue_.Size(); }
  void SetKeyState(uint32_t key, bool down) { key_state_[key] = down; }
  // What the screen shows now (the last presents, the overlay not included).
  const Surface& Screen() const { return *screen_; }
  const Surface* Overlay() const { return overlay_; }
  int PresentCount() const { return presents_; }
  int FadeStepCount() const { return fade_steps_; }
  std::string DebugLog() const { return debug_log_; }
  void SetAudioDevice(std::shared_ptr<AudioDevice> audio) { audio_ = std::move(audio); }
  // The desktop window (OpenDesktopWindow): its title, size and frame.
  const std::string& WindowTitle() const { return window_title_; }
  bool WindowHasTitleBar() const { return window_title_bar_; }
  const Surface* WindowIcon() const { return icon_.get(); }
  // The pointer follows the mouse messages handed out; a test can also put
  // it anywhere (inside false: off the window).
  void SetPointer(Point where, bool inside) {
    pointer_ = where;
    pointer_inside_ = inside;
  }
  Cursor CurrentCursor() const { return cursor_; }
  int WaitCursorCount() const { return wait_cursors_; }

  // --- System ---
  uint32_t Ticks() override;
  void Sleep(uint32_t ms) override;
  DisplayMode DesktopMode() override { return desktop_; }
  bool EnumDisplayMode(int index, DisplayMode* mode) override;
  ModeChange ChangeDisplayMode(const DisplayMode& mode) override;
  bool ClaimSingleInstance(std::string_view name) override;
  bool OpenWindow(std::string_view title, int width, int height) override;
  void CloseWindow() override { window_open_ = false; }
  bool WindowOpen() const override { return window_open_; }
  void RestoreWindow() override { ++restores_; }
  int RestoreCount() const { return restores_; }
  bool OpenDesktopWindow(std::string_view title, int width, int height, bool title_bar) override;
  void SetWindowIcon(const Surface& icon) override;
  bool PointerInWindow(Point* where) override;
  Cursor SetCursor(Cursor shape) override;
  void Present(const Surface& picture, const Rect& rect, bool fade_step) override;
  void ShowOverlay(const Surface* frame, const Rect& dst) override;
  AudioDevice& Audio() override { return *audio_; }
  bool PeekMessage(Message* msg) override;
  bool NextMessage(Message* msg) override;
  void PostMessage(const Message& msg) override;
  bool WaitMessage(uint32_t timeout_ms) override;
  void SetTimer(uint32_t id, uint32_t interval_ms) override;
  void KillTimer(uint32_t id) override { queue_.KillTimer(id); }
  bool KeyDown(uint32_t key) override;
  BoxAnswer MessageBox(std::string_view text, std::string_view caption, BoxIcon icon, BoxButtons buttons) override;
  void DebugOutput(std::string_view text) override { debug_log_.append(text); }

 private:
  std::atomic<uint32_t> ticks_{0x00010000};  // read by threads that post
  // Wall-clock milliseconds at which the real clock started; 0: fake clock.
  std::atomic<int64_t> real_start_ms_{0};
  int waits_ = 0;
  uint32_t last_wait_timeout_ = 0;
  DisplayMode desktop_{640, 480, 16};
  DisplayMode original_desktop_{640, 480, 16};
  ModeChange mode_change_result_ = ModeChange::kDone;
  std::vector<DisplayMode> mode_changes_;
  bool other_instance_ = false, other_raised_ = false;
  bool window_open_ = false;
  std::deque<BoxAnswer> box_answers_;
  std::vector<ShownBox> shown_boxes_;
  MessageQueue queue_;
  std::map<uint32_t, bool> key_state_;
  std::unique_ptr<Surface> screen_;
  const Surface* overlay_ = nullptr;
  Rect overlay_rect_;
  int presents_ = 0, fade_steps_ = 0, restores_ = 0;
  std::string debug_log_;
  std::shared_ptr<AudioDevice> audio_;
  std::string window_title_;
  bool window_title_bar_ = true;
  std::unique_ptr<Surface> icon_;
  Point pointer_;
  bool pointer_inside_ = false;
  Cursor cursor_ = Cursor::kArrow;
  int wait_cursors_ = 0;
  std::function<void()> idle_hook_;
};

}  // namespace platform

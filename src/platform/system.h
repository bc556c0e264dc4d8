#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/geometry.h"
#include "platform/keys.h"
#include "platform/surface.h"

namespace platform {

class AudioDevice;  // platform/audio.h

// What arrives in the main window's queue. Every message carries its tick:
// when the user gave the input, or when the message was posted.
enum class MessageKind {
  kNone,
  kMouseMove,
  kLButtonDown,
  kLButtonUp,
  kLButtonDblClk,
  kRButtonDown,
  kRButtonUp,
  kRButtonDblClk,  // a quick second right press; nothing routes it
  kKeyDown,
  kTimer,
  kPaint,
  kActivate,     // value: 1 active, 0 inactive
  kMinimize,     // the window was minimised
  kCloseCommand, // the user asked to close the window (close button, Alt+F4)
  kClose,        // a request to close, posted by the game itself
  kDestroy,
  kQuit,
  kUser,         // value: a code of the program's own
};

// A wait without a time limit.
inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

struct Message {
  MessageKind kind = MessageKind::kNone;
  uint32_t time = 0;
  int x = 0, y = 0;     // mouse messages: window coordinates of the 640x480 picture
  uint32_t value = 0;   // key code, timer id, activation state, user code
};

struct DisplayMode {
  int width = 0, height = 0, bits = 0;
  bool operator==(const DisplayMode&) const = default;
};

enum class ModeChange { kDone, kNeedsRestart, kFailed };

enum class BoxIcon { kNone, kWarning, kQuestion, kError, kInformation };
enum class BoxButtons { kOk, kYesNo, kOkCancel };
enum class BoxAnswer { kOk, kYes, kNo, kCancel };

// Shapes of the mouse pointer over the window.
enum class Cursor { kArrow, kWait };

// The operating system as the game sees it. One backend is chosen at start-up
// and installed; nothing above this layer knows which.
class System {
 public:
  virtual ~System() = default;

  // Clock: milliseconds, wrapping at 2^32. Never 0 at start.
  virtual uint32_t Ticks() = 0;
  virtual void Sleep(uint32_t ms) = 0;

  // Desktop display modes.
  virtual DisplayMode DesktopMode() = 0;
  // Mode number i of the list the desktop offers; false past the end.
  virtual bool EnumDisplayMode(int index, DisplayMode* mode) = 0;
  virtual ModeChange ChangeDisplayMode(const DisplayMode& mode) = 0;

  // Single running copy: true when this process is the only one with this
  // name; otherwise the running copy is asked to come to the front.
  virtual bool ClaimSingleInstance(std::string_view name) = 0;

  // The one main window of the program, 640x480 logical pixels.
  virtual bool OpenWindow(std::string_view title, int width, int height) = 0;
  virtual void CloseWindow() = 0;
  virtual bool WindowOpen() const = 0;
  // Undoes a minimise: the window goes straight back to its place.
  virtual void RestoreWindow() = 0;
  // A window of its own size on the desktop instead of the full-screen
  // picture (the launcher's): width x height, centred, with a title bar or
  // without any frame. Opens the window, or changes the open one. The title
  // is program text.
  virtual bool OpenDesktopWindow(std::string_view title, int width, int height, bool title_bar) = 0;
  // The window's icon, kept for a window that opens later. The colour key,
  // when set, marks the transparent pixels.
  virtual void SetWindowIcon(const Surface& icon) = 0;
  // The pointer's position in window coordinates, also when it is outside
  // the window; false when it is not over the window.
  virtual bool PointerInWindow(Point* where) = 0;
  // Changes the pointer's shape over the window; returns the previous shape.
  virtual Cursor SetCursor(Cursor shape) = 0;

  // Shows rect of the picture on the screen. fade_step marks one step of a
  // screen fade, which a real display paces so that the fade can be seen.
  virtual void Present(const Surface& picture, const Rect& rect, bool fade_step = false) = 0;

  // A movie frame shown over the picture at dst (window coordinates) until
  // cleared with null; the picture underneath stays untouched.
  virtual void ShowOverlay(const Surface* frame, const Rect& dst) = 0;

  // The sound device; silent when the machine has none.
  virtual AudioDevice& Audio() = 0;

  // Message queue of the main window. Peek also turns due timers and the
  // operating system's events into messages; it never blocks. Post may be
  // called from any thread.
  virtual bool PeekMessage(Message* msg) = 0;
  // The message the next PeekMessage would take, left in the queue (a modal
  // loop looks before it takes, so that a request to close stays queued for
  // the loops below it).
  virtual bool NextMessage(Message* msg) = 0;
  virtual void PostMessage(const Message& msg) = 0;
  // Sleeps until Peek would find something (a message queued, also by
  // another thread, an event of the operating system, a timer due) or
  // timeout_ms have passed; true when something is there. It takes nothing.
  // A fake clock moves to the deadline instead of blocking.
  virtual bool WaitMessage(uint32_t timeout_ms) = 0;
  virtual void SetTimer(uint32_t id, uint32_t interval_ms) = 0;
  virtual void KillTimer(uint32_t id) = 0;
  // The state of a key now (Control held while loading, for example).
  virtual bool KeyDown(uint32_t key) = 0;

  // A modal message box; text and caption in the program's code page.
  virtual BoxAnswer MessageBox(std::string_view text, std::string_view caption, BoxIcon icon,
                               BoxButtons buttons) = 0;

  // Where debugging output goes (the original's debugger output).
  virtual void DebugOutput(std::string_view text) = 0;
};

// The installed backend; null before Install.
System* Current();
// Installs a backend and returns the one it replaced.
std::unique_ptr<System> Install(std::unique_ptr<System> system);

// Convenience forms over the installed backend.
uint32_t Ticks();

// Converts program text to UTF-8; invalid bytes become U+FFFD.
std::string ToUtf8(std::string_view text, Codepage cp);
std::string ToUtf8(std::string_view text);
// Converts UTF-8 to the code page; unmappable characters become '?'.
std::string FromUtf8(std::string_view text, Codepage cp);
// Decodes program text into code points.
std::u32string Decode(std::string_view text, Codepage cp);
// The same into *out, whose storage is reused.
void DecodeInto(std::string_view text, Codepage cp, std::u32string* out);

}  // namespace platform

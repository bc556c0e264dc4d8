#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

#include "platform/end_signals.h"
#include "platform/message_queue.h"
#include "platform/pixel_lanes.h"
#include "platform/single_instance.h"

#include "platform/sdl/sdl_audio.h"

namespace platform {
namespace {

uint32_t MonotonicTicks() {
  using namespace std::chrono;
  // Time since boot: never 0 and different between runs, so random seeds differ.
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) | 1u;
}

uint32_t VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return keys::kA + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return keys::k0 + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return keys::kF1 + (k - SDLK_F1);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return keys::kNumpad0 + 1 + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return keys::kReturn;
    case SDLK_ESCAPE: return keys::kEscape;
    case SDLK_SPACE: return keys::kSpace;
    case SDLK_LEFT: return keys::kLeft;
    case SDLK_UP: return keys::kUp;
    case SDLK_RIGHT: return keys::kRight;
    case SDLK_DOWN: return keys::kDown;
    case SDLK_BACKSPACE: return keys::kBackspace;
    case SDLK_TAB: return keys::kTab;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return keys::kShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return keys::kControl;
    case SDLK_KP_0: return keys::kNumpad0;
    case SDLK_PAGEUP: return keys::kPageUp;
    case SDLK_PAGEDOWN: return keys::kPageDown;
    case SDLK_END: return keys::kEnd;
    case SDLK_HOME: return keys::kHome;
    case SDLK_INSERT: return keys::kInsert;
    case SDLK_DELETE: return keys::kDelete;
    default: return 0;
  }
}

class SdlSystem : public System {
 public:
  SdlSystem() {
    // SDL's own handlers would only queue a quit that a modal loop or a box
    // never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallEndSignals();
  }
  ~SdlSystem() override {
    // Its thread wakes the event loop, which goes below.
    instance_.StopWatching();
    Shutdown();
    for (SDL_Cursor*& c : cursors_) {
      if (c) SDL_FreeCursor(c);
      c = nullptr;
    }
    // The sound device goes before the video side it may share SDL with.
    audio_.reset();
    if (video_started_.exchange(false)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  uint32_t Ticks() override { return MonotonicTicks(); }
  void Sleep(uint32_t ms) override { SDL_Delay(ms); }

  // The game sees a 640x480 high-colour desktop whatever the real one is: the
  // window scales the picture, so there is nothing to switch.
  DisplayMode DesktopMode() override { return {640, 480, 16}; }
  bool EnumDisplayMode(int index, DisplayMode* mode) override {
    if (index != 0) return false;
    *mode = {640, 480, 16};
    return true;
  }
  ModeChange ChangeDisplayMode(const DisplayMode&) override { return ModeChange::kDone; }

  bool ClaimSingleInstance(std::string_view name) override {
    return instance_.Claim(name, [this] { Wake(); });
  }

  bool OpenWindow(std::string_view title, int width, int height) override;
  void CloseWindow() override { Shutdown(); }
  bool WindowOpen() const override { return window_ != nullptr; }
  void RestoreWindow() override {
    if (window_) SDL_RestoreWindow(window_);
  }
  bool OpenDesktopWindow(std::string_view title, int width, int height, bool title_bar) override;
  void SetWindowIcon(const Surface& icon) override;
  bool PointerInWindow(Point* where) override;
  Cursor SetCursor(Cursor shape) override;
  void Present(const Surface& picture, const Rect& rect, bool fade_step) override;
  void ShowOverlay(const Surface* frame, const Rect& dst) override;
  AudioDevice& Audio() override;
  bool PeekMessage(Message* msg) override;
  bool NextMessage(Message* msg) override;
  void PostMessage(const Message& msg) override {
    queue_.Post(msg, Ticks());
    Wake();
  }
  bool WaitMessage(uint32_t timeout_ms) override;
  void SetTimer(uint32_t id, uint32_t interval_ms) override { queue_.SetTimer(id, interval_ms, Ticks()); }
  void KillTimer(uint32_t id) override { queue_.KillTimer(id); }
  bool KeyDown(uint32_t key) override;
  BoxAnswer MessageBox(std::string_view text, std::string_view caption, BoxIcon icon, BoxButtons buttons) override;
  void DebugOutput(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stderr); }

 private:
  void Shutdown();
  bool StartVideo();
  void PumpEvents();
  // Gets a sleeping WaitMessage up; callable from any thread.
  void Wake();
  void Queue(const Message& msg) { queue_.Post(msg, msg.time); }
  void Render();
  void Upload(SDL_Texture* texture, const Surface& picture, const Rect& r);
  void Translate(const SDL_Event& e);
  uint32_t EventTime(const SDL_Event& e);
  void ToggleFullscreen();
  bool MakeScreen(int width, int height);
  void ApplyIcon();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* overlay_texture_ = nullptr;
  std::unique_ptr<Surface> front_;
  // The texture's format: RGB565 where the renderer takes it as it is,
  // otherwise 32-bit pixels that we widen ourselves.
  Uint32 texture_format_ = SDL_PIXELFORMAT_RGB565;
  Rect dirty_;  // what of front_ the texture has not seen yet
  const Surface* overlay_ = nullptr;
  Rect overlay_rect_;
  // The frame the overlay texture holds, and at which of its writes.
  const Surface* overlay_sent_ = nullptr;
  uint64_t overlay_sent_generation_ = 0;
  int width_ = 640, height_ = 480;
  uint32_t last_fade_step_ = 0;
  MessageQueue queue_;  // PostMessage comes from other threads too
  SingleInstance instance_;
  std::unique_ptr<Surface> icon_;
  SDL_Cursor* cursors_[2] = {nullptr, nullptr};
  Cursor cursor_ = Cursor::kArrow;
  std::shared_ptr<AudioDevice> audio_;
  std::atomic<bool> video_started_{false};
  // The event type that only wakes the loop, and whether one is queued
  // (one at a time is enough).
  std::atomic<uint32_t> wake_event_{0};
  std::atomic<bool> wake_pending_{false};
  bool quit_queued_ = false;  // for a signal
};

// SDL counts its starts; the video side is started once for the life of the
// backend and stopped with it.
bool SdlSystem::StartVideo() {
  if (video_started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "cannot start the display: %s\n", SDL_GetError());
    return false;
  }
  const Uint32 wake = SDL_RegisterEvents(1);
  if (wake != static_cast<Uint32>(-1)) wake_event_ = wake;
  video_started_ = true;
  return true;
}

bool SdlSystem::OpenWindow(std::string_view title, int width, int height) {
  if (!StartVideo()) return false;
  width_ = width;
  height_ = height;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  const char* windowed = SDL_getenv("VARNHOLT_WINDOWED");
  if (!windowed || windowed[0] == '0') flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::string t(title);
  window_ = SDL_CreateWindow(t.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, width, height);
  return MakeScreen(width, height);
}

bool SdlSystem::MakeScreen(int width, int height) {
  // No waiting for the vertical blank: the game paces its own frames and
  // fades, and chains of redraws must not be held to the refresh rate.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::fprintf(stderr, "cannot draw into the window: %s\n", SDL_GetError());
    Shutdown();
    return false;
  }
  SDL_RenderSetLogicalSize(renderer_, width, height);
  texture_format_ = SDL_PIXELFORMAT_RGB888;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565) texture_format_ = SDL_PIXELFORMAT_RGB565;
  texture_ = SDL_CreateTexture(renderer_, texture_format_, SDL_TEXTUREACCESS_STREAMING, width, height);
  front_ = Surface::Create(width, height);
  if (front_) dirty_ = front_->Bounds();
  if (!texture_ || !front_) {
    std::fprintf(stderr, "cannot create the screen picture: %s\n", SDL_GetError());
    Shutdown();
    return false;
  }
  ApplyIcon();
  SDL_ShowCursor(SDL_ENABLE);
  Render();
  return true;
}

bool SdlSystem::OpenDesktopWindow(std::string_view title, int width, int height, bool title_bar) {
  const std::string t = ToUtf8(title);
  if (window_ && width == width_ && height == height_) {
    SDL_SetWindowTitle(window_, t.c_str());
    SDL_SetWindowBordered(window_, title_bar ? SDL_TRUE : SDL_FALSE);
    return true;
  }
  // A new size gets a new window: the picture, texture and logical size all
  // follow it.
  Shutdown();
  if (!StartVideo()) return false;
  width_ = width;
  height_ = height;
  window_ = SDL_CreateWindow(t.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             title_bar ? 0 : SDL_WINDOW_BORDERLESS);
  if (!window_) {
    std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
    return false;
  }
  return MakeScreen(width, height);
}

void SdlSystem::SetWindowIcon(const Surface& icon) {
  if (!(icon.Format() == PixelFormat::Rgb565())) return;
  icon_ = Surface::Create(icon.Width(), icon.Height());
  if (!icon_) return;
  Blit(*icon_, 0, 0, icon, icon.Bounds());
  if (icon.ColorKey()) icon_->SetColorKey(*icon.ColorKey());
  ApplyIcon();
}

void SdlSystem::ApplyIcon() {
  if (!window_ || !icon_) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon_->Bits(), icon_->Width(), icon_->Height(), 16,
                                                      icon_->Pitch(), SDL_PIXELFORMAT_RGB565);
  if (!s) return;
  if (icon_->ColorKey()) SDL_SetColorKey(s, SDL_TRUE, *icon_->ColorKey());
  SDL_SetWindowIcon(window_, s);
  SDL_FreeSurface(s);
}

bool SdlSystem::PointerInWindow(Point* where) {
  *where = {-1, -1};
  if (!window_) return false;
  int gx = 0, gy = 0, wx = 0, wy = 0, ww = 1, wh = 1;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(window_, &wx, &wy);
  SDL_GetWindowSize(window_, &ww, &wh);
  where->x = (gx - wx) * width_ / (ww > 0 ? ww : 1);
  where->y = (gy - wy) * height_ / (wh > 0 ? wh : 1);
  return SDL_GetMouseFocus() == window_;
}

Cursor SdlSystem::SetCursor(Cursor shape) {
  const int i = shape == Cursor::kWait ? 1 : 0;
  if (!cursors_[i]) cursors_[i] = SDL_CreateSystemCursor(i ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
  if (cursors_[i]) SDL_SetCursor(cursors_[i]);
  std::swap(cursor_, shape);
  return shape;
}

void SdlSystem::Shutdown() {
  if (overlay_texture_) SDL_DestroyTexture(overlay_texture_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  overlay_texture_ = texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

// Only the changed rectangle goes to the texture.
void SdlSystem::Upload(SDL_Texture* texture, const Surface& picture, const Rect& r) {
  if (r.Empty() || !texture) return;
  const SDL_Rect area{r.left, r.top, r.Width(), r.Height()};
  if (texture_format_ == SDL_PIXELFORMAT_RGB565) {
    SDL_UpdateTexture(texture, &area, picture.Row(r.top) + r.left * 2, picture.Pitch());
    return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, &area, &pixels, &pitch) != 0) return;
  for (int y = 0; y < area.h; ++y)
    Widen565Row(picture.Row16(r.top + y) + r.left,
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch), area.w);
  SDL_UnlockTexture(texture);
}

void SdlSystem::Render() {
  if (!renderer_) return;
  Upload(texture_, *front_, dirty_);
  dirty_ = {};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  if (overlay_) {
    int w = overlay_->Width(), h = overlay_->Height();
    int tw = 0, th = 0;
    if (overlay_texture_) SDL_QueryTexture(overlay_texture_, nullptr, nullptr, &tw, &th);
    if (!overlay_texture_ || tw != w || th != h) {
      if (overlay_texture_) SDL_DestroyTexture(overlay_texture_);
      overlay_texture_ = SDL_CreateTexture(renderer_, texture_format_, SDL_TEXTUREACCESS_STREAMING, w, h);
      overlay_sent_ = nullptr;
    }
    // A movie frame is sent once, not with every present.
    if ((overlay_sent_ != overlay_ || overlay_sent_generation_ != overlay_->Generation()) &&
        overlay_->Format() == PixelFormat::Rgb565()) {
      Upload(overlay_texture_, *overlay_, overlay_->Bounds());
      overlay_sent_ = overlay_;
      overlay_sent_generation_ = overlay_->Generation();
    }
    if (overlay_texture_) {
      SDL_Rect dst{overlay_rect_.left, overlay_rect_.top, overlay_rect_.Width(), overlay_rect_.Height()};
      SDL_RenderCopy(renderer_, overlay_texture_, nullptr, &dst);
    }
  }
  SDL_RenderPresent(renderer_);
}

void SdlSystem::Present(const Surface& picture, const Rect& rect, bool fade_step) {
  if (!front_ || !(picture.Format() == front_->Format())) return;
  Blit(*front_, rect.left, rect.top, picture, rect);
  const Rect changed = Intersect(Intersect(rect, picture.Bounds()), front_->Bounds());
  if (dirty_.Empty()) {
    dirty_ = changed;
  } else if (!changed.Empty()) {
    dirty_ = {std::min(dirty_.left, changed.left), std::min(dirty_.top, changed.top),
              std::max(dirty_.right, changed.right), std::max(dirty_.bottom, changed.bottom)};
  }
  if (fade_step) {
    // One fade is 32 presents; about 16 ms apart makes it last half a second.
    uint32_t now = Ticks();
    uint32_t since = now - last_fade_step_;
    if (since < 16) SDL_Delay(16 - since);
    last_fade_step_ = Ticks();
  }
  Render();
}

void SdlSystem::ShowOverlay(const Surface* frame, const Rect& dst) {
  // Another picture (or the same one after a hide) is sent again whatever its count of writes.
  if (frame != overlay_ || !frame) overlay_sent_ = nullptr;
  overlay_ = frame;
  overlay_rect_ = dst;
  Render();
}

AudioDevice& SdlSystem::Audio() {
  if (!audio_) audio_ = CreateSdlAudioDevice();
  return *audio_;
}

void SdlSystem::ToggleFullscreen() {
  if (!window_) return;
  Uint32 f = SDL_GetWindowFlags(window_);
  SDL_SetWindowFullscreen(window_, (f & SDL_WINDOW_FULLSCREEN_DESKTOP) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlSystem::Wake() {
  queue_.Wake();
  const uint32_t type = wake_event_.load();
  if (type == 0 || !video_started_.load() || wake_pending_.exchange(true)) return;
  SDL_Event e{};
  e.type = type;
  if (SDL_PushEvent(&e) != 1) wake_pending_ = false;
}

// The tick at which SDL queued the event: a click made during a fade keeps
// the time it was made, however late it is pumped.
uint32_t SdlSystem::EventTime(const SDL_Event& e) {
  const uint32_t now = Ticks();
  const int32_t age = static_cast<int32_t>(SDL_GetTicks() - e.common.timestamp);
  return age > 0 ? now - static_cast<uint32_t>(age) : now;
}

void SdlSystem::Translate(const SDL_Event& e) {
  if (e.type == wake_event_.load() && e.type != 0) {
    wake_pending_ = false;
    return;
  }
  const uint32_t now = EventTime(e);
  auto clampx = [this](int x) { return x < 0 ? 0 : (x >= width_ ? width_ - 1 : x); };
  auto clampy = [this](int y) { return y < 0 ? 0 : (y >= height_ ? height_ - 1 : y); };
  switch (e.type) {
    case SDL_QUIT:
      Queue({MessageKind::kCloseCommand, now});
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Queue({MessageKind::kCloseCommand, now}); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: Queue({MessageKind::kPaint, now}); break;
        case SDL_WINDOWEVENT_MINIMIZED: Queue({MessageKind::kMinimize, now}); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Queue({MessageKind::kActivate, now, 0, 0, 1}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Queue({MessageKind::kActivate, now, 0, 0, 0}); break;
        default: break;
      }
      break;
    case SDL_MOUSEMOTION:
      Queue({MessageKind::kMouseMove, now, clampx(e.motion.x), clampy(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Every second click of a quick run is a double click, as the
      // original's window saw them: down, double, down, double...
      const bool second = e.button.clicks >= 2 && e.button.clicks % 2 == 0;
      MessageKind k;
      if (e.button.button == SDL_BUTTON_LEFT) {
        k = down ? (second ? MessageKind::kLButtonDblClk : MessageKind::kLButtonDown) : MessageKind::kLButtonUp;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        k = down ? (second ? MessageKind::kRButtonDblClk : MessageKind::kRButtonDown) : MessageKind::kRButtonUp;
      } else {
        break;
      }
      Queue({k, now, clampx(e.button.x), clampy(e.button.y)});
      break;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode k = e.key.keysym.sym;
      const bool alt = e.key.keysym.mod & KMOD_ALT;
      // By place too: some keyboards give F4's key another meaning unless Fn
      // is held, and Alt+F4 still means close.
      if (alt && (k == SDLK_F4 || e.key.keysym.scancode == SDL_SCANCODE_F4)) {
        Queue({MessageKind::kCloseCommand, now});
        break;
      }
      if (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)) {
        ToggleFullscreen();
        break;
      }
      if (uint32_t vk = VirtualKey(k)) Queue({MessageKind::kKeyDown, now, 0, 0, vk});
      break;
    }
    default:
      break;
  }
}

// Turns the operating system's waiting events into messages, until one is
// queued or none is left.
void SdlSystem::PumpEvents() {
  if (EndRequested() && !quit_queued_) {
    quit_queued_ = true;
    Queue({MessageKind::kQuit, Ticks()});
  }
  if (instance_.RaiseRequested() && window_) {
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
  }
  if (!window_) return;
  SDL_Event e;
  while (queue_.Size() == 0 && SDL_PollEvent(&e)) Translate(e);
}

bool SdlSystem::PeekMessage(Message* msg) {
  PumpEvents();
  return queue_.Take(Ticks(), msg);
}

bool SdlSystem::NextMessage(Message* msg) {
  PumpEvents();
  return queue_.Next(Ticks(), msg);
}

bool SdlSystem::WaitMessage(uint32_t timeout_ms) {
  PumpEvents();
  if (queue_.Ready(Ticks())) return true;
  // A signal that asks the program to end cannot wake SDL's wait: looking
  // again every 200 ms ends the program promptly, at a cost nobody notices.
  constexpr uint32_t kSignalLookMs = 200;
  const uint32_t wait = std::min({timeout_ms, queue_.NextTimerIn(Ticks()), kSignalLookMs});
  if (wait == 0) return queue_.Ready(Ticks());
  if (!window_) {
    // No events to wait for: only posts and the raise request can come.
    queue_.WaitPosted(wait);
  } else {
    SDL_Event e;
    const int got = wait == kWaitForever ? SDL_WaitEvent(&e)
                                         : SDL_WaitEventTimeout(&e, static_cast<int>(std::min<uint32_t>(wait, INT_MAX)));
    if (got) Translate(e);
  }
  PumpEvents();
  return queue_.Ready(Ticks());
}

bool SdlSystem::KeyDown(uint32_t key) {
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  if (!state) return false;
  if (key == keys::kControl) return state[SDL_SCANCODE_LCTRL] || state[SDL_SCANCODE_RCTRL];
  if (key == keys::kShift) return state[SDL_SCANCODE_LSHIFT] || state[SDL_SCANCODE_RSHIFT];
  return false;
}

BoxAnswer SdlSystem::MessageBox(std::string_view text, std::string_view caption, BoxIcon icon, BoxButtons buttons) {
  const std::string t = ToUtf8(text), c = ToUtf8(caption);
  Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
  if (icon == BoxIcon::kWarning) flags = SDL_MESSAGEBOX_WARNING;
  if (icon == BoxIcon::kError) flags = SDL_MESSAGEBOX_ERROR;
  SDL_MessageBoxButtonData yes_no[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
  };
  SDL_MessageBoxButtonData ok_cancel[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 2, "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 3, "Cancel"},
  };
  SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "OK"}};
  SDL_MessageBoxData data{};
  data.flags = flags;
  data.window = window_;
  data.title = c.c_str();
  data.message = t.c_str();
  data.numbuttons = buttons == BoxButtons::kOk ? 1 : 2;
  data.buttons = buttons == BoxButtons::kYesNo ? yes_no : buttons == BoxButtons::kOkCancel ? ok_cancel : ok;
  int pressed = -1;
  auto no_answer = [buttons] {
    if (buttons == BoxButtons::kOkCancel) return BoxAnswer::kCancel;
    return buttons == BoxButtons::kYesNo ? BoxAnswer::kNo : BoxAnswer::kOk;
  };
  // The program is on its way out: no question is asked any more.
  if (EndRequested()) return no_answer();
  // A full-screen window would hide the box.
  const bool was_full = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (was_full) SDL_SetWindowFullscreen(window_, 0);
  int rc;
  {
    const BoxShowing showing;
    rc = SDL_ShowMessageBox(&data, &pressed);
  }
  if (was_full) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (rc != 0) {
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
    return no_answer();
  }
  if (buttons == BoxButtons::kOk) return BoxAnswer::kOk;
  if (buttons == BoxButtons::kOkCancel) return pressed == 2 ? BoxAnswer::kOk : BoxAnswer::kCancel;
  return pressed == 1 ? BoxAnswer::kYes : BoxAnswer::kNo;
}

}  // namespace

std::unique_ptr<System> CreateSdlSystem() { return std::make_unique<SdlSystem>(); }

}  // namespace platform

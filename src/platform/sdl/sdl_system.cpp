#include "platform/sdl/sdl_system.h"

#include <SDL.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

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

// The window, the renderer and SDL's events all live on one thread of the
// backend, as SDL wants them on one thread. The game's thread copies what it
// presents into a frame of ours and goes on; the backend's thread uploads
// the latest frame and shows it, so the game never waits for the texture
// upload or the buffer swap. Input comes back through the message queue.
class SdlSystem : public System {
 public:
  SdlSystem() {
    // SDL's own handlers would only queue a quit that a modal loop or a box
    // never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallEndSignals();
  }
  ~SdlSystem() override {
    instance_.StopWatching();
    Call([this] {
      Shutdown();
      for (SDL_Cursor*& c : cursors_) {
        if (c) SDL_FreeCursor(c);
        c = nullptr;
      }
      // The sound device goes before the video side it may share SDL with.
      audio_.reset();
    });
    StopVideo();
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
    return instance_.Claim(name, [this] { queue_.Wake(); });
  }

  bool OpenWindow(std::string_view title, int width, int height) override;
  void CloseWindow() override {
    Call([this] { Shutdown(); });
  }
  bool WindowOpen() const override { return window_open_.load(); }
  void RestoreWindow() override {
    Call([this] {
      if (window_) SDL_RestoreWindow(window_);
    });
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
  void PostMessage(const Message& msg) override { queue_.Post(msg, Ticks()); }
  bool WaitMessage(uint32_t timeout_ms) override;
  void SetTimer(uint32_t id, uint32_t interval_ms) override { queue_.SetTimer(id, interval_ms, Ticks()); }
  void KillTimer(uint32_t id) override { queue_.KillTimer(id); }
  bool KeyDown(uint32_t key) override;
  BoxAnswer MessageBox(std::string_view text, std::string_view caption, BoxIcon icon, BoxButtons buttons) override;
  void DebugOutput(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stderr); }

  bool ReadBack(Surface* out);

 private:
  // Game thread: starting and stopping the backend's thread, and handing it work.
  bool StartVideo();
  void StopVideo();
  // Runs f on the backend's thread and waits for it; runs it here when that
  // thread is not running. Never called from the backend's thread.
  void Call(const std::function<void()>& f);
  // The same without waiting.
  void Post(std::function<void()> f);
  // Gets the backend's thread up for new work or a new frame.
  void Kick();
  void PumpEvents();

  // Backend thread.
  void VideoLoop();
  static int SDLCALL EventPushed(void* self, SDL_Event* e);
  bool RunTasks();
  bool OpenWindowHere(const std::string& title, int width, int height);
  bool OpenDesktopWindowHere(const std::string& title, int width, int height, bool title_bar);
  bool MakeScreen(int width, int height);
  void Shutdown();
  void ApplyIcon();
  void Queue(const Message& msg) { queue_.Post(msg, msg.time); }
  void RenderPending();
  void Compose();
  bool CopyIn(SDL_Texture* texture, const Surface& picture, const Rect& r);
  void Translate(const SDL_Event& e);
  uint32_t EventTime(const SDL_Event& e);
  void ToggleFullscreen();

  // Owned by the backend's thread once it runs.
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* overlay_texture_ = nullptr;
  // The texture's format: RGB565 where the renderer takes it as it is,
  // otherwise 32-bit pixels that we widen ourselves.
  Uint32 texture_format_ = SDL_PIXELFORMAT_RGB565;
  bool overlay_shown_ = false;
  Rect overlay_dst_;
  int width_ = 640, height_ = 480;
  std::unique_ptr<Surface> icon_;
  SDL_Cursor* cursors_[2] = {nullptr, nullptr};
  Cursor cursor_ = Cursor::kArrow;
  std::atomic<bool> window_open_{false};

  // What the game has presented and the backend's thread has not shown yet.
  // A present while one is pending joins it: the rectangles unite and the
  // newest pixels win.
  std::mutex frame_mutex_;
  std::unique_ptr<Surface> frame_;
  Rect pending_;
  bool redraw_ = false;
  std::unique_ptr<Surface> overlay_copy_;
  bool overlay_changed_ = false, overlay_on_ = false;
  Rect overlay_rect_;

  // Game thread only.
  // The movie frame last copied, and at which of its writes.
  const Surface* overlay_source_ = nullptr;
  uint64_t overlay_generation_ = 0;
  uint32_t last_fade_step_ = 0;
  bool quit_queued_ = false;  // for a signal
  SingleInstance instance_;
  std::shared_ptr<AudioDevice> audio_;

  // The backend's thread and its work.
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::mutex task_mutex_;
  std::condition_variable kick_cv_, done_cv_;
  std::deque<std::function<void()>> tasks_;
  bool kicked_ = false, stop_ = false, started_ = false, start_ok_ = false;
  // The event type that only wakes the backend's thread out of SDL's wait,
  // and whether one is queued (one at a time is enough).
  std::atomic<uint32_t> wake_event_{0};
  std::atomic<bool> wake_pending_{false};
  // Under a display-less driver the thread sleeps on kick_cv_ only.
  std::atomic<bool> displayless_{false};

  MessageQueue queue_;  // filled by the backend's thread and others, read by the game
};

bool SdlSystem::StartVideo() {
  if (running_) return true;
  {
    std::lock_guard lock(task_mutex_);
    started_ = start_ok_ = stop_ = kicked_ = false;
  }
  thread_ = std::thread([this] { VideoLoop(); });
  bool ok;
  {
    std::unique_lock lock(task_mutex_);
    done_cv_.wait(lock, [this] { return started_; });
    ok = start_ok_;
  }
  if (!ok) {
    thread_.join();
    return false;
  }
  running_ = true;
  return true;
}

void SdlSystem::StopVideo() {
  if (!running_) return;
  {
    std::lock_guard lock(task_mutex_);
    stop_ = true;
  }
  Kick();
  thread_.join();
  running_ = false;
}

void SdlSystem::Call(const std::function<void()>& f) {
  if (!running_) {
    f();
    return;
  }
  bool done = false;
  {
    std::lock_guard lock(task_mutex_);
    tasks_.push_back([&] {
      f();
      std::lock_guard done_lock(task_mutex_);
      done = true;
      done_cv_.notify_all();
    });
  }
  Kick();
  std::unique_lock lock(task_mutex_);
  done_cv_.wait(lock, [&] { return done; });
}

void SdlSystem::Post(std::function<void()> f) {
  if (!running_) {
    f();
    return;
  }
  {
    std::lock_guard lock(task_mutex_);
    tasks_.push_back(std::move(f));
  }
  Kick();
}

// Without a window the backend's thread sleeps on kick_cv_, with one in SDL's
// wait for events: both are woken.
void SdlSystem::Kick() {
  if (!running_) return;
  bool kicked_before;
  {
    std::lock_guard lock(task_mutex_);
    kicked_before = kicked_;
    kicked_ = true;
  }
  // Not taken yet: the thread is on its way and sees this one too.
  if (!kicked_before) kick_cv_.notify_one();
  if (displayless_) return;
  const uint32_t type = wake_event_.load();
  if (type == 0 || wake_pending_.exchange(true)) return;
  SDL_Event e{};
  e.type = type;
  if (SDL_PushEvent(&e) != 1) wake_pending_ = false;
}

// SDL counts its starts; the video side is started on the backend's thread
// once for the life of the backend and stopped there with it.
void SdlSystem::VideoLoop() {
  // Woken by a present, this thread (and the renderer's helpers it starts)
  // must not push the game's thread off its processor: as a batch thread it
  // waits for a free one instead.
  sched_param batch{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
  const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  // SDL's wait for events looks every millisecond under the display-less
  // drivers, which have no events of their own: there we sleep until woken,
  // by the game or by an event pushed into SDL's queue. An event pushed just
  // as we look is seen at the next look, a moment later.
  const char* driver = ok ? SDL_GetCurrentVideoDriver() : nullptr;
  const bool displayless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (ok) {
    const Uint32 wake = SDL_RegisterEvents(1);
    if (wake != static_cast<Uint32>(-1)) wake_event_ = wake;
    displayless_ = displayless;
    if (displayless) SDL_AddEventWatch(&SdlSystem::EventPushed, this);
  } else {
    std::fprintf(stderr, "cannot start the display: %s\n", SDL_GetError());
  }
  {
    std::lock_guard lock(task_mutex_);
    started_ = true;
    start_ok_ = ok;
  }
  done_cv_.notify_all();
  if (!ok) return;
  for (;;) {
    SDL_Event e;
    if (window_ && !displayless) {
      if (SDL_WaitEvent(&e)) Translate(e);
    } else {
      std::unique_lock lock(task_mutex_);
      auto woken = [this] { return kicked_ || stop_; };
      if (window_) {
        constexpr auto kLookAgain = std::chrono::milliseconds(50);
        kick_cv_.wait_for(lock, kLookAgain, woken);
      } else {
        // No window, no events: only work from the game can come.
        kick_cv_.wait(lock, woken);
      }
    }
    // Everything the user gave before the frame is costly to show.
    if (window_)
      while (SDL_PollEvent(&e)) Translate(e);
    if (!RunTasks()) break;
    RenderPending();
  }
  if (displayless) SDL_DelEventWatch(&SdlSystem::EventPushed, this);
  Shutdown();
  for (SDL_Cursor*& c : cursors_) {
    if (c) SDL_FreeCursor(c);
    c = nullptr;
  }
  wake_event_ = 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Called by SDL on the thread that pushes the event, before it is queued.
int SdlSystem::EventPushed(void* self, SDL_Event*) {
  auto* system = static_cast<SdlSystem*>(self);
  {
    std::lock_guard lock(system->task_mutex_);
    system->kicked_ = true;
  }
  system->kick_cv_.notify_one();
  return 0;
}

// False once the backend is asked to stop; the work queued before still runs.
bool SdlSystem::RunTasks() {
  std::deque<std::function<void()>> tasks;
  bool stop;
  {
    std::lock_guard lock(task_mutex_);
    kicked_ = false;
    tasks.swap(tasks_);
    stop = stop_;
  }
  for (auto& task : tasks) task();
  return !stop;
}

bool SdlSystem::OpenWindow(std::string_view title, int width, int height) {
  if (!StartVideo()) return false;
  const std::string t(title);
  bool ok = false;
  Call([&] { ok = OpenWindowHere(t, width, height); });
  return ok;
}

bool SdlSystem::OpenWindowHere(const std::string& title, int width, int height) {
  width_ = width;
  height_ = height;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  const char* windowed = SDL_getenv("VARNHOLT_WINDOWED");
  if (!windowed || windowed[0] == '0') flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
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
  auto frame = Surface::Create(width, height);
  if (!texture_ || !frame) {
    std::fprintf(stderr, "cannot create the screen picture: %s\n", SDL_GetError());
    Shutdown();
    return false;
  }
  {
    std::lock_guard lock(frame_mutex_);
    frame_ = std::move(frame);
    pending_ = frame_->Bounds();
  }
  window_open_ = true;
  ApplyIcon();
  SDL_ShowCursor(SDL_ENABLE);
  RenderPending();
  return true;
}

bool SdlSystem::OpenDesktopWindow(std::string_view title, int width, int height, bool title_bar) {
  if (!StartVideo()) return false;
  const std::string t = ToUtf8(title);
  bool ok = false;
  Call([&] { ok = OpenDesktopWindowHere(t, width, height, title_bar); });
  return ok;
}

bool SdlSystem::OpenDesktopWindowHere(const std::string& title, int width, int height, bool title_bar) {
  if (window_ && width == width_ && height == height_) {
    SDL_SetWindowTitle(window_, title.c_str());
    SDL_SetWindowBordered(window_, title_bar ? SDL_TRUE : SDL_FALSE);
    return true;
  }
  // A new size gets a new window: the picture, texture and logical size all
  // follow it.
  Shutdown();
  width_ = width;
  height_ = height;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             title_bar ? 0 : SDL_WINDOW_BORDERLESS);
  if (!window_) {
    std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
    return false;
  }
  return MakeScreen(width, height);
}

void SdlSystem::SetWindowIcon(const Surface& icon) {
  if (!(icon.Format() == PixelFormat::Rgb565())) return;
  Call([&] {
    icon_ = Surface::Create(icon.Width(), icon.Height());
    if (!icon_) return;
    Blit(*icon_, 0, 0, icon, icon.Bounds());
    if (icon.ColorKey()) icon_->SetColorKey(*icon.ColorKey());
    ApplyIcon();
  });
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
  bool in = false;
  Call([&] {
    if (!window_) return;
    int gx = 0, gy = 0, wx = 0, wy = 0, ww = 1, wh = 1;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_, &wx, &wy);
    SDL_GetWindowSize(window_, &ww, &wh);
    where->x = (gx - wx) * width_ / (ww > 0 ? ww : 1);
    where->y = (gy - wy) * height_ / (wh > 0 ? wh : 1);
    in = SDL_GetMouseFocus() == window_;
  });
  return in;
}

Cursor SdlSystem::SetCursor(Cursor shape) {
  Call([&] {
    const int i = shape == Cursor::kWait ? 1 : 0;
    if (!cursors_[i]) cursors_[i] = SDL_CreateSystemCursor(i ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
    if (cursors_[i]) SDL_SetCursor(cursors_[i]);
    std::swap(cursor_, shape);
  });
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
  window_open_ = false;
  std::lock_guard lock(frame_mutex_);
  frame_.reset();
  pending_ = {};
  // The overlay texture is gone: a frame still shown is sent again.
  overlay_changed_ = overlay_copy_ != nullptr;
}

// Copies r of the picture into the texture's own memory, in the texture's
// format; the upload itself happens at SDL_UnlockTexture, after our lock is
// let go.
bool SdlSystem::CopyIn(SDL_Texture* texture, const Surface& picture, const Rect& r) {
  if (r.Empty() || !texture) return false;
  const SDL_Rect area{r.left, r.top, r.Width(), r.Height()};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, &area, &pixels, &pitch) != 0) return false;
  auto* out = static_cast<uint8_t*>(pixels);
  for (int y = 0; y < area.h; ++y, out += pitch) {
    if (texture_format_ == SDL_PIXELFORMAT_RGB565)
      std::memcpy(out, picture.Row16(r.top + y) + r.left, static_cast<size_t>(area.w) * 2);
    else
      Widen565Row(picture.Row16(r.top + y) + r.left, reinterpret_cast<uint32_t*>(out), area.w);
  }
  return true;
}

void SdlSystem::RenderPending() {
  if (!renderer_) return;
  bool show, screen_copied = false, overlay_copied = false;
  {
    std::lock_guard lock(frame_mutex_);
    show = redraw_ || !pending_.Empty() || overlay_changed_;
    redraw_ = false;
    if (frame_) screen_copied = CopyIn(texture_, *frame_, pending_);
    pending_ = {};
    if (overlay_changed_ && overlay_copy_) {
      const int w = overlay_copy_->Width(), h = overlay_copy_->Height();
      int tw = 0, th = 0;
      if (overlay_texture_) SDL_QueryTexture(overlay_texture_, nullptr, nullptr, &tw, &th);
      if (!overlay_texture_ || tw != w || th != h) {
        if (overlay_texture_) SDL_DestroyTexture(overlay_texture_);
        overlay_texture_ = SDL_CreateTexture(renderer_, texture_format_, SDL_TEXTUREACCESS_STREAMING, w, h);
      }
      overlay_copied = CopyIn(overlay_texture_, *overlay_copy_, overlay_copy_->Bounds());
    }
    overlay_changed_ = false;
    overlay_shown_ = overlay_on_;
    overlay_dst_ = overlay_rect_;
  }
  if (screen_copied) SDL_UnlockTexture(texture_);
  if (overlay_copied) SDL_UnlockTexture(overlay_texture_);
  if (!show) return;
  Compose();
  SDL_RenderPresent(renderer_);
}

void SdlSystem::Compose() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  if (overlay_shown_ && overlay_texture_) {
    const SDL_Rect dst{overlay_dst_.left, overlay_dst_.top, overlay_dst_.Width(), overlay_dst_.Height()};
    SDL_RenderCopy(renderer_, overlay_texture_, nullptr, &dst);
  }
}

void SdlSystem::Present(const Surface& picture, const Rect& rect, bool fade_step) {
  {
    std::lock_guard lock(frame_mutex_);
    if (!frame_ || !(picture.Format() == frame_->Format())) return;
    Blit(*frame_, rect.left, rect.top, picture, rect);
    const Rect changed = Intersect(Intersect(rect, picture.Bounds()), frame_->Bounds());
    if (pending_.Empty()) {
      pending_ = changed;
    } else if (!changed.Empty()) {
      pending_ = {std::min(pending_.left, changed.left), std::min(pending_.top, changed.top),
                  std::max(pending_.right, changed.right), std::max(pending_.bottom, changed.bottom)};
    }
  }
  if (fade_step) {
    // One fade is 32 presents; about 16 ms apart makes it last half a second.
    uint32_t now = Ticks();
    uint32_t since = now - last_fade_step_;
    if (since < 16) SDL_Delay(16 - since);
    last_fade_step_ = Ticks();
  }
  Kick();
}

void SdlSystem::ShowOverlay(const Surface* frame, const Rect& dst) {
  {
    std::lock_guard lock(frame_mutex_);
    if (!frame || !(frame->Format() == PixelFormat::Rgb565())) {
      overlay_on_ = false;
      // Shown again later, the same picture is sent again whatever its count of writes.
      overlay_source_ = nullptr;
    } else {
      // A movie frame is copied once per change, not with every present.
      if (frame != overlay_source_ || frame->Generation() != overlay_generation_) {
        if (!overlay_copy_ || overlay_copy_->Width() != frame->Width() || overlay_copy_->Height() != frame->Height())
          overlay_copy_ = Surface::Create(frame->Width(), frame->Height());
        if (overlay_copy_) {
          Blit(*overlay_copy_, 0, 0, *frame, frame->Bounds());
          overlay_changed_ = true;
        }
        overlay_source_ = frame;
        overlay_generation_ = frame->Generation();
      }
      overlay_on_ = overlay_copy_ != nullptr;
      overlay_rect_ = dst;
    }
    redraw_ = true;
  }
  Kick();
}

bool SdlSystem::ReadBack(Surface* out) {
  bool ok = false;
  Call([&] {
    RenderPending();
    if (!renderer_ || out->Width() != width_ || out->Height() != height_ ||
        !(out->Format() == PixelFormat::Rgb565()))
      return;
    // The back buffer is not kept across a present: draw it again to read it.
    Compose();
    std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_);
    const SDL_Rect all{0, 0, width_, height_};
    ok = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGB888, pixels.data(), width_ * 4) == 0;
    SDL_RenderPresent(renderer_);
    if (!ok) return;
    for (int y = 0; y < height_; ++y) {
      uint16_t* row = out->Row16(y);
      for (int x = 0; x < width_; ++x) {
        const uint32_t p = pixels[static_cast<size_t>(y) * width_ + x];
        row[x] = static_cast<uint16_t>(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F));
      }
    }
  });
  return ok;
}

AudioDevice& SdlSystem::Audio() {
  // SDL is started and stopped on one thread, the backend's when it runs.
  if (!audio_) Call([this] { audio_ = CreateSdlAudioDevice(); });
  return *audio_;
}

void SdlSystem::ToggleFullscreen() {
  if (!window_) return;
  Uint32 f = SDL_GetWindowFlags(window_);
  SDL_SetWindowFullscreen(window_, (f & SDL_WINDOW_FULLSCREEN_DESKTOP) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The tick at which SDL queued the event: a click made during a fade keeps
// the time it was made, however late it is read.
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

// The game's side of the events: a signal's request to end, and a request
// from a second copy to come to the front. The backend's thread has turned
// SDL's events into messages already.
void SdlSystem::PumpEvents() {
  if (EndRequested() && !quit_queued_) {
    quit_queued_ = true;
    queue_.Post({MessageKind::kQuit, Ticks()}, Ticks());
  }
  if (instance_.RaiseRequested()) {
    Post([this] {
      if (!window_) return;
      SDL_RestoreWindow(window_);
      SDL_RaiseWindow(window_);
    });
  }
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
  // A signal that asks the program to end cannot wake the wait: looking
  // again every 200 ms ends the program promptly, at a cost nobody notices.
  constexpr uint32_t kSignalLookMs = 200;
  const uint32_t wait = std::min({timeout_ms, queue_.NextTimerIn(Ticks()), kSignalLookMs});
  if (wait == 0) return queue_.Ready(Ticks());
  // Events, posts and the raise request all arrive as posts or wakes.
  queue_.WaitPosted(wait);
  PumpEvents();
  return queue_.Ready(Ticks());
}

bool SdlSystem::KeyDown(uint32_t key) {
  bool down = false;
  Call([&] {
    const Uint8* state = SDL_GetKeyboardState(nullptr);
    if (!state) return;
    if (key == keys::kControl) down = state[SDL_SCANCODE_LCTRL] || state[SDL_SCANCODE_RCTRL];
    if (key == keys::kShift) down = state[SDL_SCANCODE_LSHIFT] || state[SDL_SCANCODE_RSHIFT];
  });
  return down;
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
  int rc = -1;
  // On the window's thread, which waits in the box as the game does.
  Call([&] {
    data.window = window_;
    // A full-screen window would hide the box.
    const bool was_full = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (was_full) SDL_SetWindowFullscreen(window_, 0);
    {
      const BoxShowing showing;
      rc = SDL_ShowMessageBox(&data, &pressed);
    }
    if (was_full) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  });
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

bool ReadScreen(System& system, Surface* out) {
  auto* sdl = dynamic_cast<SdlSystem*>(&system);
  return sdl && sdl->ReadBack(out);
}

}  // namespace platform

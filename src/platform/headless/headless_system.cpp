/*
 * Stands in for a desktop backend without a screen or real input: presents are drawn into a
 * surface, mode changes and message boxes are recorded, and messages come from a queue that tests
 * fill. Time is ticks_, plus the wall time since real_start_ms_ once the real clock is on; Ticks
 * feeds the queue, its timers and the default audio device. PeekMessage and NextMessage run the
 * idle hook on an empty queue, and WaitMessage lets time pass until something is due or the limit
 * is reached.
 */
#include "platform/headless/headless_system.h"

#include <chrono>
#include <thread>

#include "platform/headless/headless_audio.h"

namespace platform {
namespace {

int64_t WallMs() {
  using namespace std::chrono;
  // Never 0: 0 marks the fake clock.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() | 1;
}

}  // namespace

HeadlessSystem::HeadlessSystem(std::shared_ptr<AudioDevice> audio)
    : screen_(Surface::Create(640, 480)), audio_(std::move(audio)) {
  // The default device calls back into this object for the time, so it must not be used after the
  // system is destroyed.
  if (!audio_) audio_ = CreateHeadlessAudioDevice([this] { return Ticks(); });
}

uint32_t HeadlessSystem::Ticks() {
  const int64_t start = real_start_ms_.load();
  if (start == 0) return ticks_;
  return ticks_ + static_cast<uint32_t>(WallMs() - start);
}

void HeadlessSystem::SetTicks(uint32_t t) {
  // The wall time already elapsed is dropped, so the next reading starts from t.
  if (real_start_ms_.load() != 0) real_start_ms_ = WallMs();
  ticks_ = t;
}

void HeadlessSystem::UseRealClock() {
  // A second call changes nothing; restarting would take back time already counted.
  if (real_start_ms_.load() == 0) real_start_ms_ = WallMs();
}

void HeadlessSystem::Sleep(uint32_t ms) {
  if (real_start_ms_.load() == 0) {
    ticks_ += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

HeadlessSystem::~HeadlessSystem() = default;

bool HeadlessSystem::EnumDisplayMode(int index, DisplayMode* mode) {
  // The simulated adapter offers the desktop's own mode and 640x480 at 16 bits.
  const DisplayMode modes[] = {original_desktop_, {640, 480, 16}, {800, 600, 16}, {1024, 768, 32}};
  if (index < 0 || index >= 4) return false;
  *mode = modes[index];
  return true;
}

ModeChange HeadlessSystem::ChangeDisplayMode(const DisplayMode& mode) {
  mode_changes_.push_back(mode);
  // A refused request is recorded all the same, but the desktop keeps its mode.
  if (mode_change_result_ == ModeChange::kDone) desktop_ = mode;
  return mode_change_result_;
}

bool HeadlessSystem::ClaimSingleInstance(std::string_view) {
  if (other_instance_) other_raised_ = true;
  return !other_instance_;
}

bool HeadlessSystem::OpenWindow(std::string_view, int, int) {
  window_open_ = true;
  return true;
}

void HeadlessSystem::Present(const Surface& picture, const Rect& rect, bool fade_step) {
  ++presents_;
  if (fade_step) ++fade_steps_;
  // A picture in another format is counted but not drawn. rect gives both the source and the
  // target area.
  if (picture.Format() == screen_->Format()) Blit(*screen_, rect.left, rect.top, picture, rect);
}

void HeadlessSystem::ShowOverlay(const Surface* frame, const Rect& dst) {
  // Only the pointer is kept, so the surface must outlive its use through Overlay().
  overlay_ = frame;
  overlay_rect_ = dst;
}

bool HeadlessSystem::OpenDesktopWindow(std::string_view title, int width, int height, bool title_bar) {
  auto screen = Surface::Create(width, height);
  if (!screen) return false;
  screen_ = std::move(screen);
  window_title_ = std::string(title);
  window_title_bar_ = title_bar;
  window_open_ = true;
  return true;
}

void HeadlessSystem::SetWindowIcon(const Surface& icon) {
  icon_ = Surface::Create(icon.Width(), icon.Height(), icon.Format());
  if (!icon_) return;
  Blit(*icon_, 0, 0, icon, icon.Bounds());
  if (icon.ColorKey()) icon_->SetColorKey(*icon.ColorKey());
}

bool HeadlessSystem::PointerInWindow(Point* where) {
  *where = pointer_;
  return pointer_inside_;
}

Cursor HeadlessSystem::SetCursor(Cursor shape) {
  // Counts changes to the wait cursor, not repeated settings of it. The swap leaves the former
  // shape to return.
  if (shape == Cursor::kWait && cursor_ != Cursor::kWait) ++wait_cursors_;
  std::swap(cursor_, shape);
  return shape;
}

void HeadlessSystem::QueueInput(Message msg) { queue_.Post(msg, Ticks()); }

bool HeadlessSystem::PeekMessage(Message* msg) {
  // The hook runs before the look, and Ticks is read after it, so messages it posts and time it
  // adds count in this same call.
  if (idle_hook_ && queue_.Size() == 0) idle_hook_();
  if (!queue_.Take(Ticks(), msg)) return false;
  switch (msg->kind) {
    case MessageKind::kMouseMove:
    case MessageKind::kLButtonDown:
    case MessageKind::kLButtonUp:
    case MessageKind::kLButtonDblClk:
    case MessageKind::kRButtonDown:
    case MessageKind::kRButtonUp:
    case MessageKind::kRButtonDblClk:
      pointer_ = {msg->x, msg->y};
      pointer_inside_ = screen_->Bounds().Contains(msg->x, msg->y);
      break;
    default:
      break;
  }
  return true;
}

bool HeadlessSystem::NextMessage(Message* msg) {
  if (idle_hook_ && queue_.Size() == 0) idle_hook_();
  return queue_.Next(Ticks(), msg);
}

void HeadlessSystem::PostMessage(const Message& msg) { queue_.Post(msg, Ticks()); }

bool HeadlessSystem::WaitMessage(uint32_t timeout_ms) {
  ++waits_;
  last_wait_timeout_ = timeout_ms;
  if (queue_.Ready(Ticks())) return true;
  const uint32_t timer = queue_.NextTimerIn(Ticks());
  // The nearer of timer and limit: a timer due in 30 ms and a limit of 100 give 30. On the real
  // clock, if a post that is not ready wakes the loop after 12 ms, it sleeps for the remaining 18.
  const uint32_t wait = timer < timeout_ms ? timer : timeout_ms;
  if (real_start_ms_.load() != 0) {
    // The condition's clock and the tick's whole milliseconds may disagree
    // by one: sleep on until the tick has come.
    const uint32_t start = Ticks();
    for (;;) {
      const uint32_t spent = Ticks() - start;
      if (wait != kWaitForever && spent >= wait) break;
      queue_.WaitPosted(wait == kWaitForever ? kWaitForever : wait - spent);
      if (queue_.Ready(Ticks())) return true;
    }
  } else if (wait != kWaitForever) {
    // Nothing else can happen while the test's thread is here: the time
    // passes at once.
    ticks_ += wait;
  }
  return queue_.Ready(Ticks());
}

void HeadlessSystem::SetTimer(uint32_t id, uint32_t interval_ms) { queue_.SetTimer(id, interval_ms, Ticks()); }

bool HeadlessSystem::KeyDown(uint32_t key) {
  auto it = key_state_.find(key);
  return it != key_state_.end() && it->second;
}

BoxAnswer HeadlessSystem::MessageBox(std::string_view text, std::string_view caption, BoxIcon icon,
                                     BoxButtons buttons) {
  BoxAnswer a = buttons == BoxButtons::kYesNo ? BoxAnswer::kNo
                : buttons == BoxButtons::kOkCancel ? BoxAnswer::kCancel
                                                   : BoxAnswer::kOk;
  // A queued answer is used up even by a box with only an OK button, which then reports OK.
  if (!box_answers_.empty()) {
    a = box_answers_.front();
    box_answers_.pop_front();
    if (buttons == BoxButtons::kOk) a = BoxAnswer::kOk;
  }
  shown_boxes_.push_back({ToUtf8(caption), ToUtf8(text), icon, buttons, a});
  return a;
}

}  // namespace platform

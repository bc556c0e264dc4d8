#include "platform/headless/headless_system.h"

#if __has_include("platform/headless/headless_audio.h")
#include "platform/headless/headless_audio.h"
#define HAVE_HEADLESS_AUDIO 1
#endif

namespace platform {

HeadlessSystem::HeadlessSystem(std::shared_ptr<AudioDevice> audio)
    : screen_(Surface::Create(640, 480)), audio_(std::move(audio)) {
#ifdef HAVE_HEADLESS_AUDIO
  if (!audio_) audio_ = CreateHeadlessAudioDevice([this] { return ticks_; });
#endif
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
  if (picture.Format() == screen_->Format()) Blit(*screen_, rect.left, rect.top, picture, rect);
}

void HeadlessSystem::ShowOverlay(const Surface* frame, const Rect& dst) {
  overlay_ = frame;
  overlay_rect_ = dst;
}

void HeadlessSystem::QueueInput(Message msg) {
  if (msg.time == 0) msg.time = ticks_;
  queue_.push_back(msg);
}

bool HeadlessSystem::PeekMessage(Message* msg) {
  if (!queue_.empty()) {
    *msg = queue_.front();
    queue_.pop_front();
    return true;
  }
  // Timer messages come only when nothing else waits, like the original's.
  for (auto& [id, t] : timers_) {
    if (ticks_ - t.last >= t.interval) {
      t.last = ticks_;
      *msg = {MessageKind::kTimer, ticks_, 0, 0, id};
      return true;
    }
  }
  return false;
}

void HeadlessSystem::PostMessage(const Message& msg) {
  Message m = msg;
  if (m.time == 0) m.time = ticks_;
  queue_.push_back(m);
}

void HeadlessSystem::SetTimer(uint32_t id, uint32_t interval_ms) { timers_[id] = {interval_ms, ticks_}; }

bool HeadlessSystem::KeyDown(uint32_t key) {
  auto it = key_state_.find(key);
  return it != key_state_.end() && it->second;
}

BoxAnswer HeadlessSystem::MessageBox(std::string_view text, std::string_view caption, BoxIcon icon,
                                     BoxButtons buttons) {
  BoxAnswer a = buttons == BoxButtons::kYesNo ? BoxAnswer::kNo
                : buttons == BoxButtons::kOkCancel ? BoxAnswer::kCancel
                                                   : BoxAnswer::kOk;
  if (!box_answers_.empty()) {
    a = box_answers_.front();
    box_answers_.pop_front();
    if (buttons == BoxButtons::kOk) a = BoxAnswer::kOk;
  }
  shown_boxes_.push_back({ToUtf8(caption), ToUtf8(text), icon, buttons, a});
  return a;
}

}  // namespace platform

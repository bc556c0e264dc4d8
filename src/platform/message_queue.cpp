#include "platform/message_queue.h"

namespace platform {

void MessageQueue::Post(Message msg, uint32_t now) {
  if (msg.time == 0) msg.time = now;
  std::lock_guard lock(mutex_);
  messages_.push_back(msg);
}

bool MessageQueue::DueTimer(uint32_t now, Message* msg) {
  for (auto& [id, t] : timers_) {
    if (now - t.last >= t.interval) {
      t.last = now;
      *msg = {MessageKind::kTimer, now, 0, 0, id};
      return true;
    }
  }
  return false;
}

bool MessageQueue::Take(uint32_t now, Message* msg) {
  std::lock_guard lock(mutex_);
  if (!messages_.empty()) {
    *msg = messages_.front();
    messages_.pop_front();
    return true;
  }
  return DueTimer(now, msg);
}

bool MessageQueue::Next(uint32_t now, Message* msg) {
  std::lock_guard lock(mutex_);
  if (messages_.empty()) {
    Message timer;
    if (!DueTimer(now, &timer)) return false;
    messages_.push_front(timer);
  }
  *msg = messages_.front();
  return true;
}

size_t MessageQueue::Size() const {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

void MessageQueue::SetTimer(uint32_t id, uint32_t interval_ms, uint32_t now) {
  std::lock_guard lock(mutex_);
  timers_[id] = {interval_ms, now};
}

void MessageQueue::KillTimer(uint32_t id) {
  std::lock_guard lock(mutex_);
  timers_.erase(id);
}

}  // namespace platform

/*
 * Hands out posted messages in order and makes timer messages on demand, with one mutex guarding
 * the messages, the timers and the wake flag. Posting and waking change that state under the lock
 * and then signal the condition variable a waiting thread sleeps on. Times are passed in by the
 * caller, so timers fire only when the queue is asked.
 */
#include "platform/message_queue.h"

#include <chrono>

namespace platform {

void MessageQueue::Post(Message msg, uint32_t now) {
  if (msg.time == 0) msg.time = now;
  {
    std::lock_guard lock(mutex_);
    messages_.push_back(msg);
  }
  posted_.notify_all();
}

// The caller must hold mutex_. Unsigned subtraction survives a clock wrap: from 0xFFFFFFFB to 5 is
// 10 ms. Missed periods give one message, as last restarts at now.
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
    // DueTimer has already restarted the timer, so its message must be kept for the Take that
    // follows.
    messages_.push_front(timer);
  }
  *msg = messages_.front();
  return true;
}

size_t MessageQueue::Size() const {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

bool MessageQueue::Ready(uint32_t now) {
  std::lock_guard lock(mutex_);
  if (!messages_.empty()) return true;
  for (const auto& [id, t] : timers_)
    if (now - t.last >= t.interval) return true;
  return false;
}

uint32_t MessageQueue::NextTimerIn(uint32_t now) const {
  std::lock_guard lock(mutex_);
  uint32_t soonest = kWaitForever;
  for (const auto& [id, t] : timers_) {
    const uint32_t since = now - t.last;
    const uint32_t left = since >= t.interval ? 0 : t.interval - since;
    if (left < soonest) soonest = left;
  }
  return soonest;
}

void MessageQueue::WaitPosted(uint32_t ms) {
  std::unique_lock lock(mutex_);
  auto news = [this] { return woken_ || !messages_.empty(); };
  if (ms == kWaitForever) {
    posted_.wait(lock, news);
  } else {
    posted_.wait_for(lock, std::chrono::milliseconds(ms), news);
  }
  // One wait uses up the wake, however many Wake calls came before it.
  woken_ = false;
}

void MessageQueue::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  posted_.notify_all();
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

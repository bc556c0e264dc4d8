#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

#include "platform/system.h"

namespace platform {

// The main window's queue as both backends keep it: messages in the order
// they were posted (from any thread), and timers that become a message only
// when nothing else waits, as the original's timers did.
class MessageQueue {
 public:
  // A message without a time gets now.
  void Post(Message msg, uint32_t now);
  // The oldest message, else a due timer's; false when there is neither.
  bool Take(uint32_t now, Message* msg);
  // What Take would give, left in place (a due timer is queued for it).
  bool Next(uint32_t now, Message* msg);
  size_t Size() const;
  // True when Take would give something now.
  bool Ready(uint32_t now);
  // Milliseconds until the next timer is due (0 when one is); kWaitForever
  // without timers.
  uint32_t NextTimerIn(uint32_t now) const;
  // Blocks for at most ms of real time (kWaitForever: without limit) until a
  // message is posted or Wake is called. For a backend without events of its
  // own; the caller checks again what there is.
  void WaitPosted(uint32_t ms);
  // Ends a WaitPosted now or the next one at once (another thread has news).
  void Wake();

  void SetTimer(uint32_t id, uint32_t interval_ms, uint32_t now);
  void KillTimer(uint32_t id);

 private:
  bool DueTimer(uint32_t now, Message* msg);

  struct Timer {
    uint32_t interval, last;
  };
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  bool woken_ = false;
  std::deque<Message> messages_;
  std::map<uint32_t, Timer> timers_;
};

}  // namespace platform

#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// One running copy per user: a locked file marks the running copy, and a local
// socket beside it lets a second start ask that copy to come to the front.
class SingleInstance {
 public:
  SingleInstance() = default;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  ~SingleInstance();

  // True when this process now holds the name; otherwise the holder has been
  // asked to raise its window and false is returned. The holder's requests
  // are watched on a thread of their own, which calls wake (when given) for
  // each, so that a sleeping main loop gets up to take it.
  bool Claim(std::string_view name, std::function<void()> wake = nullptr);
  // True once after any number of raise requests another start has sent.
  bool RaiseRequested() { return raise_.exchange(false); }
  // Ends the watching thread; the name stays held. Also done at destruction.
  void StopWatching();

 private:
  void Watch();

  int lock_fd_ = -1;
  int listen_fd_ = -1;
  int stop_pipe_[2] = {-1, -1};
  std::string socket_path_;
  std::function<void()> wake_;
  std::atomic<bool> raise_{false};
  std::thread watcher_;
};

}  // namespace platform

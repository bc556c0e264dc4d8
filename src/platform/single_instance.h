#pragma once

#include <string>
#include <string_view>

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
  // asked to raise its window and false is returned.
  bool Claim(std::string_view name);
  // True once for each raise request another start has sent.
  bool RaiseRequested();

 private:
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  std::string socket_path_;
};

}  // namespace platform

#pragma once

#include <algorithm>
#include <string>

#include "platform/safe_write.h"

namespace test_support {

// The system's file calls, one of which fails as the test says: no new file
// in a folder (read-only), a disk that fills after some bytes, a flush, a
// close or a rename that fails. Installed for its lifetime.
class FailingWriteLayer : public platform::WriteLayer {
 public:
  enum class Fail { kNothing, kCreate, kDiskFull, kWriteError, kSync, kClose, kRename };

  explicit FailingWriteLayer(Fail fail, std::string refused_folder = {}, long disk_left = 100)
      : fail_(fail), refused_folder_(std::move(refused_folder)), disk_left_(disk_left) {
    platform::SetWriteLayer(this);
  }
  ~FailingWriteLayer() override { platform::SetWriteLayer(nullptr); }

  int Create(const std::string& path) override {
    // A refused folder refuses only what is made in it; without one, every
    // new file.
    const bool refused = refused_folder_.empty() || path.rfind(refused_folder_, 0) == 0;
    if (fail_ == Fail::kCreate && refused) return -1;
    return system().Create(path);
  }
  long Write(int handle, const uint8_t* bytes, size_t n) override {
    if (fail_ == Fail::kWriteError) return -1;
    if (fail_ == Fail::kDiskFull) {
      const long take = std::min<long>(static_cast<long>(n), disk_left_);
      disk_left_ -= take;
      return take > 0 ? system().Write(handle, bytes, static_cast<size_t>(take)) : 0;
    }
    return system().Write(handle, bytes, n);
  }
  bool Sync(int handle) override { return fail_ != Fail::kSync && system().Sync(handle); }
  bool Close(int handle) override {
    const bool closed = system().Close(handle);
    return fail_ != Fail::kClose && closed;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return fail_ != Fail::kRename && system().Rename(from, to);
  }
  void Remove(const std::string& path) override { system().Remove(path); }

 private:
  static platform::WriteLayer& system() { return platform::SystemWriteLayer(); }
  Fail fail_;
  std::string refused_folder_;
  long disk_left_;
};

}  // namespace test_support

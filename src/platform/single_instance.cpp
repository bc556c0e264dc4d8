#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/end_signals.h"

namespace platform {
namespace {

std::string RuntimeDir() {
  if (const char* d = std::getenv("XDG_RUNTIME_DIR"); d && *d) return d;
  return "/tmp";
}

bool MakeAddress(const std::string& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof(*addr));
  addr->sun_family = AF_UNIX;
  if (path.size() >= sizeof(addr->sun_path)) return false;
  std::memcpy(addr->sun_path, path.c_str(), path.size());
  return true;
}

}  // namespace

SingleInstance::~SingleInstance() {
  if (listen_fd_ >= 0) {
    SetRemoveOnEnd("");
    close(listen_fd_);
    unlink(socket_path_.c_str());
  }
  if (lock_fd_ >= 0) close(lock_fd_);
}

bool SingleInstance::Claim(std::string_view name) {
  const std::string base = RuntimeDir() + "/" + std::string(name) + "-" + std::to_string(getuid());
  socket_path_ = base + ".sock";
  lock_fd_ = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ < 0) return true;  // cannot tell: let this copy run
  sockaddr_un addr;
  const bool addr_ok = MakeAddress(socket_path_, &addr);
  if (flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    close(lock_fd_);
    lock_fd_ = -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && addr_ok && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
      const char msg = 'R';
      (void)!write(fd, &msg, 1);
    }
    if (fd >= 0) close(fd);
    return false;
  }
  unlink(socket_path_.c_str());
  listen_fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listen_fd_ >= 0 && (!addr_ok || bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
                          listen(listen_fd_, 4) != 0)) {
    close(listen_fd_);
    listen_fd_ = -1;
  }
  if (listen_fd_ >= 0) SetRemoveOnEnd(socket_path_);
  return true;
}

bool SingleInstance::RaiseRequested() {
  if (listen_fd_ < 0) return false;
  bool raise = false;
  for (;;) {
    int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    raise = true;
    close(fd);
  }
  return raise;
}

}  // namespace platform

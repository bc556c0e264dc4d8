/*
 * Lets the first copy of a program take a file lock and makes later copies knock on its socket and
 * give way. In Claim the winner of the lock binds the socket and starts a thread in Watch; a loser
 * connects and returns false. Watch turns connections into the raise_ flag and a call to wake_,
 * until StopWatching ends it through a pipe.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/end_signals.h"

namespace platform {
namespace {

std::string RuntimeDir() {
  if (const char* d = std::getenv("XDG_RUNTIME_DIR"); d && *d) return d;
  return "/tmp";
}

// The path must leave room for its closing zero, which memset has already supplied; a longer one
// gives false.
bool MakeAddress(const std::string& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof(*addr));
  addr->sun_family = AF_UNIX;
  if (path.size() >= sizeof(addr->sun_path)) return false;
  std::memcpy(addr->sun_path, path.c_str(), path.size());
  return true;
}

}  // namespace

// The socket file goes while the lock is still held. Were the lock released first, a new copy
// could bind its own socket at this path and lose it to the unlink.
SingleInstance::~SingleInstance() {
  StopWatching();
  if (listen_fd_ >= 0) {
    SetRemoveOnEnd("");
    close(listen_fd_);
    unlink(socket_path_.c_str());
  }
  if (lock_fd_ >= 0) close(lock_fd_);
}

bool SingleInstance::Claim(std::string_view name, std::function<void()> wake) {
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
      // The holder may have taken and closed the connection already: no
      // SIGPIPE for that.
      (void)!send(fd, &msg, 1, MSG_NOSIGNAL);
    }
    if (fd >= 0) close(fd);
    return false;
  }
  // A copy that crashed leaves its socket file behind, and bind fails on an existing path. Holding
  // the lock shows that no other copy is using it.
  unlink(socket_path_.c_str());
  listen_fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listen_fd_ >= 0 && (!addr_ok || bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
                          listen(listen_fd_, 4) != 0)) {
    close(listen_fd_);
    listen_fd_ = -1;
  }
  if (listen_fd_ >= 0) SetRemoveOnEnd(socket_path_);
  if (listen_fd_ >= 0 && pipe2(stop_pipe_, O_CLOEXEC) == 0) {
    // Set before the thread starts, since Watch reads it without a lock.
    wake_ = std::move(wake);
    try {
      watcher_ = std::thread([this] { Watch(); });
    } catch (const std::system_error&) {
      // Without the thread this copy runs on; it only cannot be raised.
    }
  }
  return true;
}

// Sleeps in poll until another start connects or StopWatching writes to the
// pipe: the main loop never has to look.
void SingleInstance::Watch() {
  for (;;) {
    pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return;
    bool raise = false;
    // Takes every waiting connection until the non-blocking accept fails, so several starts at
    // once give one wake. The connection itself is the request; its byte is not read.
    for (;;) {
      const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) break;
      raise = true;
      close(fd);
    }
    if (raise) {
      raise_ = true;
      if (wake_) wake_();
    }
  }
}

void SingleInstance::StopWatching() {
  if (watcher_.joinable()) {
    const char stop = 'S';
    (void)!write(stop_pipe_[1], &stop, 1);
    // The thread must be gone before the pipe it polls is closed. The ends then become -1, so a
    // second call does nothing.
    watcher_.join();
  }
  for (int& fd : stop_pipe_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

}  // namespace platform

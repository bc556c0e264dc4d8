// SIGTERM and SIGINT end a program of the real backend promptly, with a
// message box up as well as in its message loop, and leave the running
// copy's lock free. The box is SDL's own X11 box on a virtual display.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/files.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Reads one line from fd, waiting at most timeout.
std::string ReadLine(int fd, std::chrono::milliseconds timeout) {
  std::string line;
  const auto end = Clock::now() + timeout;
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char c;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return line;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int out_fd, int keep_fd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  (void)keep_fd;  // opened without close-on-exec: the child keeps it
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  // Ours replace what the test runs under (its display driver, for one).
  for (char** e = environ; *e; ++e) {
    const std::string_view have(*e);
    bool replaced = false;
    for (const std::string& mine : env) replaced |= have.substr(0, have.find('=') + 1) == mine.substr(0, mine.find('=') + 1);
    if (!replaced) envp.push_back(*e);
  }
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The wait status once the process has ended, or -1 after timeout.
int WaitEnd(pid_t pid, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  int status = 0;
  for (;;) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (Clock::now() >= end) return -1;
    std::this_thread::sleep_for(10ms);
  }
}

// Children of any of the process's threads: the box may be forked by
// another thread than the first.
std::string ChildrenOf(pid_t pid) {
  std::string all;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return all;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + e->d_name + "/children");
    std::string some;
    std::getline(in, some);
    all += some;
  }
  closedir(dir);
  return all;
}

bool Alive(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return false;
  const size_t paren = stat.rfind(')');
  return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
}

class SdlEndSignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-screen", "0", "800x600x24"}, {},
                  -1, fds[1]);
    close(fds[1]);
    ASSERT_GT(xvfb_, 0) << "Xvfb is needed (scripts/setup installs it)";
    display_ = ReadLine(fds[0], 10s);
    close(fds[0]);
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    runtime_ = platform::MakeTempFolder("signal-test-");
    ASSERT_FALSE(runtime_.empty());
  }
  void TearDown() override {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      WaitEnd(xvfb_, 5s);
    }
    if (!runtime_.empty()) platform::RemoveTree(runtime_);
  }

  std::string Lock() const { return runtime_ + "signal-target-" + std::to_string(getuid()) + ".lock"; }
  std::string Socket() const { return runtime_ + "signal-target-" + std::to_string(getuid()) + ".sock"; }

  pid_t xvfb_ = -1;
  std::string display_, runtime_;
};

TEST_F(SdlEndSignalTest, EndsPromptlyInABoxAndInItsLoopAndFreesTheLock) {
  struct Case {
    const char* mode;
    int sig;
  } cases[] = {{"box", SIGTERM}, {"box", SIGINT}, {"loop", SIGTERM}, {"loop", SIGINT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + strsignal(c.sig));
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    fcntl(out[0], F_SETFD, FD_CLOEXEC);
    const pid_t pid = Spawn({SIGNAL_TARGET, c.mode},
                            {"DISPLAY=:" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                             "XDG_RUNTIME_DIR=" + runtime_.substr(0, runtime_.size() - 1), "VARNHOLT_WINDOWED=1"},
                            out[1]);
    close(out[1]);
    ASSERT_GT(pid, 0);
    const std::string ready = ReadLine(out[0], 10s);
    close(out[0]);
    ASSERT_EQ(ready, "ready");

    pid_t box = 0;
    if (std::string(c.mode) == "box") {
      // SDL shows its X11 box from a child process of its own.
      for (auto end = Clock::now() + 5s; Clock::now() < end && ChildrenOf(pid).empty();)
        std::this_thread::sleep_for(10ms);
      std::istringstream(ChildrenOf(pid)) >> box;
      ASSERT_GT(box, 0) << "no box came up";
    }
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(WaitEnd(pid, 0ms), -1) << "the box went away before the signal";
    {
      const int held = open(Lock().c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(held, 0);
      EXPECT_NE(flock(held, LOCK_EX | LOCK_NB), 0) << "the lock was not held";
      close(held);
    }

    const auto sent = Clock::now();
    ASSERT_EQ(kill(pid, c.sig), 0);
    const int status = WaitEnd(pid, 2500ms);
    if (status == -1) {
      kill(pid, SIGKILL);
      WaitEnd(pid, 5s);
      FAIL() << "still running after the signal";
    }
    EXPECT_LT(Clock::now() - sent, 2000ms);
    if (box) {
      // Nothing can leave the box's loop: the process ends at once.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << status;
      for (auto end = Clock::now() + 2s; Clock::now() < end && Alive(box);) std::this_thread::sleep_for(10ms);
      EXPECT_FALSE(Alive(box)) << "the box outlived its program";
    } else {
      // The loop took the quit message and the program shut down itself.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
    }
    EXPECT_FALSE(platform::IsFile(Socket()) || access(Socket().c_str(), F_OK) == 0) << "socket left behind";
    const int lock = open(Lock().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    EXPECT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0) << "the lock is still held";
    close(lock);
  }
}

}  // namespace

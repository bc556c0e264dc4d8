#include "platform/end_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// A program that was asked to quit and still runs after this long is ended.
constexpr unsigned kGraceSeconds = 3;

volatile sig_atomic_t g_signal = 0;
std::atomic<int> g_box_depth{0};
int g_pipe[2] = {-1, -1};
pid_t g_parent = 0;
// Fixed storage: the handler may read it at any moment.
char g_remove_path[256] = {};
std::atomic<bool> g_installed{false};

[[noreturn]] void EndNow(int sig) {
  if (g_remove_path[0] != '\0') unlink(g_remove_path);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void OnEndSignal(int sig) {
  if (g_box_depth.load() > 0 || g_signal != 0) EndNow(sig);
  const int saved = errno;
  g_signal = sig;
  if (g_pipe[1] >= 0) {
    const char b = 1;
    (void)!write(g_pipe[1], &b, 1);
  }
  alarm(kGraceSeconds);
  errno = saved;
}

void OnGraceOver(int) { EndNow(g_signal != 0 ? g_signal : SIGTERM); }

void BeforeFork() { g_parent = getpid(); }

// A child forked to show a box (the toolkit's own) holds copies of our
// descriptors, the single-instance lock among them: it dies with us.
void InForkedChild() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTERM, &dfl, nullptr);
  sigaction(SIGINT, &dfl, nullptr);
  if (g_box_depth.load() > 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != g_parent) _exit(1);
  }
}

}  // namespace

void InstallEndSignals() {
  if (g_installed.exchange(true)) return;
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
  pthread_atfork(BeforeFork, nullptr, InForkedChild);
  struct sigaction on_end {};
  on_end.sa_handler = OnEndSignal;
  sigemptyset(&on_end.sa_mask);
  on_end.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &on_end, nullptr);
  sigaction(SIGINT, &on_end, nullptr);
  struct sigaction on_alarm {};
  on_alarm.sa_handler = OnGraceOver;
  sigemptyset(&on_alarm.sa_mask);
  sigaction(SIGALRM, &on_alarm, nullptr);
}

bool EndRequested() { return g_signal != 0; }

int EndSignalFd() { return g_pipe[0]; }

void SetRemoveOnEnd(const std::string& path) {
  // The handler sees no path while it changes: the first byte comes last.
  g_remove_path[0] = '\0';
  if (path.empty() || path.size() >= sizeof g_remove_path) return;
  std::memcpy(g_remove_path + 1, path.c_str() + 1, path.size());  // the rest and its terminator
  g_remove_path[0] = path[0];
}

BoxShowing::BoxShowing() { g_box_depth.fetch_add(1); }
BoxShowing::~BoxShowing() { g_box_depth.fetch_sub(1); }

}  // namespace platform

/*
 * Turns a written command line into a running child and keeps track of it until it ends. Spawn
 * settles the working folder first, because ParseCommandLine looks there for relative programs,
 * then passes the file found and the split arguments to posix_spawn. A child normally gets a
 * detached thread that blocks in waitpid, lowers the running count and, for a watched child, posts
 * the message. Such a thread can outlive the ChildProcesses that started it, so the count, the
 * target and their mutex sit in a block both sides share.
 */
#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/files.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Empty on failure, which the callers take as no folder; the error_code overload reports a deleted
// folder without throwing.
std::string CurrentFolder() {
  std::error_code ec;
  std::string cwd = fs::current_path(ec).string();
  return ec ? std::string() : cwd;
}

// A real path for a path of program text; empty when nothing is there.
std::string ResolveExisting(const std::string& path) {
  if (path.empty()) return {};
  if (path.front() == '/') {
    const std::string roots[] = {"/"};
    return ResolvePath(path, roots).value_or("");
  }
  const std::string cwd = CurrentFolder();
  if (cwd.empty()) return {};
  const std::string roots[] = {cwd};
  return ResolvePath(cwd + "/" + path, roots).value_or("");
}

// A program named by a path: relative ones are taken from base. Unlike a
// media path it may climb out with "..": which program to start is the
// command line's choice. The names are matched as ResolvePath matches them.
std::string ResolveProgramPath(std::string base, std::string_view path) {
  // The dots are worked out on the text alone: a name followed by ".." cancels without being
  // looked up, and only a ".." with nothing left to cancel climbs. Base /opt/game/bin with
  // ../../tools/run gives two climbs, so base shrinks to /opt and the result is /opt/tools/run.
  std::vector<std::string_view> names;
  int ups = 0;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    if (name.empty() || name == ".") continue;
    if (name != "..") {
      names.push_back(name);
    } else if (!names.empty()) {
      names.pop_back();
    } else {
      ++ups;
    }
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // base is a real absolute folder: each ".." drops its last name.
  for (; ups > 0 && base.size() > 1; --ups) base.resize(std::max<size_t>(base.rfind('/'), 1));
  // A base of "/" counts as empty here, or the joined path would begin with two slashes.
  std::string full = base.size() > 1 ? base : std::string();
  for (std::string_view name : names) (full += '/') += name;
  if (full.empty()) full.push_back('/');
  const std::string roots[] = {base};
  return ResolvePath(full, roots).value_or("");
}

// Only a name without any slash gets as far as PATH, and work_folder plays no part for it. A
// folder that happens to bear the name fails IsFile, so the search goes on past it.
std::string FindProgramFile(std::string_view written, const std::string& work_folder) {
  const std::string name = ForwardSlashes(written);
  if (name.empty()) return {};
  if (name.front() == '/') {
    std::string real = ResolveProgramPath("/", name);
    return IsFile(real) ? real : std::string();
  }
  if (name.find('/') != std::string::npos) {
    // A relative path: from the working folder of the start, then from ours.
    for (const std::string& base : {work_folder, CurrentFolder()}) {
      if (base.empty()) continue;
      std::string real = ResolveProgramPath(base, name);
      if (IsFile(real)) return real;
    }
    return {};
  }
  std::vector<std::string> folders = {ProgramFolder(), CurrentFolder()};
  if (const char* path = std::getenv("PATH")) {
    std::string_view p(path);
    while (!p.empty()) {
      size_t colon = p.find(':');
      std::string_view dir = p.substr(0, colon);
      // An empty entry, which a shell reads as the current folder, can be dropped: that folder is
      // in the list already.
      if (!dir.empty()) folders.emplace_back(dir);
      if (colon == std::string_view::npos) break;
      p.remove_prefix(colon + 1);
    }
  }
  for (std::string folder : folders) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) continue;
    const std::string roots[] = {folder};
    std::string real = ResolvePath((folder == "/" ? "" : folder) + "/" + name, roots).value_or("");
    if (IsFile(real)) return real;
  }
  return {};
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  const size_t n = s.size();
  for (;;) {
    while (i < n && IsBlank(s[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n) {
      const char c = s[i];
      if (!quoted && IsBlank(c)) break;
      // The whole run is counted first, since its meaning hangs on what follows it. Three
      // backslashes and a quote give one backslash and a literal quote; two give one backslash and
      // leave the quote for the branch below, where it opens or closes a group.
      if (c == '\\') {
        size_t count = 0;
        while (i < n && s[i] == '\\') {
          ++count;
          ++i;
        }
        if (i < n && s[i] == '"') {
          arg.append(count / 2, '\\');
          if (count % 2 == 1) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(count, '\\');
        }
        continue;
      }
      if (c == '"') {
        // So "a""b c" yields two arguments, a"b and c: after the pair the blank separates again.
        if (quoted && i + 1 < n && s[i + 1] == '"') {
          // A doubled quote in a group is one quote and closes the group.
          arg += '"';
          i += 2;
          quoted = false;
        } else {
          quoted = !quoted;
          ++i;
        }
        continue;
      }
      arg += c;
      ++i;
    }
    // Pushed even when empty, so that "" on the command line arrives as an empty argument.
    out.push_back(std::move(arg));
  }
  return out;
}

// When no file is found, program is still filled in and only real_program stays empty; Spawn tests
// the latter and names the former in its message.
CommandLine ParseCommandLine(std::string_view line, const std::string& work_folder) {
  CommandLine cl;
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  line.remove_prefix(i);
  if (line.empty()) return cl;

  if (line.front() == '"') {
    const size_t close = line.find('"', 1);
    cl.program = std::string(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    cl.real_program = FindProgramFile(cl.program, work_folder);
    if (close != std::string_view::npos) cl.args = SplitArguments(line.substr(close + 1));
    return cl;
  }

  // Each blank in turn ends a candidate; the first that names a file wins.
  for (size_t end = 0; end <= line.size(); ++end) {
    // A candidate ends at the first blank of a run or at the end of the text. For "my app -v" the
    // tries are "my", then "my app"; if the second is the first to name a file, "-v" is left as
    // the only argument.
    if (end < line.size() && !IsBlank(line[end])) continue;
    if (end == 0 || IsBlank(line[end - 1])) continue;
    std::string candidate(line.substr(0, end));
    std::string real = FindProgramFile(candidate, work_folder);
    if (!real.empty()) {
      cl.program = std::move(candidate);
      cl.real_program = std::move(real);
      cl.args = SplitArguments(line.substr(end));
      return cl;
    }
  }
  size_t first = 0;
  while (first < line.size() && !IsBlank(line[first])) ++first;
  cl.program = std::string(line.substr(0, first));
  cl.args = SplitArguments(line.substr(first));
  return cl;
}

// The mutex guards both fields. A null target means nobody is left to post to.
struct ChildProcesses::Shared {
  std::mutex mutex;
  System* target = nullptr;
  int running = 0;
};

ChildProcesses::ChildProcesses() : shared_(std::make_shared<Shared>()) { shared_->target = Current(); }

// Taking the lock waits out a thread that is just posting; once this returns, no thread touches
// the target again.
ChildProcesses::~ChildProcesses() {
  std::lock_guard lock(shared_->mutex);
  shared_->target = nullptr;
}

int ChildProcesses::Start(std::string_view command_line, std::string_view work_folder) {
  return Spawn(command_line, work_folder, false, Message{});
}

int ChildProcesses::StartWatched(std::string_view command_line, std::string_view work_folder, const Message& on_end) {
  return Spawn(command_line, work_folder, true, on_end);
}

int ChildProcesses::Running() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->running;
}

int ChildProcesses::Spawn(std::string_view command_line, std::string_view work_folder, bool post,
                          const Message& on_end) {
  std::string folder;
  if (!work_folder.empty()) {
    folder = ResolveExisting(ForwardSlashes(work_folder));
    if (!IsFolder(folder)) {
      std::fprintf(stderr, "cannot start \"%s\": no folder \"%s\"\n", ToUtf8(ForwardSlashes(command_line)).c_str(),
                   ToUtf8(ForwardSlashes(work_folder)).c_str());
      return 0;
    }
  }
  const CommandLine cl = ParseCommandLine(command_line, folder);
  if (cl.real_program.empty()) {
    std::fprintf(stderr, "cannot start \"%s\": no such program\n", ToUtf8(ForwardSlashes(cl.program)).c_str());
    return 0;
  }

  // The program's own name is the one the command line wrote.
  std::vector<std::string> args = {ToUtf8(cl.program)};
  for (const std::string& a : cl.args) args.push_back(ToUtf8(a));
  // These point into the strings of args, so args must be complete before this and stay unchanged
  // until the spawn is done.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_init(&actions);
  // Its own process group, so that a signal meant for the launcher's group
  // does not reach it; no blocked signals and default handlers.
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t mask;
  sigemptyset(&mask);
  posix_spawnattr_setsigmask(&attr, &mask);
  sigset_t defaults;
  sigemptyset(&defaults);
  // Ignored signals stay ignored across an exec, unlike caught ones, so they have to be put back
  // to the default explicitly.
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // Without its flag, each attribute set above would have no effect.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

  pid_t pid = 0;
  // The error comes back as the return value, not in errno.
  const int rc = posix_spawn(&pid, cl.real_program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    std::fprintf(stderr, "cannot start \"%s\": %s\n", cl.real_program.c_str(), std::strerror(rc));
    return 0;
  }

  {
    // Counted before the waiting thread exists, so that a child that ends at once cannot take the
    // count below zero.
    std::lock_guard lock(shared_->mutex);
    ++shared_->running;
  }
  std::shared_ptr<Shared> shared = shared_;
  // Captures the shared block and a copy of the message, not this, which may be gone by the time
  // the child ends.
  auto reap = [shared, pid, post, on_end] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(shared->mutex);
    --shared->running;
    // Posted under the lock, so the destructor cannot clear the target between the test and the
    // call.
    if (post && shared->target) shared->target->PostMessage(on_end);
  };
  try {
    std::thread(reap).detach();
  } catch (const std::system_error&) {
    // No thread to wait on: wait here rather than leave the child unreaped.
    reap();
  }
  return static_cast<int>(pid);
}

}  // namespace platform

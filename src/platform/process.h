#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace platform {

// Splits the arguments of a command line the way Windows programs split
// theirs: blanks and tabs separate arguments; double quotes group, and a pair
// of them inside a group stands for one quote; backslashes are plain text
// unless they come before a quote, where each pair gives one backslash and an
// odd one makes the quote literal. An unclosed group runs to the end.
std::vector<std::string> SplitArguments(std::string_view text);

// A command line split into the program to start and its arguments.
struct CommandLine {
  std::string program;            // as written (program text), quotes removed
  std::string real_program;       // the file found for it; empty when none
  std::vector<std::string> args;  // the arguments after the program
};

// Finds the program of a command line the way the original system did for a
// line without a separate program name: a quoted first part names the
// program; otherwise the line is tried up to each blank in turn, so that an
// unquoted path with blanks still finds its file, and else its first word is
// the program. "\" counts as "/", names match in any ASCII case. A name
// without a folder is looked for in the program's own folder, the current
// folder and then PATH; a relative path (which may climb with "..") is taken
// from work_folder (a real folder; empty for none), then the current folder.
CommandLine ParseCommandLine(std::string_view line, const std::string& work_folder = {});

// Starts command lines as new processes: no shell, its own process group, in
// the given working folder (empty: the current one), with this process's
// environment. Every child is waited for on a thread of its own, so none is
// left behind as a zombie; a watched one then posts a message to the backend
// that was installed when the watcher was made. Children keep running when
// the watcher goes away; it then posts nothing more.
class ChildProcesses {
 public:
  ChildProcesses();
  ~ChildProcesses();
  ChildProcesses(const ChildProcesses&) = delete;
  ChildProcesses& operator=(const ChildProcesses&) = delete;

  // The process id, or 0 when it could not be started.
  int Start(std::string_view command_line, std::string_view work_folder);
  // Like Start; when the child has ended, on_end is posted.
  int StartWatched(std::string_view command_line, std::string_view work_folder, const Message& on_end);

  // Children started and not yet reaped.
  int Running() const;

  struct Shared;

 private:
  int Spawn(std::string_view command_line, std::string_view work_folder, bool post, const Message& on_end);

  std::shared_ptr<Shared> shared_;
};

}  // namespace platform

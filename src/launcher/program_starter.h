#pragma once

#include <memory>
#include <string>

namespace launcher {

// How the launcher starts its buttons' command lines.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // 1 when the program has started.
  virtual int Start(const std::string& command, const std::string& work_folder) = 0;
  // 1 when it has started; once it has ended, the program-ended message
  // (kProgramEnded) is posted to the window's queue.
  virtual int StartAndWatch(const std::string& command, const std::string& work_folder) = 0;
};

// Starts programs as new processes of the system.
std::unique_ptr<ProgramStarter> MakeProcessStarter();

}  // namespace launcher

/*
 * Runs the buttons' command lines as child processes and turns the nonzero or zero result of
 * ChildProcesses into 1 or 0.
 */
#include "launcher/program_starter.h"

#include "launcher/launcher_messages.h"
#include "platform/process.h"

namespace launcher {
namespace {

class ProcessStarter : public ProgramStarter {
 public:
  int Start(const std::string& command, const std::string& work_folder) override {
    return children_.Start(command, work_folder) != 0 ? 1 : 0;
  }
  int StartAndWatch(const std::string& command, const std::string& work_folder) override {
    // The message goes along with the start request, so the process code needs no launcher
    // constant.
    return children_.StartWatched(command, work_folder, ProgramEndedMessage()) != 0 ? 1 : 0;
  }

 private:
  platform::ChildProcesses children_;
};

}  // namespace

std::unique_ptr<ProgramStarter> MakeProcessStarter() { return std::make_unique<ProcessStarter>(); }

}  // namespace launcher

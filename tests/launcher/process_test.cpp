// Command lines split by the Windows rules and started as real processes;
// the launcher's reload after a real waited-for program has ended. (Built
// with UTF-8 literals, since <chrono> has text CP932 cannot hold; launcher
// text is written as bytes here.)
#include "platform/process.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "launcher/push_button.h"
#include "launcher_fixture.h"

namespace {

using namespace launcher_test;
using namespace std::chrono_literals;

TEST(SplitArguments, WindowsRules) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"a b c", {"a", "b", "c"}},
      {"  lead \t trail  ", {"lead", "trail"}},
      {"\"a b c\" d e", {"a b c", "d", "e"}},
      {"\"ab\\\"c\" \"\\\\\" d", {"ab\"c", "\\", "d"}},
      {"a\\\\\\b d\"e f\"g h", {"a\\\\\\b", "de fg", "h"}},
      {"a\\\\\\\"b c d", {"a\\\"b", "c", "d"}},
      {"a\\\\\\\\\"b c\" d e", {"a\\\\b c", "d", "e"}},
      // A doubled quote inside a group is one quote and ends the group.
      {"a\"b\"\" c d", {"ab\"", "c", "d"}},
      {"\"two\"\"quotes next", {"two\"quotes", "next"}},
      {"\"a\"\"\"b c\"", {"a\"b c"}},
      {"\"\"\"\" x", {"\" x"}},  // the group closed by the pair opens again
      {"\"\" x", {"", "x"}},
      {"\"unclosed arg", {"unclosed arg"}},
      {"C:\\path\\to\\file.txt", {"C:\\path\\to\\file.txt"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SplitArguments(c.line), c.args) << c.line;
}

class ProcessTest : public LauncherTest {
 protected:
  void MakeProgram(const std::string& relative) {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    WriteFile(relative, "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(dir_ / relative, std::filesystem::perms::owner_all);
  }
  std::string ReadBack(const std::string& name) {
    std::ifstream in(dir_ / name);
    std::string s;
    std::getline(in, s);
    return s;
  }
  // Waits, in real time, for a message of the backend's queue.
  bool WaitForMessage(platform::Message* m, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (sys().PeekMessage(m) && m->kind == platform::MessageKind::kUser) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
};

TEST_F(ProcessTest, ProgramIsFoundUpToEachBlankInTurn) {
  MakeProgram("my dir/Prog");
  const std::string base = dir_.string();
  struct Case {
    std::string line;
    std::string program;
    bool found;
    std::vector<std::string> args;
  } cases[] = {
      {base + "/my dir/Prog -x y", base + "/my dir/Prog", true, {"-x", "y"}},
      {base + "/my dir/prog", base + "/my dir/prog", true, {}},                  // any case
      {base + "\\my dir\\PROG \"a b\"", base + "\\my dir\\PROG", true, {"a b"}},  // backslashes
      {"\"" + base + "/my dir/Prog\" z", base + "/my dir/Prog", true, {"z"}},
      {"/nonexistent/x y", "/nonexistent/x", false, {"y"}},
  };
  for (const Case& c : cases) {
    const platform::CommandLine cl = platform::ParseCommandLine(c.line);
    EXPECT_EQ(cl.program, c.program) << c.line;
    EXPECT_EQ(!cl.real_program.empty(), c.found) << c.line;
    if (c.found) {
      EXPECT_EQ(cl.real_program, base + "/my dir/Prog") << c.line;
    }
    EXPECT_EQ(cl.args, c.args) << c.line;
  }
  const platform::CommandLine bare = platform::ParseCommandLine("sh -c exit");
  ASSERT_FALSE(bare.real_program.empty());  // found on PATH
  EXPECT_EQ(bare.args, (std::vector<std::string>{"-c", "exit"}));
}

TEST_F(ProcessTest, RelativeProgramsComeFromTheWorkingFolderAndMayClimb) {
  MakeProgram("tools/Setup");
  std::filesystem::create_directories(dir_ / "disc/work");
  const std::string work = std::filesystem::canonical(dir_ / "disc/work").string();
  const std::string want = std::filesystem::canonical(dir_).string() + "/tools/Setup";
  struct Case {
    std::string line;
    bool found;
  } cases[] = {
      {"..\\..\\tools\\setup -x", true},       // climbs out of the working folder, any case
      {"\"../../TOOLS/Setup\" -x", true},
      {"../../tools/./x/../Setup -x", true},  // ".." after a name takes it back
      {"../tools/Setup -x", false},           // one level short
      {"../../../../../../../../../../" + want.substr(1) + " -x", true},  // stops at the root
  };
  for (const Case& c : cases) {
    const platform::CommandLine cl = platform::ParseCommandLine(c.line, work);
    EXPECT_EQ(cl.real_program, c.found ? want : std::string()) << c.line;
    if (c.found) {
      EXPECT_EQ(cl.args, std::vector<std::string>{"-x"}) << c.line;
    }
  }
  // Without a working folder, or when it has no such program, a relative
  // program comes from the current folder.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(work);
  const std::string from_current = platform::ParseCommandLine("../../tools/Setup").real_program;
  const std::string after_work = platform::ParseCommandLine("../../tools/Setup", before.string()).real_program;
  std::filesystem::current_path(before);
  EXPECT_EQ(from_current, want);
  EXPECT_EQ(after_work, want);
}

TEST_F(ProcessTest, TheProgramSeesItsNameAsTheCommandLineWroteIt) {
  std::filesystem::create_directories(dir_ / "work");
  // A shell started by "-c" takes argv[0] as its $0.
  std::filesystem::create_symlink("/bin/sh", dir_ / "work/show");
  platform::ChildProcesses children;
  platform::Message ended;
  ended.kind = platform::MessageKind::kUser;
  for (std::string written : {".\\show", "./SHOW"}) {
    std::filesystem::remove(dir_ / "work/name");
    ASSERT_GT(children.StartWatched(written + " -c \"printf %s \\\"$0\\\" > name\"", dir_.string() + "/work", ended), 0)
        << written;
    platform::Message m;
    ASSERT_TRUE(WaitForMessage(&m));
    EXPECT_EQ(ReadBack("work/name"), written);
  }
}

TEST_F(ProcessTest, EveryChildIsReaped) {
  platform::ChildProcesses children;
  const int pid = children.Start("/bin/sh -c exit", "");
  ASSERT_GT(pid, 0);
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (children.Running() > 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(children.Running(), 0);
  // A child left unreaped would still have its entry.
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid)));
  EXPECT_EQ(sys().PendingMessages(), 0u);  // nobody asked to hear of it
}

TEST_F(ProcessTest, WatchedChildRunsInItsFolderAndGroupAndReportsItsEnd) {
  std::filesystem::create_directories(dir_ / "work");
  platform::ChildProcesses children;
  platform::Message ended;
  ended.kind = platform::MessageKind::kUser;
  ended.value = 77;
  const int pid = children.StartWatched(
      "/bin/sh -c \"pwd > where; cut -d' ' -f5 /proc/$$/stat > group; echo $$ > pid; printf %s \x83\x41 > arg\"",
      dir_.string() + "\\work", ended);
  ASSERT_GT(pid, 0);
  platform::Message m;
  ASSERT_TRUE(WaitForMessage(&m));
  EXPECT_EQ(m.value, 77u);
  EXPECT_EQ(ReadBack("work/where"), std::filesystem::canonical(dir_ / "work").string());
  EXPECT_EQ(ReadBack("work/pid"), std::to_string(pid));
  EXPECT_EQ(ReadBack("work/group"), std::to_string(pid));  // the leader of a group of its own
  EXPECT_EQ(ReadBack("work/arg"), "\xE3\x82\xA2");           // CP932 arguments arrive as UTF-8
}

TEST_F(ProcessTest, WhatCannotStartStartsNothing) {
  platform::ChildProcesses children;
  EXPECT_EQ(children.Start("/nonexistent/program", ""), 0);
  EXPECT_EQ(children.Start("/bin/sh -c exit", "/nonexistent/folder"), 0);
  EXPECT_EQ(children.Start(dir_.string() + "/CADRELLE.INI", ""), 0);  // missing file
  WriteFile("plain.txt", "not a program");
  EXPECT_EQ(children.Start(dir_.string() + "/plain.txt", ""), 0);  // not executable
  EXPECT_EQ(children.Running(), 0);
}

// A command built from the INI's folder words has "\" between its names; the
// line that says it cannot start shows the path as this system writes it.
TEST_F(ProcessTest, WhatCannotStartIsNamedWithSlashes) {
  platform::ChildProcesses children;
  struct Case {
    std::string command, folder, says;
  } cases[] = {
      {"/usr/nonexistent\\viewer README.TXT", "", "\"/usr/nonexistent/viewer\": no such program"},
      {"/bin/sh -c exit", "/nonexistent\\work", "no folder \"/nonexistent/work\""},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(children.Start(c.command, c.folder), 0) << c.command;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(err.find('\\'), std::string::npos) << err;
  }
}

TEST_F(ProcessTest, WatcherGoneMeansNoMessage) {
  {
    platform::ChildProcesses children;
    ASSERT_GT(children.StartWatched("/bin/sh -c \"sleep 0.2\"", "", launcher::ProgramEndedMessage()), 0);
  }
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(sys().PendingMessages(), 0u);
}

TEST_F(ProcessTest, RealSetUpProgramSwitchesTheLauncherToItsInstalledSections) {
  // The child writes the store the launcher reads.
  ASSERT_EQ(setenv("VARNHOLT_SETTINGS", place_.registry_store.c_str(), 1), 0);
  WriteBmp("BACK.BMP", 120, 60, kNavy);
  WriteFile("CADRELLE.INI", std::string("[Registry]\nAppCurKey=HKEY_LOCAL_MACHINE\n"
                                        "AppRegKey=Software\\Tollmarsh\\Varnholt\\1.00\n"
                                        "[Info]\nBackGroundBmp=BACK.BMP\nCaptionTitle=Plain\nButtons=1\n"
                                        "[Button1]\nText=Setup,10,10,60,20\nCommand=<") +
                                CADRELLE_SETUP_PATH + ">\nWorkDirectory=%SRCDIR\nAct=2\n"
                                "[InfoReg]\nBackGroundBmp=BACK.BMP\nCaptionTitle=Installed\nButtons=1\n"
                                "[ButtonReg1]\nText=Play,10,10,60,20\nCommand=%QUIT\n");
  launcher_ = std::make_unique<launcher::Launcher>(place_, launcher::MakeProcessStarter());
  ASSERT_TRUE(launcher_->InitLauncher());
  ASSERT_TRUE(launcher_->CreateMainWindow());
  Run();
  Click(20, 20);
  Run();
  EXPECT_FALSE(L().CloseEnabled());
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (!L().Settings().config.Installed && std::chrono::steady_clock::now() < end) {
    if (!L().PumpOnce()) std::this_thread::sleep_for(5ms);
  }
  Run();
  unsetenv("VARNHOLT_SETTINGS");
  EXPECT_TRUE(sys().ShownBoxes().empty());
  ASSERT_TRUE(L().Settings().config.Installed);
  EXPECT_EQ(sys().WindowTitle(), "Installed");
  EXPECT_TRUE(L().CloseEnabled());
  std::string source;
  EXPECT_TRUE(platform::ReadSetting(place_.registry_store, "Software\\Tollmarsh\\Varnholt\\1.00", "SetupSource", &source));
  auto* play = dynamic_cast<launcher::PushButton*>(L().GetLaunchButtonWindow(0));
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->Caption(), "Play");
}

}  // namespace

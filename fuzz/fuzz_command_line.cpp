#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/process.h"

// The launcher's buttons start command lines written in CADRELLE.INI (after
// expansion, at most 300 bytes). The first byte chooses the code page and
// the working folder, the rest is the line.
namespace {

constexpr size_t kLineMax = 300;

void Program(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fputs("#!/bin/sh\n", f);
  std::fclose(f);
  chmod(path.c_str(), 0755);
}

// Programs to find: one in a folder with blanks, one below a CP932 name
// whose second byte is a backslash, one that differs from another in case.
const std::string& Folder() {
  static const std::string root = [] {
    const std::string r = FuzzFolder() + "disc";
    for (const char* d : {"", "/Setup", "/My Game", "/ソフト", "/ソフト/bin"})
      if (mkdir((r + d).c_str(), 0755) != 0 && errno != EEXIST) std::abort();
    for (const char* p : {"/Setup/SETUP.EXE", "/Setup/setup.exe", "/My Game/Play Now.sh", "/ソフト/bin/run",
                          "/varnholt"})
      Program(r + p);
    // A short search path of our own: the system's folders hold thousands
    // of names, each compared for every candidate of every line.
    setenv("PATH", (r + "/Setup:/nowhere").c_str(), 1);
    return r;
  }();
  return root;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  for (;;) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i == s.size()) return out;
    const size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    out.emplace_back(s.substr(start, i - start));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kLineMax + 1) return 0;
  const std::string& folder = Folder();
  platform::SetCodepage((data[0] & 1) ? platform::Codepage::kCp932 : platform::Codepage::kCp949);
  const std::string work = (data[0] & 2) ? folder : (data[0] & 4) ? folder + "/missing" : std::string();
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);

  // Without quotes and backslashes the arguments are the words.
  const std::vector<std::string> args = platform::SplitArguments(line);
  if (line.find_first_of("\"\\") == std::string_view::npos) FUZZ_CHECK(args == Words(line));

  const platform::CommandLine cl = platform::ParseCommandLine(line, work);
  if (!cl.real_program.empty()) FUZZ_CHECK(platform::IsFile(cl.real_program));
  // An unquoted program is the line up to a blank; the arguments follow it.
  std::string_view rest = line;
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  if (!rest.empty() && rest.front() != '"') {
    FUZZ_CHECK(rest.substr(0, cl.program.size()) == cl.program);
    FUZZ_CHECK(cl.args == platform::SplitArguments(rest.substr(cl.program.size())));
  }
  return 0;
}

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/launch_config.h"

namespace launcher {

enum class ReservedWord {
  kWinDir,
  kSrcDir,
  kCdDrive,
  kReg1,
  kReg2,
  kReg3,
  kReg4,
  kReg5,
  kSpace,
  kWinSysDir,
  kDisable,
  kNone,
  kQuit,
};

struct LaunchReservedWord {
  const char* word;
  ReservedWord meaning;
};

// In match order: the first word that begins the rest of the input counts.
inline constexpr LaunchReservedWord LaunchReservedWords[] = {
    {"%WINDIR", ReservedWord::kWinDir},       {"%SRCDIR", ReservedWord::kSrcDir},
    {"%CDDRIVE", ReservedWord::kCdDrive},     {"%REG1", ReservedWord::kReg1},
    {"%REG2", ReservedWord::kReg2},           {"%REG3", ReservedWord::kReg3},
    {"%REG4", ReservedWord::kReg4},           {"%REG5", ReservedWord::kReg5},
    {"%SPACE", ReservedWord::kSpace},         {"%WINSYSDIR", ReservedWord::kWinSysDir},
    {"%DISABLE", ReservedWord::kDisable},     {"%NONE", ReservedWord::kNone},
    {"%QUIT", ReservedWord::kQuit},
};

inline constexpr const char* kQuitCommand = "%QUIT";
inline constexpr const char* kNoneCommand = "%NONE";

struct Expansion {
  enum Result {
    kDone,         // the input ended, or text outside brackets ended it
    kUnknownWord,  // a %-word not in the table; rest holds the input from it
    kOverflow,     // the result would have been longer than the limit
  };
  Result result = kDone;
  std::string rest;
};

// Expands a raw INI value: "+" and blanks are skipped, "<...>" is copied as
// it stands (without its closing bracket the value ends there), reserved
// words add what they stand for, and any other character ends the value.
// output never grows beyond limit bytes. %DISABLE clears *enabled and ends
// the value; a %REG word past the values read adds nothing.
Expansion ExpandLaunchString(std::string_view input, const LaunchDirs& dirs, const std::vector<std::string>& reg_values,
                             size_t limit, std::string* output, int* enabled);

// Reads the registry values the INI names and expands every button's command
// and working folder. 1 when all is ready; 0 after a message through
// show_error (a registry root that is not in the table, a registry string
// without its two commas, an expansion that does not fit). An unknown
// %-word shows its message and leaves the value cut there.
int ResolveLaunchValues(const LauncherPlace& place, LauncherSettings* settings,
                        const std::function<void(const std::string&)>& show_error);

}  // namespace launcher

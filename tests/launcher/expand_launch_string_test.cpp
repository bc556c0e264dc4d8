/*
 * Expands launcher command values, in which reserved % words are replaced and text in angle
 * brackets is copied as it stands, and checks the text, the result code and the enabled flag. The
 * function goes from left to right and appends to the output, so a value that stops early keeps
 * the pieces already added. An unknown word or a piece that would pass the size limit is reported
 * as an error, while a stray letter or an unclosed bracket just ends the value.
 */
#include "launcher/launch_values.h"

#include <gtest/gtest.h>

namespace {

using launcher::Expansion;
using launcher::ExpandLaunchString;

// Only the drive root ends in a backslash. That is why the cases write %CDDRIVE<SETUP.EXE> but
// %SRCDIR<\SETUP.EXE>.
launcher::LaunchDirs Dirs() {
  launcher::LaunchDirs d;
  d.WindowsFolder = "C:\\WINDOWS";
  d.SystemFolder = "C:\\WINDOWS\\SYSTEM";
  d.SourceFolder = "E:\\DISC";
  d.DriveRoot = "E:\\";
  return d;
}

struct Case {
  const char* input;
  // On a failure this is the text gathered before the piece that failed.
  const char* want;
  Expansion::Result result;
  int enabled;  // after the expansion
};

TEST(ExpandLaunchString, EveryWordAndForm) {
  const std::vector<std::string> regs = {"R1", "R2", "R3", "R4", "R5"};
  // Spaces and a plus sign between pieces are skipped. In "<a>b<c>" the b ends the value, so c is
  // never reached, yet the result is still kDone. %DISABLE clears the flag and also ends the
  // value.
  const Case cases[] = {
      {"%WINDIR", "C:\\WINDOWS", Expansion::kDone, 1},
      {"%WINSYSDIR", "C:\\WINDOWS\\SYSTEM", Expansion::kDone, 1},
      {"%SRCDIR<\\SETUP.EXE>", "E:\\DISC\\SETUP.EXE", Expansion::kDone, 1},
      {"%CDDRIVE<SETUP.EXE>", "E:\\SETUP.EXE", Expansion::kDone, 1},
      {"%REG1%REG2%REG3%REG4%REG5", "R1R2R3R4R5", Expansion::kDone, 1},
      {"<a>%SPACE<b>", "a b", Expansion::kDone, 1},
      {"%NONE", "%NONE", Expansion::kDone, 1},
      {"%QUIT", "%QUIT", Expansion::kDone, 1},
      {"%WINDIR + <\\NOTEPAD.EXE>", "C:\\WINDOWS\\NOTEPAD.EXE", Expansion::kDone, 1},
      {"<C:\\Program Files\\X.EXE>", "C:\\Program Files\\X.EXE", Expansion::kDone, 1},
      {"C:\\Program Files\\X.EXE", "", Expansion::kDone, 1},  // a letter outside brackets ends it
      {"<a>b<c>", "a", Expansion::kDone, 1},
      {"<open", "", Expansion::kDone, 1},
      {"<a><open", "a", Expansion::kDone, 1},
      {"%REG10", "R1", Expansion::kDone, 1},  // %REG1, then "0" ends the value
      {"%DISABLE", "", Expansion::kDone, 0},
      {"<a>%DISABLE<b>", "a", Expansion::kDone, 0},
      {"%FOO<x>", "", Expansion::kUnknownWord, 1},
      {"<a>%windir", "a", Expansion::kUnknownWord, 1},  // words are upper case
      {"", "", Expansion::kDone, 1},
  };
  for (const Case& c : cases) {
    // The old text must be gone afterwards even when the input is empty, so the function has to
    // clear the output itself.
    std::string out = "stale";
    int enabled = 1;
    const Expansion e = ExpandLaunchString(c.input, Dirs(), regs, 300, &out, &enabled);
    EXPECT_EQ(out, c.want) << c.input;
    EXPECT_EQ(e.result, c.result) << c.input;
    EXPECT_EQ(enabled, c.enabled) << c.input;
  }
}

TEST(ExpandLaunchString, UnknownWordReportsTheRest) {
  std::string out;
  int enabled = 1;
  const Expansion e = ExpandLaunchString("<a>%HOME<\\x>", Dirs(), {}, 300, &out, &enabled);
  EXPECT_EQ(e.result, Expansion::kUnknownWord);
  // The rest starts at the unknown word's own % sign and runs to the end of the input.
  EXPECT_EQ(e.rest, "%HOME<\\x>");
  EXPECT_EQ(out, "a");
}

TEST(ExpandLaunchString, RegistryWordsPastTheValuesAddNothing) {
  std::string out;
  int enabled = 1;
  // With one value given, %REG2 and %REG5 add nothing and are no error, and the closing bracket
  // text still follows.
  ExpandLaunchString("<[>%REG1%REG2%REG5<]>", Dirs(), {"only"}, 300, &out, &enabled);
  EXPECT_EQ(out, "[only]");
  ExpandLaunchString("<[>%REG1<]>", Dirs(), {}, 300, &out, &enabled);
  EXPECT_EQ(out, "[]");
}

TEST(ExpandLaunchString, ResultNeverPassesTheLimit) {
  const std::string long_value(1023, 'v');
  struct Limit {
    const char* input;
    size_t limit;
    Expansion::Result result;
    size_t size;
  } cases[] = {
      {"<0123456789>", 10, Expansion::kDone, 10},
      {"<0123456789>", 9, Expansion::kOverflow, 0},
      {"<01234>%SPACE<6789>", 10, Expansion::kDone, 10},
      {"<01234>%SPACE<6789>%SPACE", 10, Expansion::kOverflow, 10},
      {"%REG1", 300, Expansion::kOverflow, 0},
      {"%REG1", 1023, Expansion::kDone, 1023},
      {"%WINDIR%WINDIR%WINDIR", 25, Expansion::kOverflow, 20},
  };
  // The limit is inclusive, and a piece goes in whole or not at all. "C:\WINDOWS" has 10
  // characters, so with a limit of 25 two of them fit and the third, which would make 30, is
  // refused, leaving 20. Ten digits with a limit of 9 leave nothing.
  for (const Limit& c : cases) {
    std::string out;
    int enabled = 1;
    const Expansion e = ExpandLaunchString(c.input, Dirs(), {long_value}, c.limit, &out, &enabled);
    EXPECT_EQ(e.result, c.result) << c.input << " in " << c.limit;
    EXPECT_EQ(out.size(), c.size) << c.input << " in " << c.limit;
    EXPECT_LE(out.size(), c.limit);
  }
}

TEST(ExpandLaunchString, WordsMatchInTableOrder) {
  // "%WINDIR" is tried before "%WINSYSDIR" and does not take its place.
  std::string out;
  int enabled = 1;
  ExpandLaunchString("%WINSYSDIR%WINDIR", Dirs(), {}, 300, &out, &enabled);
  EXPECT_EQ(out, "C:\\WINDOWS\\SYSTEMC:\\WINDOWS");
  // The size is asserted first because index 12 below needs all 13 entries.
  ASSERT_EQ(std::size(launcher::LaunchReservedWords), 13u);
  EXPECT_STREQ(launcher::LaunchReservedWords[0].word, "%WINDIR");
  EXPECT_STREQ(launcher::LaunchReservedWords[12].word, "%QUIT");
}

}  // namespace

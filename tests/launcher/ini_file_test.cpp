/*
 * Checks the INI reader against Windows profile-file behaviour, mostly on the text in kIni. Each
 * test fills an IniFile through LoadText, or tries Load on a missing path, and then asks for
 * values by section and key with a fallback. Lookups stop at the first matching section and the
 * first matching key in it. The codepage is shared by the whole process, so the fixture sets it
 * around each test.
 */
#include "launcher/ini_file.h"

#include <gtest/gtest.h>

#include "platform/system.h"

namespace {

using launcher::IniFile;

class IniFileTest : public ::testing::Test {
 protected:
  // Under CP932 the byte 0x83 leads a two-byte character, which DoubleByteNamesAreNotFolded relies
  // on.
  void SetUp() override { platform::SetCodepage(platform::Codepage::kCp932); }
  void TearDown() override { platform::SetCodepage(platform::Codepage::kCp949); }
};

const char* const kIni =
    "; a comment = not a key\r\n"
    "[Setup]\r\n"
    "Sound = open.wav  \r\n"
    "Caption=0\r\n"
    "Empty=\r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Sound=second.wav\r\n"
    "[setup]\r\n"
    "Later=1\r\n"
    "[Numbers]\r\n"
    "Plain=12abc\r\n"
    "Negative= -5\r\n"
    "Hex=0x1F\r\n"
    "Word=abc\r\n"
    "Blank=\r\n"
    "Big=300\r\n";

TEST_F(IniFileTest, StringsFollowTheSystemRules) {
  IniFile ini;
  ini.LoadText(kIni);
  // size counts a terminating null, so 5 leaves four characters, and both 1 and 0 leave none.
  // Trimming comes before cutting: " default " with size 4 gives "def", not " de".
  struct Case {
    const char *section, *key, *fallback;
    size_t size;
    const char* want;
  } cases[] = {
      {"Setup", "Sound", "x", 14, "open.wav"},        // blanks dropped, first key wins
      {"SETUP", "sOUND", "x", 14, "open.wav"},        // case ignored
      {"Setup", "Sound", "x", 5, "open"},             // cut to size - 1
      {"Setup", "Sound", "x", 1, ""},
      {"Setup", "Sound", "x", 0, ""},
      {"Setup", "Missing", "NULL", 260, "NULL"},      // default
      {"Setup", "Missing", " default ", 4, "def"},    // defaults are trimmed and cut too
      {"Nowhere", "Sound", "", 14, ""},
      {"Setup", "Empty", "NULL", 14, ""},             // an empty value is a value
      {"Setup", "Quoted", "", 64, "  spaced  "},      // quotes go, what they hold stays
      {"Setup", "Single", "", 64, "x"},
      {"Setup", "Later", "none", 8, "none"},          // a second [setup] is not looked at
      {"Setup", "; a comment", "none", 8, "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.GetString(c.section, c.key, c.fallback, c.size), c.want) << c.section << "/" << c.key << " " << c.size;
}

TEST_F(IniFileTest, NumbersReadAsFarAsTheirDigits) {
  IniFile ini;
  ini.LoadText(kIni);
  // Text without leading digits reads as 0, but a blank value gives the fallback, unlike
  // GetString, where an empty value is returned as it is.
  struct Case {
    const char* key;
    int fallback, want;
  } cases[] = {
      {"Plain", 7, 12}, {"Negative", 7, -5}, {"Hex", 7, 31}, {"Word", 7, 0},
      {"Blank", 7, 7},  {"Missing", 7, 7},   {"Big", 7, 300},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.GetInt("numbers", c.key, c.fallback), c.want) << c.key;
}

TEST_F(IniFileTest, EveryLineEndEndsALine) {
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"CR LF", "[Info]\r\nA=1\r\nB=two\r\n"},
      {"LF", "[Info]\nA=1\nB=two\n"},
      {"CR", "[Info]\rA=1\rB=two\r"},
      {"mixed", "[Info]\rA=1\r\n\r\nB=two"},
  };
  for (const Case& c : cases) {
    IniFile ini;
    ini.LoadText(c.text);
    EXPECT_EQ(ini.GetInt("Info", "A", 0), 1) << c.name;
    EXPECT_EQ(ini.GetString("Info", "B", "", 16), "two") << c.name;
  }
}

TEST_F(IniFileTest, DoubleByteNamesAreNotFolded) {
  // "\x83\x41" and "\x83\x61" are two different katakana whose second bytes
  // differ only as the letters A and a do.
  IniFile ini;
  ini.LoadText("[\x83\x41]\nKey=first\n[\x83\x61]\nKey=second\n");
  EXPECT_EQ(ini.GetString("\x83\x41", "key", "", 16), "first");
  // Since the first matching section wins, folding the second byte would find the first section
  // here and return "first".
  EXPECT_EQ(ini.GetString("\x83\x61", "KEY", "", 16), "second");
  EXPECT_TRUE(launcher::EqualIgnoringCase("Info\x83\x41", "INFO\x83\x41"));
  EXPECT_FALSE(launcher::EqualIgnoringCase("\x83\x41", "\x83\x61"));
}

TEST_F(IniFileTest, MissingFileGivesDefaults) {
  IniFile ini;
  // A failed Load leaves the object usable: it answers each query with the fallback.
  EXPECT_FALSE(ini.Load("/nonexistent/CADRELLE.INI"));
  EXPECT_EQ(ini.GetString("Info", "BackGroundBmp", "NULL", 260), "NULL");
  EXPECT_EQ(ini.GetInt("Info", "Buttons", 2), 2);
}

}  // namespace

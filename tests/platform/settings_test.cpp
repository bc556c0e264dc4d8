/*
 * Exercises the settings code on real files: values are written, read back and compared, and the
 * raw text is checked where its layout matters. The fixture gives each of its tests a fresh
 * temporary folder, with file_ in a subfolder that does not exist yet, so a first write has to
 * make it. Where something on disk must not be touched, the tests check both the false result and
 * what is left there. The path test stands apart: it changes the process environment and puts it
 * back itself.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = platform::MakeTempFolder("varnholt-settings-");
    ASSERT_FALSE(dir_.empty());
    file_ = dir_ + "sub/settings.ini";
  }
  void TearDown() override { platform::RemoveTree(dir_); }
  // Reads the raw bytes without the settings parser, so a test can check layout and comments; a
  // file that does not open gives an empty string.
  std::string Contents() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& text) const {
    fs::create_directories(fs::path(file_).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // next call looks at it.
    std::ofstream(file_, std::ios::binary) << text;
  }

  std::string dir_, file_;
};

constexpr const char* kKey = "Software\\Tollmarsh\\Varnholt\\1.00";

TEST_F(SettingsTest, ValuesSurviveARoundTrip) {
  // Each value holds something a line-based format could lose or misread. The one with x41 is four
  // characters and must not come back as the letter A; the one with a NUL needs its length, 3 + 1
  // + 4 = 8, because a plain literal would end at the NUL.
  const std::string values[] = {"Compact",
                                "",
                                "D:\\",
                                "/media/cdrom/",
                                "two\nlines\r",
                                " padded  ",
                                "\\x41",
                                "tab\there",
                                "a=b=c",
                                "\xB0\xE6\xB0\xED",
                                std::string("nul\0byte", 8),
                                "[not a section]",
                                "# not a comment"};
  int i = 0;
  for (const std::string& v : values) {
    const std::string name = "Value" + std::to_string(i++);
    ASSERT_TRUE(platform::WriteSetting(file_, kKey, name, v)) << name;
  }
  // Reading starts only after the last write, so a value that spoiled its neighbours' lines would
  // show up here.
  i = 0;
  for (const std::string& v : values) {
    const std::string name = "Value" + std::to_string(i++);
    std::string got;
    ASSERT_TRUE(platform::ReadSetting(file_, kKey, name, &got)) << name;
    EXPECT_EQ(got, v) << name;
  }
}

TEST_F(SettingsTest, MissingFileSectionOrValue) {
  // A failed read must leave the caller's string alone, which lets callers put a default in it
  // first.
  std::string v = "same";
  EXPECT_FALSE(platform::ReadSetting(file_, kKey, "SetupType", &v));
  ASSERT_TRUE(platform::WriteSetting(file_, kKey, "SetupType", "Typical"));
  EXPECT_FALSE(platform::ReadSetting(file_, "Other", "SetupType", &v));
  EXPECT_FALSE(platform::ReadSetting(file_, kKey, "SetupSource", &v));
  EXPECT_EQ(v, "same");
}

TEST_F(SettingsTest, HandWrittenFileIsReadAndKeptOnUpdate) {
  // The text mixes what an editor may leave: another letter case than kKey, one CRLF among LF
  // endings, spaces round the equals sign, and a single backslash at the end of a line, which must
  // neither be dropped nor join the next line.
  Write(
      "# written by hand\n[software\\tollmarsh\\varnholt\\1.00]\r\nSetupType = "
      "compact\nSetupSource=D:\\\n\n[Other]\nSetupType=x\n");
  std::string v;
  ASSERT_TRUE(platform::ReadSetting(file_, kKey, "setuptype", &v));
  EXPECT_EQ(v, "compact");
  ASSERT_TRUE(platform::ReadSetting(file_, kKey, "SetupSource", &v));
  EXPECT_EQ(v, "D:\\");
  ASSERT_TRUE(platform::ReadSetting(file_, "OTHER", "SetupType", &v));
  EXPECT_EQ(v, "x");

  // Three kinds of update: an existing name is replaced in place, a new name goes straight after
  // the last value of its section and so before [Other], and an unknown section is added.
  ASSERT_TRUE(platform::WriteSetting(file_, kKey, "SetupType", "Typical"));
  ASSERT_TRUE(platform::WriteSetting(file_, kKey, "NewGame", "1"));
  ASSERT_TRUE(platform::WriteSetting(file_, "Third", "A", "b"));
  const std::string text = Contents();
  EXPECT_NE(text.find("# written by hand"), std::string::npos);
  EXPECT_NE(text.find("SetupType=Typical\nSetupSource=D:\\\nNewGame=1\n"), std::string::npos) << text;
  ASSERT_TRUE(platform::ReadSetting(file_, "Other", "SetupType", &v));
  EXPECT_EQ(v, "x");
  ASSERT_TRUE(platform::ReadSetting(file_, "Third", "a", &v));
  EXPECT_EQ(v, "b");
  // Nothing is left beside the file.
  int entries = 0;
  // A temporary file left over from the writes would be counted as a second entry.
  for (const auto& e : fs::directory_iterator(fs::path(file_).parent_path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsTest, Numbers) {
  ASSERT_TRUE(platform::WriteSettingNumber(file_, kKey, "NewGame", 3));
  long long n = 0;
  ASSERT_TRUE(platform::ReadSettingNumber(file_, kKey, "NewGame", &n));
  EXPECT_EQ(n, 3);
  const struct {
    const char* text;
    bool reads;
    long long value;
  } cases[] = {{"1", true, 1},
               {"-12", true, -12},
               {" 7 ", true, 7},
               {"", false, 0},
               {"1x", false, 0},
               {"x", false, 0},
               {"99999999999999999999", false, 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::WriteSetting(file_, kKey, "N", c.text));
    // 42 is no case's value, so finding it afterwards proves that a refused text left n untouched.
    // The last text has twenty digits, more than a long long holds, and must be refused, not
    // clamped.
    n = 42;
    EXPECT_EQ(platform::ReadSettingNumber(file_, kKey, "N", &n), c.reads) << c.text;
    EXPECT_EQ(n, c.reads ? c.value : 42) << c.text;
  }
}

TEST_F(SettingsTest, BadNamesAreRefused) {
  // Written as they are, these names would not read back the same: a=b would split at its equals
  // sign, outer spaces would be trimmed, and [s] would pass for a section header.
  for (const char* name : {"", "a=b", " lead", "trail ", "x\ny", "[s]"})
    EXPECT_FALSE(platform::WriteSetting(file_, kKey, name, "v")) << name;
  EXPECT_FALSE(platform::WriteSetting(file_, "", "Name", "v"));
  EXPECT_FALSE(platform::WriteSetting(file_, "a]b", "Name", "v"));
}

TEST_F(SettingsTest, UnwritableFolderFails) {
  // This makes file_ a regular file, so no folder can be made at that path, even by root, whom
  // permission bits would not stop.
  Write("x");
  // A file where the folder should be.
  EXPECT_FALSE(platform::WriteSetting(file_ + "/inner.ini", kKey, "A", "b"));
}

// Runs fn where the file cannot be read: as another user when this is root
// (whom permissions do not stop), else as ourselves. Returns fn's result.
bool AsUserWhoCannotRead(const std::string& dir, const std::string& file, bool (*fn)(const std::string&)) {
  chmod(file.c_str(), 0);
  if (geteuid() != 0) {
    const bool r = fn(file);
    chmod(file.c_str(), 0644);
    return r;
  }
  // Both folders are opened to everyone so that the other user can reach the file and could create
  // or rename files beside it; a refusal then comes from the unreadable file and not from the
  // folder.
  for (const fs::path& p : {fs::path(dir), fs::path(file).parent_path()}) chmod(p.c_str(), 0777);
  // The identity is changed in a child because root, once given up through setuid, cannot be taken
  // back, and the remaining tests need it.
  const pid_t pid = fork();
  if (pid == 0) {
    // The group goes first, since after setuid the process may no longer change it. _exit ends the
    // child without running the parent's exit handlers or the rest of the tests; 0 and 1 carry
    // fn's result, 3 means the change failed.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    _exit(fn(file) ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  chmod(file.c_str(), 0644);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << "the other user could not be taken on";
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverReplaced) {
  const std::string kept = "; mine\n[Other]\nKeep=1\n";
  Write(kept);
  // The lambda captures nothing, so it converts to the plain function pointer asked for; the path
  // has to come in as its argument.
  EXPECT_FALSE(AsUserWhoCannotRead(dir_, file_, [](const std::string& f) {
    return platform::WriteSetting(f, kKey, "NewGame", "1");
  }));
  EXPECT_EQ(Contents(), kept);

  // Not a regular file: a FIFO would block a reader, a folder cannot be read.
  const std::string fifo = dir_ + "fifo.ini";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::string v;
  EXPECT_FALSE(platform::ReadSetting(fifo, kKey, "NewGame", &v));
  EXPECT_TRUE(platform::ReadSettingSections(fifo).empty());
  EXPECT_FALSE(platform::WriteSetting(fifo, kKey, "NewGame", "1"));
  // Writing a new file and renaming it over this path would have turned the FIFO into a regular
  // file.
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::create_directories(dir_ + "folder.ini");
  EXPECT_FALSE(platform::WriteSetting(dir_ + "folder.ini", kKey, "NewGame", "1"));
  EXPECT_TRUE(fs::is_directory(dir_ + "folder.ini"));
}

TEST_F(SettingsTest, AFileFarTooLargeIsLeftAlone) {
  std::string big = "[" + std::string(kKey) + "]\nNewGame=1\n";
  // Pads with one long comment line to 2^20 + 2 = 1048578 bytes, two over the largest size
  // accepted below; the size before padding cancels out.
  big += std::string((1 << 20) + 1 - big.size() + 1, ';');
  Write(big);
  std::string v;
  EXPECT_FALSE(platform::ReadSetting(file_, kKey, "NewGame", &v));
  EXPECT_FALSE(platform::WriteSetting(file_, kKey, "NewGame", "2"));
  EXPECT_EQ(Contents(), big);
  // Just within the size, it is read and written.
  big.resize(1 << 20);
  Write(big);
  EXPECT_TRUE(platform::ReadSetting(file_, kKey, "NewGame", &v));
  // Changing 1 to 2 keeps the length, so the new file is still exactly 1048576 bytes.
  EXPECT_TRUE(platform::WriteSetting(file_, kKey, "NewGame", "2"));
}

TEST_F(SettingsTest, ALinkIsWrittenThroughToItsTarget) {
  fs::create_directories(dir_ + "real");
  const std::string target = dir_ + "real/settings.ini";
  std::ofstream(target) << "[Other]\nKeep=1\n";
  fs::create_directories(fs::path(file_).parent_path());
  // A relative target counts from the link's own folder, here sub, and not from the working
  // directory; a writer that follows the link itself must allow for that.
  fs::create_symlink("../real/settings.ini", file_);  // relative, as people make them
  ASSERT_TRUE(platform::WriteSetting(file_, kKey, "NewGame", "1"));
  EXPECT_TRUE(fs::is_symlink(file_));
  std::string v;
  EXPECT_TRUE(platform::ReadSetting(target, kKey, "NewGame", &v));
  EXPECT_TRUE(platform::ReadSetting(target, "Other", "Keep", &v));
  EXPECT_TRUE(platform::ReadSetting(file_, kKey, "NewGame", &v));
  // A link whose target is not there yet makes the target.
  fs::create_symlink(dir_ + "real/later.ini", dir_ + "later.ini");
  ASSERT_TRUE(platform::WriteSetting(dir_ + "later.ini", kKey, "NewGame", "1"));
  EXPECT_TRUE(fs::is_symlink(dir_ + "later.ini"));
  EXPECT_TRUE(fs::is_regular_file(dir_ + "real/later.ini"));
}

TEST(SettingsPath, OverrideThenXdgThenHome) {
  struct Env {
    const char* name;
    std::string old;
    bool had;
  };
  Env env[] = {{"VARNHOLT_SETTINGS", "", false}, {"XDG_CONFIG_HOME", "", false}, {"HOME", "", false}};
  // had keeps a variable that was unset apart from one set to an empty string, so each can be
  // restored as it was.
  for (Env& e : env)
    if (const char* v = std::getenv(e.name)) e.old = v, e.had = true;

  setenv("HOME", "/home/player", 1);
  unsetenv("VARNHOLT_SETTINGS");
  unsetenv("XDG_CONFIG_HOME");
  // These checks are EXPECT and not ASSERT: an early return would skip the loop at the end and
  // leave the changed environment to later tests.
  EXPECT_EQ(platform::SettingsFilePath("varnholt"), "/home/player/.config/varnholt/settings.ini");
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  EXPECT_EQ(platform::SettingsFilePath("varnholt"), "/home/player/.config/varnholt/settings.ini");
  setenv("XDG_CONFIG_HOME", "/xdg", 1);
  EXPECT_EQ(platform::SettingsFilePath("varnholt"), "/xdg/varnholt/settings.ini");
  // The override is the whole path: neither the application's name nor settings.ini is added to
  // it.
  setenv("VARNHOLT_SETTINGS", "/tmp/test.ini", 1);
  EXPECT_EQ(platform::SettingsFilePath("varnholt"), "/tmp/test.ini");

  for (const Env& e : env) {
    if (e.had) {
      setenv(e.name, e.old.c_str(), 1);
    } else {
      unsetenv(e.name);
    }
  }
}

}  // namespace

/*
 * Checks how SetupMediaFoldersIn turns the stored SetupType and SetupSource values into the folder
 * table that Media() returns, and how media paths and settings values are then read. The tests of
 * the table write the settings and make folders in a temporary tree first, run setup, and only
 * then look at the table. Disc prompts go to the headless backend: answers are queued before the
 * call, and the boxes shown pile up through a test, so their count tells whether a later call
 * prompted. A setup result of 0 means the prompt was cancelled, while trouble with the save folder
 * shows only in SaveFolderReady.
 */
#include "engine/media/media_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/media/registry.h"
#include "headless_fixture.h"
#include "media_test_support.h"
#include "failing_write_layer.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace {


class MediaFoldersTest : public media_test::MediaTreeTest {
 protected:
  void SetUp() override {
    // The base goes first: it points the settings store at a file inside this test's tree, so
    // later Set calls don't touch the user's own settings.
    MediaTreeTest::SetUp();
    program_ = tree_.Root() + "game/";
    tree_.Folder("game");
  }
  // A failed ASSERT here returns from Set alone; the calling test is marked failed but runs on.
  void Set(const char* name, const std::string& value) { ASSERT_EQ(engine::RegWriteString(name, value.c_str()), 1); }

  // Ends with "/", so expected paths are formed by appending "Data1\\..." directly.
  std::string program_;
};

TEST_F(MediaFoldersTest, FolderTableBySetupType) {
  const std::string disc = tree_.Root() + "disc/";
  struct Case {
    const char* type;  // null: no value
    bool source;
    int remote_sets;  // 0 none, 2: Data2 and Data3 from the source, 3: only Data3
  };
  // The rows pin down how the type is matched: "Compact" counts in any letter case, but "Typical"
  // only as spelled, so "typical" with a source stays local. Without a source, no type leads to
  // the disc.
  const Case cases[] = {
      {nullptr, false, 0},   {nullptr, true, 0},    {"Compact", true, 2}, {"compact", true, 2},
      {"COMPACT", true, 2},  {"Compact", false, 0}, {"Typical", true, 3}, {"typical", true, 0},
      {"Typical", false, 0}, {"Full", true, 0},     {"", true, 0},
  };
  // The disc's Data3 movie folder exists, and so does the local one, so no
  // case needs the prompt.
  tree_.Folder("disc/Varnhl/Data3/Movie");
  tree_.Folder("game/Data3/Movie");
  for (const Case& c : cases) {
    const std::string label = std::string(c.type ? c.type : "(none)") + (c.source ? " +source" : "");
    // Drops the values of the previous case. A row with a null type or no source writes nothing,
    // so it would otherwise inherit them.
    platform::RemoveTree(tree_.Real("settings.ini"));
    if (c.type) Set("SetupType", c.type);
    if (c.source) Set("SetupSource", disc);
    ASSERT_EQ(engine::SetupMediaFoldersIn(program_), 1) << label;
    const engine::MediaFolders& m = engine::Media();
    const std::string d2 = c.remote_sets == 2 ? disc + "Varnhl\\" : program_;
    // Data3 is remote for both non-zero values, Data2 only for 2. "Typical" with a source has 3,
    // so Data2 stays under game/ while Data3 comes from disc/Varnhl\.
    const std::string d3 = c.remote_sets ? disc + "Varnhl\\" : program_;
    EXPECT_EQ(m.Data1Bitmap, program_ + "Data1\\Bitmap1\\") << label;
    EXPECT_EQ(m.Data1Sound, program_ + "Data1\\Sound\\") << label;
    EXPECT_EQ(m.Data1Movie, program_ + "Data1\\Movie\\") << label;
    EXPECT_EQ(m.Data2Bitmap, d2 + "Data2\\Bitmap2\\") << label;
    EXPECT_EQ(m.Data2Sound, d2 + "Data2\\Sound\\") << label;
    EXPECT_EQ(m.Data2Movie, d2 + "Data2\\Movie\\") << label;
    EXPECT_EQ(m.Data3Bitmap, d3 + "Data3\\Bitmap3\\") << label;
    EXPECT_EQ(m.Data3Sound, d3 + "Data3\\Sound\\") << label;
    EXPECT_EQ(m.Data3Movie, d3 + "Data3\\Movie\\") << label;
    EXPECT_EQ(m.History, program_ + "History\\") << label;
    // DiscFolder is the source as stored, without "Varnhl\", and stays empty when no set is
    // remote.
    EXPECT_EQ(m.DiscFolder, c.remote_sets ? disc : "") << label;
    EXPECT_TRUE(sys().ShownBoxes().empty()) << label;
  }
}

// The disc folder is never made here, so the check fails each time: OK leads to a second look and
// a second box, and Cancel there ends setup with 0.
TEST_F(MediaFoldersTest, DiscPromptRepeatsUntilCancelled) {
  Set("SetupType", "Compact");
  Set("SetupSource", tree_.Root() + "disc/");
  sys().QueueBoxAnswer(platform::BoxAnswer::kOk);
  sys().QueueBoxAnswer(platform::BoxAnswer::kCancel);
  EXPECT_EQ(engine::SetupMediaFoldersIn(program_), 0);
  ASSERT_EQ(sys().ShownBoxes().size(), 2u);
  const auto& box = sys().ShownBoxes()[0];
  EXPECT_EQ(box.caption, platform::ToUtf8("경고"));
  EXPECT_EQ(box.buttons, platform::BoxButtons::kOkCancel);
  EXPECT_EQ(box.icon, platform::BoxIcon::kWarning);
  EXPECT_EQ(box.text, platform::ToUtf8("Varnholt의 CD-Rom을 " + tree_.Root() + "disc/드라이브에 넣어 주십시요"));
}

TEST_F(MediaFoldersTest, CompactWithoutSourceWaitsForTheLocalMovieFolder) {
  Set("SetupType", "Compact");
  EXPECT_EQ(engine::SetupMediaFoldersIn(program_), 0);  // no answer queued: cancelled
  ASSERT_EQ(sys().ShownBoxes().size(), 1u);
  EXPECT_EQ(sys().ShownBoxes()[0].text,
            platform::ToUtf8("Varnholt의 CD-Rom을 " + program_ + "드라이브에 넣어 주십시요"));

  tree_.Folder("game/Data3/Movie");
  EXPECT_EQ(engine::SetupMediaFoldersIn(program_), 1);
  // Still the one box from the first call, so the second setup found the folder and didn't ask.
  EXPECT_EQ(sys().ShownBoxes().size(), 1u);
  EXPECT_EQ(engine::Media().Data3Movie, program_ + "Data3\\Movie\\");
}

TEST_F(MediaFoldersTest, OverlongSourceIsIgnored) {
  // With the source ignored, a Compact setup looks for the local Data3 movie folder; without it
  // the prompt would come up and setup would return 0.
  tree_.Folder("game/Data3/Movie");
  Set("SetupType", "Compact");
  for (size_t len : {495u, 511u, 600u}) {
    // A source that itself fits but leaves no room for the folder names, one
    // that fills the whole value buffer, and one longer than it.
    Set("SetupSource", "/" + std::string(len - 2, 'x') + "/");
    ASSERT_EQ(engine::SetupMediaFoldersIn(program_), 1) << len;
    EXPECT_EQ(engine::Media().Data2Bitmap, program_ + "Data2\\Bitmap2\\") << len;
    EXPECT_EQ(engine::Media().Data3Movie, program_ + "Data3\\Movie\\") << len;
    EXPECT_EQ(engine::Media().DiscFolder, "") << len;
  }
}

TEST_F(MediaFoldersTest, HistoryFolderIsMadeWhenMissing) {
  ASSERT_EQ(engine::SetupMediaFoldersIn(program_), 1);
  EXPECT_EQ(engine::Media().SaveFolderReady, 1);
  EXPECT_TRUE(platform::IsFolder(tree_.Real("game/History")));

  // A file in its place cannot become the folder.
  platform::RemoveTree(tree_.Real("game/History"));
  tree_.File("game/History", std::string("not a folder"));
  // Setup still succeeds: a missing save folder doesn't stop the game's media from being found.
  ASSERT_EQ(engine::SetupMediaFoldersIn(program_), 1);
  EXPECT_EQ(engine::Media().SaveFolderReady, 0);
}

// The env variables for one test, put back after it.
class ScopedEnv {
 public:
  // A null value means the variable is unset for the scope. The old value is copied, since the
  // pointer from getenv may not survive setenv, and had_ tells a variable that was empty from one
  // that was not set.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Not copied, so the name must outlive the object; string literals do.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST_F(MediaFoldersTest, WhereTheProgramFolderTakesNoFilesSavesGoToTheUsersDataFolder) {
  using Fail = test_support::FailingWriteLayer::Fail;
  const std::string xdg = tree_.Root() + "xdg";
  {
    // Creating files under the program folder fails while this object lives, hence the separate
    // block for each scenario.
    test_support::FailingWriteLayer layer(Fail::kCreate, program_);
    ScopedEnv data("XDG_DATA_HOME", xdg.c_str());
    ASSERT_EQ(engine::SetupMediaFoldersIn(program_), 1);
    EXPECT_EQ(engine::Media().SaveFolderReady, 1);
    EXPECT_EQ(engine::Media().History, xdg + "/varnholt/History\\");
    EXPECT_TRUE(platform::IsFolder(xdg + "/varnholt/History")) << "made on first use";
    EXPECT_FALSE(platform::IsFolder(tree_.Real("game/History")));
    // A save's name resolves there, beside no program file.
    const auto real = platform::ResolveNewPath(engine::Media().History + "vhsave3.dat", engine::MediaRoots());
    ASSERT_TRUE(real.has_value());
    EXPECT_EQ(*real, xdg + "/varnholt/History/vhsave3.dat");
  }
  {
    // Without XDG_DATA_HOME: the home's .local/share.
    test_support::FailingWriteLayer layer(Fail::kCreate, program_);
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    // The temporary string may die after this statement because setenv keeps its own copy.
    ScopedEnv home("HOME", (tree_.Root() + "home").c_str());
    ASSERT_EQ(engine::SetupMediaFoldersIn(program_), 1);
    EXPECT_EQ(engine::Media().History, tree_.Root() + "home/.local/share/varnholt/History\\");
    EXPECT_EQ(engine::Media().SaveFolderReady, 1);
  }
  {
    // Nowhere to go: no saves.
    test_support::FailingWriteLayer layer(Fail::kCreate, program_);
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    ASSERT_EQ(engine::SetupMediaFoldersIn(program_), 1);
    EXPECT_EQ(engine::Media().SaveFolderReady, 0);
  }
  // A writable program folder keeps its own History.
  ScopedEnv data("XDG_DATA_HOME", xdg.c_str());
  // The failing layers are gone by now, but XDG_DATA_HOME is still set: the user's folder is a
  // fallback, not a preference.
  ASSERT_EQ(engine::SetupMediaFoldersIn(program_), 1);
  EXPECT_EQ(engine::Media().History, program_ + "History\\");
  EXPECT_EQ(engine::Media().UserFolder, "");
}

TEST_F(MediaFoldersTest, MixedCaseAndDoubledSeparatorsResolve) {
  tree_.File("game/Data1/Bitmap1/face/40/f40-007.bmp", std::string("x"));
  ASSERT_EQ(engine::SetupMediaFoldersIn(program_), 1);
  // Data1Bitmap already ends in a backslash, so the format doubles it, giving
  // "Bitmap1\\FACE\40\F40-007.BMP" for a file stored in lower case.
  const std::string path =
      engine::PathPrintf("%s\\FACE\\%d\\F%d-%03d.BMP", engine::Media().Data1Bitmap.c_str(), 40, 40, 7);
  auto real = engine::ResolveMediaPath(path);
  ASSERT_TRUE(real);
  EXPECT_EQ(*real, tree_.Real("game/Data1/Bitmap1/face/40/f40-007.bmp"));
  EXPECT_TRUE(engine::MediaFileExists(path));
  EXPECT_FALSE(engine::MediaFolderExists(path));
  // Climbing out of the program's folder is refused even where a file exists.
  tree_.File("secret.bmp", std::string("x"));
  // The first ".." leads from Data1 to game/, the second to the tree's root, where secret.bmp does
  // exist.
  EXPECT_FALSE(engine::MediaFileExists(program_ + "Data1\\..\\..\\secret.bmp"));
  EXPECT_FALSE(engine::MediaFileExists(tree_.Real("secret.bmp")));
}

TEST_F(MediaFoldersTest, RegistryValuesAreTerminatedAndBounded) {
  Set("SetupType", "Compact");
  char buf[16];
  std::memset(buf, 'z', sizeof buf);
  // "Compact" has seven characters, so a size of 8 is the smallest that holds it with its
  // terminator.
  ASSERT_EQ(engine::RegReadValue("SetupType", buf, 8), 1);
  EXPECT_STREQ(buf, "Compact");
  EXPECT_EQ(buf[8], 'z');  // nothing written past the buffer
  // Seven bytes leave no room for the terminator: not read, buffer untouched.
  std::memset(buf, 'z', sizeof buf);
  EXPECT_EQ(engine::RegReadValue("SetupType", buf, 7), 0);
  EXPECT_EQ(buf[0], 'z');
  EXPECT_EQ(engine::RegReadValue("OpenType", buf, sizeof buf), 0);
  // Names ignore case, like the registry's.
  ASSERT_EQ(engine::RegReadValue("setuptype", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "Compact");
}

TEST_F(MediaFoldersTest, WonGameMarkIsWrittenUnderTheGameKey) {
  ASSERT_EQ(engine::RegWriteString("NewGame", "1"), 1);
  long long n = 0;
  // Read straight from the file with the full section name, because reading back through the
  // engine would not show where the value was put.
  ASSERT_TRUE(
      platform::ReadSettingNumber(tree_.Real("settings.ini"), "Software\\Tollmarsh\\Varnholt\\1.00", "NewGame", &n));
  EXPECT_EQ(n, 1);
  // A value the set-up program left by hand keeps its backslash.
  tree_.File("settings.ini", std::string("[Software\\Tollmarsh\\Varnholt\\1.00]\nSetupSource = D:\\\n"));
  char buf[32];
  ASSERT_EQ(engine::RegReadValue("SetupSource", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "D:\\");
}

}  // namespace

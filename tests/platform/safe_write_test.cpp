/*
 * Checks that replacing a file is all or nothing: either the new bytes are in place, or the old
 * file is untouched, and no temporary file stays in either case. Failures are produced by a
 * FailingWriteLayer, which is told the step to fail and is kept in a scope of its own around the
 * call under test. Each test of the fixture works in a fresh temporary folder. The remaining tests
 * cover probing and making folders, and the choice of the user's data folder from two environment
 * values.
 */
#include "platform/safe_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "failing_write_layer.h"
#include "platform/files.h"

namespace {

using test_support::FailingWriteLayer;
using Fail = FailingWriteLayer::Fail;

class SafeWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = platform::MakeTempFolder("varnholt-safe-write-");
    ASSERT_FALSE(root_.empty());
    path_ = root_ + "slot.dat";
  }
  void TearDown() override { platform::RemoveTree(root_); }
  std::vector<uint8_t> Read() {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path_, &bytes));
    return bytes;
  }
  // Counts regular files directly in the folder, so a temporary file left beside slot.dat would
  // make it 2.
  int FilesInFolder() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(root_)) n += e.is_regular_file();
    return n;
  }
  std::string root_, path_;
};

TEST_F(SafeWriteTest, TheNewBytesReplaceTheOldAndNothingElseStays) {
  // The new content is 200 bytes shorter than the old, so an old tail left behind would show.
  const std::vector<uint8_t> old_bytes(500, 0x11), new_bytes(300, 0x22);
  ASSERT_TRUE(platform::ReplaceFile(path_, old_bytes)) << "a new file";
  EXPECT_EQ(Read(), old_bytes);
  ASSERT_TRUE(platform::ReplaceFile(path_, new_bytes));
  EXPECT_EQ(Read(), new_bytes);
  EXPECT_EQ(FilesInFolder(), 1) << "no temporary file is left";
}

TEST_F(SafeWriteTest, AnyFailedStepKeepsTheOldFileByteForByte) {
  std::vector<uint8_t> old_bytes(21056);
  // The values run through all 256 bytes before they repeat, so a shifted or partly overwritten
  // file does not compare equal.
  for (size_t i = 0; i < old_bytes.size(); ++i) old_bytes[i] = static_cast<uint8_t>(i * 7);
  const std::vector<uint8_t> new_bytes(26196, 0x5A);
  const struct {
    const char* name;
    Fail fail;
  } cases[] = {{"read-only folder", Fail::kCreate}, {"full disk", Fail::kDiskFull},
               {"write error", Fail::kWriteError},  {"flush", Fail::kSync},
               {"close", Fail::kClose},             {"rename", Fail::kRename}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written without the layer, so that each case starts from the same intact file whatever the
    // one before did.
    ASSERT_TRUE(platform::ReplaceFile(path_, old_bytes));
    {
      FailingWriteLayer layer(c.fail);
      EXPECT_FALSE(platform::ReplaceFile(path_, new_bytes));
    }
    EXPECT_EQ(Read(), old_bytes);
    EXPECT_EQ(FilesInFolder(), 1) << "the temporary file is removed";
  }
}

TEST_F(SafeWriteTest, AFolderTakesFilesUnlessItRefusesThem) {
  EXPECT_TRUE(platform::FolderTakesFiles(root_));
  EXPECT_FALSE(platform::FolderTakesFiles(root_ + "missing/"));
  {
    FailingWriteLayer layer(Fail::kCreate, root_);
    EXPECT_FALSE(platform::FolderTakesFiles(root_));
  }
  // Covers the probe that succeeded as well as the one that was refused.
  EXPECT_EQ(FilesInFolder(), 0) << "the probe goes again";
  ASSERT_TRUE(platform::MakeFolderPath(root_ + "a/b/c"));
  EXPECT_TRUE(platform::IsFolder(root_ + "a/b/c"));
  EXPECT_TRUE(platform::MakeFolderPath(root_ + "a/b/c")) << "an existing folder is fine";
}

TEST(UserDataFolder, XdgFirstThenHome) {
  // An empty or relative XDG value counts as unset and HOME is used instead. With neither usable
  // the result is empty, meaning no folder.
  const struct {
    const char* xdg;
    const char* home;
    const char* folder;
  } cases[] = {
      {"/x/data", "/home/u", "/x/data/varnholt/"},
      {nullptr, "/home/u", "/home/u/.local/share/varnholt/"},
      {"", "/home/u", "/home/u/.local/share/varnholt/"},
      {"relative/data", "/home/u", "/home/u/.local/share/varnholt/"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::UserDataFolder(c.xdg, c.home), c.folder) << (c.xdg ? c.xdg : "(unset)");
}

}  // namespace

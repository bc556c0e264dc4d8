#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/system.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = platform::MakeTempFolder("varnholt-files-");
    ASSERT_FALSE(root_.empty());
    ASSERT_EQ(root_.back(), '/');
    game_ = root_ + "game/";
    Make("game/Data1/Bitmap1/Map/Dialog/d1.BMP");
    Make("game/Data1/Bitmap1/face/40/f40-001.bmp");
    Make("game/Data2/Bitmap2/Event/Com-eve.BMP");
    Make("game/Data2/Bitmap2/Event/com-eve.bmp");
    Make(std::string("game/Data2/Bitmap2/Text/") + "\xEC\x84\xB1.txt");  // 성.txt in UTF-8
    Make("outside.bmp");
    Make("gamebox/x.bmp");
  }
  void TearDown() override { platform::RemoveTree(root_); }
  void Make(const std::string& rel) const {
    fs::path p = root_ + rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << rel;
  }

  std::string root_, game_;
};

TEST_F(FilesTest, ResolvesGamePathsInsideTheRoots) {
  const std::vector<std::string> roots{game_};
  struct Case {
    std::string path;
    const char* real;  // below root_, or null for nothing
  };
  const Case cases[] = {
      {game_ + "Data1\\Bitmap1\\Map\\Dialog\\d1.BMP", "game/Data1/Bitmap1/Map/Dialog/d1.BMP"},
      {game_ + "data1\\BITMAP1\\map\\dialog\\D1.bmp", "game/Data1/Bitmap1/Map/Dialog/d1.BMP"},
      {game_ + "Data1\\Bitmap1\\\\face\\40\\F40-001.BMP", "game/Data1/Bitmap1/face/40/f40-001.bmp"},
      {game_ + "Data1/Bitmap1//face/40/f40-001.bmp", "game/Data1/Bitmap1/face/40/f40-001.bmp"},
      {game_ + "Data1\\.\\Bitmap1\\face\\40\\f40-001.bmp", "game/Data1/Bitmap1/face/40/f40-001.bmp"},
      {game_ + "Data1\\Bitmap1\\", "game/Data1/Bitmap1"},
      {game_, "game"},
      // An exact match wins over a folded one.
      {game_ + "Data2\\Bitmap2\\Event\\Com-eve.BMP", "game/Data2/Bitmap2/Event/Com-eve.BMP"},
      {game_ + "Data2\\Bitmap2\\Event\\com-eve.bmp", "game/Data2/Bitmap2/Event/com-eve.bmp"},
      {game_ + "Data2\\Bitmap2\\Event\\COM-EVE.BMP", "game/Data2/Bitmap2/Event/Com-eve.BMP"},
      // Program text is CP949: "성" is B1 BA.
      {game_ + "Data2\\Bitmap2\\Text\\\xBC\xBA.txt", "game/Data2/Bitmap2/Text/\xEC\x84\xB1.txt"},
      {game_ + "Data1\\Bitmap1\\Map\\Dialog\\d2.BMP", nullptr},
      {game_ + "Data1\\Bitmap1\\Map\\Dialog\\d1.BMP\\x", nullptr},
      {game_ + "..\\outside.bmp", nullptr},
      {game_ + "Data1\\..\\Data1\\Bitmap1\\Map\\Dialog\\d1.BMP", nullptr},
      {root_ + "outside.bmp", nullptr},
      {root_ + "gamebox/x.bmp", nullptr},  // shares the root's spelling, not its folder
      {"/etc/passwd", nullptr},
      // The system reads a name only up to a NUL byte: "Data1" would be
      // taken for the whole of it.
      {game_ + "Data1\0x\\Bitmap1"s, nullptr},
      {game_ + "Data1\\Bitmap1\\Map\\Dialog\\d1.BMP\0.txt"s, nullptr},
      {"Data1\\Bitmap1\\Map\\Dialog\\d1.BMP", nullptr},
      {"", nullptr},
  };
  ASSERT_EQ(platform::CurrentCodepage(), platform::Codepage::kCp949);
  for (const Case& c : cases) {
    auto real = platform::ResolvePath(c.path, roots);
    ASSERT_EQ(real.has_value(), c.real != nullptr) << c.path;
    if (real) {
      EXPECT_EQ(*real, root_ + c.real) << c.path;
    }
  }
}

TEST_F(FilesTest, RootsMayBeSpelledWithBackslashesAndSeveral) {
  std::string slashed = game_;
  for (char& ch : slashed)
    if (ch == '/') ch = '\\';
  const std::vector<std::string> roots{root_ + "nothing/", slashed};
  auto real = platform::ResolvePath(game_ + "DATA1\\Bitmap1\\Map\\Dialog\\d1.BMP", roots);
  ASSERT_TRUE(real);
  EXPECT_EQ(*real, root_ + "game/Data1/Bitmap1/Map/Dialog/d1.BMP");
  EXPECT_FALSE(platform::ResolvePath(game_ + "x", {}));
}

TEST_F(FilesTest, NewPathsTakeTheResolvedParent) {
  const std::vector<std::string> roots{game_};
  auto p = platform::ResolveNewPath(game_ + "data1\\BITMAP1\\History\\", roots);
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, root_ + "game/Data1/Bitmap1/History");
  EXPECT_TRUE(platform::MakeFolder(*p));
  EXPECT_TRUE(platform::IsFolder(*p));
  EXPECT_TRUE(platform::MakeFolder(*p));  // already there
  EXPECT_FALSE(platform::ResolveNewPath(game_ + "nothing\\vhsave1.dat", roots));
  EXPECT_FALSE(platform::ResolveNewPath(game_ + "Data1\\..", roots));
  EXPECT_FALSE(platform::ResolveNewPath(game_ + "Data1\\new\0.dat"s, roots));
  EXPECT_FALSE(platform::ResolveNewPath(game_, roots));
  EXPECT_FALSE(platform::ResolveNewPath(game_ + "Data1\\Bitmap1\\Map\\Dialog\\d1.BMP\\x", roots));
}

TEST_F(FilesTest, WholeFiles) {
  const std::string p = root_ + "data.bin";
  const std::vector<uint8_t> bytes = {0, 1, 2, 255};
  ASSERT_TRUE(platform::WriteWholeFile(p, bytes));
  std::vector<uint8_t> back;
  ASSERT_TRUE(platform::ReadWholeFile(p, &back));
  EXPECT_EQ(back, bytes);
  back = {9};
  EXPECT_FALSE(platform::ReadWholeFile(p, &back, 3));
  EXPECT_EQ(back, std::vector<uint8_t>{9});
  EXPECT_FALSE(platform::ReadWholeFile(root_ + "none", &back));
  EXPECT_FALSE(platform::WriteWholeFile(root_ + "no/such/folder/x", bytes));
  EXPECT_TRUE(platform::IsFile(p));
  EXPECT_FALSE(platform::IsFolder(p));
}

TEST_F(FilesTest, OnlyRegularFilesAreRead) {
  // A FIFO in a file's place would block a reader until someone writes.
  const std::string fifo = root_ + "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::vector<uint8_t> back = {9};
  EXPECT_FALSE(platform::ReadWholeFile(fifo, &back));
  EXPECT_FALSE(platform::ReadWholeFile(root_, &back));  // a folder
  EXPECT_FALSE(platform::ReadWholeFile("/dev/zero", &back));  // would never end
  EXPECT_EQ(back, std::vector<uint8_t>{9});
}

// A name spelled unlike the disc is found again without searching its folder
// only while nothing changed there: each change below must show at once,
// even though the folders last changed long ago (as an installed game's do).
TEST_F(FilesTest, FoldedNamesFollowTheirFoldersChanges) {
  const std::vector<std::string> roots{game_};
  const std::string folder = game_ + "Data1/Bitmap1/Map/";
  // Each time to another moment long ago, as a clock would have it.
  time_t moment = 1000000000;
  auto age = [&] {
    const timespec long_ago[2] = {{moment, 0}, {moment, 0}};
    ++moment;
    for (const std::string& f : {game_ + "Data1/Bitmap1/", folder, game_ + "Data1/Bitmap1/MAP/"})
      if (fs::exists(f)) {
        ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), long_ago, 0), 0) << f;
      }
  };
  auto resolve = [&] { return platform::ResolvePath(game_ + "Data1\\Bitmap1\\map\\calendar.BMP", roots); };
  Make("game/Data1/Bitmap1/Map/calendar.bmp");
  age();
  ASSERT_EQ(resolve(), folder + "calendar.bmp");
  ASSERT_EQ(resolve(), folder + "calendar.bmp");
  // A twin that sorts first.
  Make("game/Data1/Bitmap1/Map/Calendar.bmp");
  EXPECT_EQ(resolve(), folder + "Calendar.bmp");
  age();
  EXPECT_EQ(resolve(), folder + "Calendar.bmp");
  // The exact spelling wins once it exists.
  Make("game/Data1/Bitmap1/Map/calendar.BMP");
  age();
  EXPECT_EQ(resolve(), folder + "calendar.BMP");
  for (const char* name : {"calendar.BMP", "Calendar.bmp"}) fs::remove(folder + name);
  EXPECT_EQ(resolve(), folder + "calendar.bmp");
  age();
  fs::remove(folder + "calendar.bmp");
  EXPECT_FALSE(resolve()) << "gone";
  // The folder itself renamed away and another put in its place.
  Make("game/Data1/Bitmap1/Map/calendar.bmp");
  age();
  ASSERT_EQ(resolve(), folder + "calendar.bmp");
  fs::rename(folder, game_ + "Data1/Bitmap1/Old");
  Make("game/Data1/Bitmap1/MAP/CALENDAR.bmp");
  age();
  EXPECT_EQ(resolve(), game_ + "Data1/Bitmap1/MAP/CALENDAR.bmp");
}

TEST(ProgramFolder, IsTheFolderOfThisProgram) {
  const std::string folder = platform::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(platform::IsFile(folder + "platform_tests"));
}

}  // namespace

namespace {

// In CP932 the second byte of "ソ" (83 5C) is a backslash; it must stay part
// of the name.
TEST_F(FilesTest, ASecondByteThatLooksLikeABackslashIsNoSeparator) {
  Make("game/\xE3\x82\xBD" "ft.ini");  // ソft.ini in UTF-8
  platform::SetCodepage(platform::Codepage::kCp932);
  const std::vector<std::string> roots{game_};
  auto found = platform::ResolvePath(game_ + "\x83\x5C" "ft.ini", roots);
  platform::SetCodepage(platform::Codepage::kCp949);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, root_ + "game/\xE3\x82\xBD" "ft.ini");
}

}  // namespace

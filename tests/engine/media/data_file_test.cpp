/*
 * Checks how length-prefixed text records are read into a fixed buffer and how a data file is
 * found by path. The first tests feed ReadDataRecord byte vectors held in memory, so that bad
 * lengths and cut files can be built exactly. The later ones write files into a temporary media
 * tree and open them by game path, where a numbered substitute may stand in for the named file.
 * Both kinds end in ReadDataRecord, which returns the caller's buffer or null.
 */
#include "engine/media/data_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/media/media_folders.h"
#include "engine/media/substitute.h"
#include "headless_fixture.h"
#include "media_test_support.h"

namespace {

using media_test::Records;

// Writes the length as four bytes, lowest first, in the layout a record starts with. Going through
// uint32_t keeps the shifts well defined for negative values: -5 becomes FB FF FF FF.
std::vector<uint8_t> Length(int32_t n) {
  const uint32_t u = static_cast<uint32_t>(n);
  return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 24)};
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ReadDataRecord, LengthsAndBuffers) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    int buffer;
    bool reads;
    std::string text;
  };
  // 511 is the longest record accepted. One of 512 is refused even with a 1024-byte buffer,
  // whereas a shorter record that does not fit its buffer is cut and ended with a zero.
  const std::string a511(511, 'a'), b300(300, 'b');
  const Case cases[] = {
      {"empty record", Length(0), 512, true, ""},
      {"negative length", Length(-5), 512, true, ""},
      {"most negative length", Length(INT32_MIN), 512, true, ""},
      {"511 bytes", Records({a511}), 512, true, a511},
      {"512 bytes", Concat(Length(512), std::vector<uint8_t>(512, 'c')), 1024, false, ""},
      {"300 bytes into 256", Records({b300}), 256, true, std::string(255, 'b')},
      {"5 bytes into 5", Records({"hello"}), 5, true, "hell"},
      {"5 bytes into 1", Records({"hello"}), 1, true, ""},
      {"length cut short", {3, 0}, 512, false, ""},
      {"text cut short", Concat(Length(10), {'a' + 0x2B, 'b' + 0x2B}), 512, false, ""},
      {"end of file", {}, 512, false, ""},
  };
  for (const Case& c : cases) {
    readers::DataFile f(c.file);
    // Eight spare bytes behind the stated size hold a marker, so that a write past the buffer
    // shows.
    std::vector<char> buf(static_cast<size_t>(c.buffer) + 8, '#');
    char* r = readers::ReadDataRecord(buf.data(), c.buffer, &f);
    ASSERT_EQ(r != nullptr, c.reads) << c.name;
    if (!r) continue;
    EXPECT_EQ(r, buf.data()) << c.name;
    EXPECT_EQ(std::string(r), c.text) << c.name;
    EXPECT_EQ(buf[static_cast<size_t>(c.buffer)], '#') << c.name;  // nothing past the buffer
  }
}

TEST(ReadDataRecord, CutRecordDropsItsRestAndTheNextOneFollows) {
  readers::DataFile f(Records({std::string(300, 'x'), "Key=1", "", "\xB0\xE6"}));
  char buf[256];
  ASSERT_TRUE(readers::ReadDataRecord(buf, sizeof buf, &f));
  // 255 characters and the closing zero fill the 256 bytes. The other 45 must be skipped, or the
  // next read would take them for a length.
  EXPECT_EQ(std::strlen(buf), 255u);
  ASSERT_TRUE(readers::ReadDataRecord(buf, sizeof buf, &f));
  EXPECT_STREQ(buf, "Key=1");
  ASSERT_TRUE(readers::ReadDataRecord(buf, sizeof buf, &f));
  EXPECT_STREQ(buf, "");
  // Bytes above 0x7F survive the transform (CP949 text).
  ASSERT_TRUE(readers::ReadDataRecord(buf, sizeof buf, &f));
  EXPECT_STREQ(buf, "\xB0\xE6");
  EXPECT_FALSE(readers::ReadDataRecord(buf, sizeof buf, &f));
}

TEST(ReadDataRecord, NoBufferOrStream) {
  readers::DataFile f(Records({"x"}));
  char buf[4];
  EXPECT_FALSE(readers::ReadDataRecord(nullptr, 4, &f));
  EXPECT_FALSE(readers::ReadDataRecord(buf, 0, &f));
  EXPECT_FALSE(readers::ReadDataRecord(buf, 4, nullptr));
}

class OpenDataFileTest : public media_test::MediaTreeTest {
 protected:
  void SetUp() override {
    MediaTreeTest::SetUp();
    // The folders are looked up under the temporary root, so the base has to create that tree
    // first.
    ASSERT_EQ(engine::SetupMediaFoldersIn(tree_.Root()), 1);
  }
  // The two failures stay apart: "(none)" means that no file opened, "(empty)" that a file opened
  // but held no readable record.
  std::string FirstRecord(const std::string& path) {
    auto f = engine::OpenDataFile(path);
    if (!f) return "(none)";
    char buf[512];
    return readers::ReadDataRecord(buf, sizeof buf, f.get()) ? buf : "(empty)";
  }

};

TEST_F(OpenDataFileTest, FileOrItsSubstitute) {
  const std::string bitmap2 = engine::Media().Data2Bitmap;
  // The key is the file name with its extension's letters and no dot, so enshutu.apj is looked up
  // as "enshutuapj".
  const char* enshutu = engine::FindSubstituteNumber("enshutuapj");
  const char* bivent = engine::FindSubstituteNumber("BIVENT1txt");
  // Both are turned into std::string below, which must not be given a null pointer.
  ASSERT_TRUE(enshutu && bivent);
  tree_.File("Data2/Bitmap2/Attack/" + std::string(enshutu) + ".vhw", Records({"substitute"}));
  tree_.File("Data2/Bitmap2/Attack/head.apj", Records({"own file"}));
  tree_.File("Data2/Bitmap2/Text/" + std::string(bivent) + ".vhw", Records({"dialogue"}));

  struct Case {
    std::string path, first;
  };
  // Paths use backslashes and mixed letter case, and both must still reach the file. A path with
  // ".." is refused, even where it leads back to an existing file.
  const Case cases[] = {
      {bitmap2 + "Attack\\head.apj", "own file"},
      {bitmap2 + "attack\\HEAD.APJ", "own file"},
      {bitmap2 + "Attack\\enshutu.apj", "substitute"},
      {bitmap2 + "Attack\\Enshutu.APJ", "substitute"},
      {bitmap2 + "Text\\BIVENT1.txt", "dialogue"},
      {bitmap2 + "Text\\bivent1.TXT", "dialogue"},
      // The key of a data file carries its extension's letters: "enshutu" alone is a picture name.
      {bitmap2 + "Attack\\enshutu.dat", "(none)"},
      {bitmap2 + "Attack\\unknown.apj", "(none)"},
      {bitmap2 + "Attack\\..\\Attack\\head.apj", "(none)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstRecord(c.path), c.first) << c.path;
}

}  // namespace

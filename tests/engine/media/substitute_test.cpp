/*
 * Checks the table that maps picture and data-file names to four-digit numbers, and the path
 * functions built on it. The first tests pin the row numbering, a sample of known rows and the
 * lookup's case rule. The last one takes paths through key making and lookup to the numbered .vhw
 * file in the same folder. The tests share no state, so their order does not matter.
 */
#include "engine/media/substitute.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

TEST(SubstituteTable, RowsAreNumberedByPositionAndEndWithTheEndRow) {
  auto table = engine::SubstituteNameTable();
  ASSERT_EQ(table.size(), 1162u);
  // The loop stops one row short because the last row breaks the sequence: index 0 must read 0001
  // and index 1160 must read 1161.
  for (size_t i = 0; i + 1 < table.size(); ++i) {
    char want[24];
    std::snprintf(want, sizeof want, "%04zu", i + 1);
    EXPECT_STREQ(table[i].number, want) << table[i].name;
    EXPECT_NE(std::string(table[i].name), "") << i;
  }
  EXPECT_STREQ(table.back().name, "theend");
  EXPECT_STREQ(table.back().number, "9999");
}

TEST(SubstituteTable, NamesAtKnownRows) {
  struct Case {
    const char* name;
    const char* number;
  };
  // The f40, f100 and f75 runs hold 217 rows each, back to back: 0420 + 216 = 0636, and the next
  // run starts at 0637.
  const Case cases[] = {
      {"mapapj", "0001"},     {"faceframe", "0002"},  {"Sent00b", "0066"},      {"white", "0101"},
      {"13", "0200"},         {"14", "0201"},         {"tubasa24", "0300"},     {"tubasa32", "0301"},
      {"event22", "0400"},    {"cas5s", "0401"},      {"f40-000", "0420"},      {"f40-216", "0636"},
      {"f100-000", "0637"},   {"f75-000", "0854"},    {"f75-216", "1070"},      {"d1", "1074"},
      {"dialog", "1077"},     {"BIVENT2txt", "1151"}, {"BIVENT1txt", "1152"},   {"81txt", "1161"},
      {"enshutuapj", "0367"}, {"Com-eve", "0380"},    {"Event&Comtxt", "0377"},
  };
  for (const Case& c : cases) {
    const char* n = engine::FindSubstituteNumber(c.name);
    ASSERT_TRUE(n) << c.name;
    EXPECT_STREQ(n, c.number) << c.name;
  }
}

TEST(SubstituteTable, LookupIgnoresAsciiCaseOnly) {
  EXPECT_STREQ(engine::FindSubstituteNumber("MAPAPJ"), "0001");
  EXPECT_STREQ(engine::FindSubstituteNumber("sent00B"), "0066");
  // The end row is in the table but must not be found by name. The trailing space in the next case
  // shows that names are not trimmed.
  EXPECT_EQ(engine::FindSubstituteNumber("theend"), nullptr);
  EXPECT_EQ(engine::FindSubstituteNumber("mapapj "), nullptr);
  EXPECT_EQ(engine::FindSubstituteNumber(""), nullptr);
  // Names outside ASCII are CP949 bytes, as the game spells them.
  EXPECT_STREQ(engine::FindSubstituteNumber("城txt"), "0419");
}

TEST(SubstitutePaths, KeysAndPaths) {
  struct Case {
    const char* path;
    std::string picture_key, data_key;
    const char* substitute;  // for the data key; null: none
  };
  // The picture key drops the extension. The data key appends it in lower case without its dot,
  // except for bmp, where both keys are equal. A dot in a folder name is no extension, so a.b
  // survives.
  const Case cases[] = {
      {"C:\\Game\\Data1\\Bitmap1\\map\\map.apj", "map", "mapapj", "C:\\Game\\Data1\\Bitmap1\\map\\0001.vhw"},
      {"/g/Data2\\Bitmap2\\Attack\\enshutu.apj", "enshutu", "enshutuapj", "/g/Data2\\Bitmap2\\Attack\\0367.vhw"},
      {"/g/Text/BIVENT1.TXT", "BIVENT1", "BIVENT1txt", "/g/Text/1152.vhw"},
      {"/g/x/d1.BMP", "d1", "d1", "/g/x/1074.vhw"},
      {"noext", "noext", "noext", nullptr},
      {"/g/a.b/f40-003.bmp", "f40-003", "f40-003", "/g/a.b/0423.vhw"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::PictureSubstituteKey(c.path), c.picture_key) << c.path;
    EXPECT_EQ(engine::DataFileSubstituteKey(c.path), c.data_key) << c.path;
    auto sub = engine::SubstitutePath(c.path, c.data_key);
    ASSERT_EQ(sub.has_value(), c.substitute != nullptr) << c.path;
    if (sub) {
      EXPECT_EQ(*sub, c.substitute) << c.path;
    }
  }
}

}  // namespace

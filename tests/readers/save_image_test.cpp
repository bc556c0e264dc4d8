#include "readers/save_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace readers::save_format;

// A save file built block by block: A with its two announcements, then
// whatever blocks follow, each filled with its own byte.
std::vector<uint8_t> SaveFile(bool announce_b, bool announce_c, size_t b_bytes, size_t c_bytes) {
  std::vector<uint8_t> f(kBlockASize, 0xA0);
  auto put = [&](size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(kTagOffset, static_cast<int32_t>(kBlockASize));
  put(kBlockBFlagOffset, announce_b ? 1 : 0);
  put(kBlockBReferenceOffset, 0);
  put(kBlockCFlagOffset, announce_c ? 1 : 0);
  put(kBlockCReferenceOffset, 0);
  f.insert(f.end(), b_bytes, 0xB0);
  f.insert(f.end(), c_bytes, 0xC0);
  return f;
}

struct Case {
  const char* name;
  bool b, c;
  size_t b_bytes, c_bytes;
  int cut_a;  // bytes taken off the end
  bool ok, has_b, has_c;
};

TEST(SaveImage, BlocksAsBlockAAnnouncesThem) {
  const Case cases[] = {
      {"full", true, true, kBlockBSize, kBlockCSize, 0, true, true, true},
      {"A only", false, false, 0, 0, 0, true, false, false},
      {"A+B", true, false, kBlockBSize, 0, 0, true, true, false},
      {"A+C", false, true, 0, kBlockCSize, 0, true, false, true},
      {"truncated A", false, false, 0, 0, 1, false, false, false},
      {"truncated B", true, true, kBlockBSize - 1, 0, 0, false, false, false},
      {"truncated C", true, true, kBlockBSize, kBlockCSize - 1, 0, false, false, false},
      {"unannounced bytes after A", false, false, 100, 0, 0, true, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto file = SaveFile(k.b, k.c, k.b_bytes, k.c_bytes);
    file.resize(file.size() - static_cast<size_t>(k.cut_a));
    readers::SaveImage image;
    image.a.assign(3, 1);
    EXPECT_EQ(readers::ReadSaveImage(file, &image), k.ok);
    EXPECT_EQ(image.HasB(), k.has_b);
    EXPECT_EQ(image.HasC(), k.has_c);
    if (!k.ok) {
      EXPECT_TRUE(image.a.empty()) << "nothing of a failed load stays";
      continue;
    }
    ASSERT_EQ(image.a.size(), kBlockASize);
    EXPECT_EQ(readers::SaveWord(image.a, kTagOffset), static_cast<int32_t>(kBlockASize));
    if (k.has_b) {
      EXPECT_EQ(image.b, std::vector<uint8_t>(kBlockBSize, 0xB0));
    }
    if (k.has_c) {
      EXPECT_EQ(image.c, std::vector<uint8_t>(kBlockCSize, 0xC0));
    }
  }
}

TEST(SaveImage, WordsOutsideTheBlockReadAsZero) {
  const std::vector<uint8_t> a{1, 0, 0, 0, 2};
  EXPECT_EQ(readers::SaveWord(a, 0), 1);
  EXPECT_EQ(readers::SaveWord(a, 2), 0);
  EXPECT_EQ(readers::SaveWord(a, 100), 0);
}

}  // namespace

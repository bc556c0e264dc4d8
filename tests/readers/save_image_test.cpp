/*
 * Checks how a save file is split into blocks A, B and C, and how a loaded image is boiled down to
 * the summary of one save slot. The first half builds whole files, with block A's flags set apart
 * from the bytes that really follow, and looks at which blocks survive the load. The second half
 * skips the file: it fills an image by hand, bends single fields and compares the summary. Offsets
 * and sizes come from the shared format constants, and numbers are stored little-endian, as the
 * reader expects them.
 */
#include "readers/save_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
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
  // Written out because the 0xA0 fill would otherwise leave a nonzero word here.
  put(kBlockBReferenceOffset, 0);
  put(kBlockCFlagOffset, announce_c ? 1 : 0);
  put(kBlockCReferenceOffset, 0);
  f.insert(f.end(), b_bytes, 0xB0);
  f.insert(f.end(), c_bytes, 0xC0);
  return f;
}

// One file and what loading it must give. The flags b and c are what block A announces, while
// b_bytes and c_bytes are what the file holds, so the two can disagree; ok is the return value and
// has_b and has_c tell which blocks are kept.
struct Case {
  const char* name;
  bool b, c;
  size_t b_bytes, c_bytes;
  int cut_a;  // bytes taken off the end
  bool ok, has_b, has_c;
};

TEST(SaveImage, BlocksAsBlockAAnnouncesThem) {
  // Only a short block A fails the load. With B one byte short the load still succeeds with A
  // alone, and 100 bytes that no flag announces are ignored.
  const Case cases[] = {
      {"full", true, true, kBlockBSize, kBlockCSize, 0, true, true, true},
      {"A only", false, false, 0, 0, 0, true, false, false},
      {"A+B", true, false, kBlockBSize, 0, 0, true, true, false},
      {"A+C", false, true, 0, kBlockCSize, 0, true, false, true},
      {"truncated A", false, false, 0, 0, 1, false, false, false},
      // A block cut short counts as absent; the blocks before it stay.
      {"truncated B", true, true, kBlockBSize - 1, 0, 0, true, false, false},
      {"truncated C", true, true, kBlockBSize, kBlockCSize - 1, 0, true, true, false},
      {"C alone announced and cut short", false, true, 0, kBlockCSize - 1, 0, true, false, false},
      {"unannounced bytes after A", false, false, 100, 0, 0, true, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto file = SaveFile(k.b, k.c, k.b_bytes, k.c_bytes);
    file.resize(file.size() - static_cast<size_t>(k.cut_a));
    readers::SaveImage image;
    // Three stale bytes stand in for an earlier load: a failed read has to clear them and a good
    // one has to replace them.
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
    EXPECT_EQ(image.tag, kSaveTag) << "the record starts with the tag the map tells it by";
    if (k.has_b) {
      EXPECT_EQ(image.b, std::vector<uint8_t>(kBlockBSize, 0xB0));
    }
    if (k.has_c) {
      EXPECT_EQ(image.c, std::vector<uint8_t>(kBlockCSize, 0xC0));
    }
  }
}

// Block A of a game of kingdom 3 in month 4 of year 2, difficulty 1: lord in
// slot 2, members 10 (800 soldiers), 11 (0) and 12 (450), a slot holding
// 300 (no general) and the rest empty; provinces 5 and 7 (powers 9000 and
// 4000) are its own; kingdoms 6 and 8 its vassals, 3 itself marked too.
readers::SaveImage SummaryImage() {
  readers::SaveImage image;
  image.a.assign(kBlockASize, 0);
  // Writes the low bytes of a value, lowest first; the width is passed in because the fields here
  // take two or four bytes.
  auto put = [&](size_t at, int32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) image.a[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(kTagOffset, kSaveTag, 4);
  put(kPlayerKingdomOffset, 3, 4);
  put(kDifficultyOffset, 1, 4);
  put(kYearOffset, 2, 4);
  put(kMonthOffset, 4, 4);
  // Every other province goes to kingdom 9, so an owner test that lets too much through shows up
  // in the count and the power.
  for (int p = 0; p < kSavedProvinces; ++p) put(kOwnersOffset + 4 * p, p == 5 || p == 7 ? 3 : 9, 4);
  put(kProvincesOffset + 5 * kProvinceRecordBytes + kProvincePower, 9000, 2);
  put(kProvincesOffset + 7 * kProvinceRecordBytes + kProvincePower, 4000, 2);
  // Province 9 belongs to kingdom 9, so its 777 must stay out of the sum.
  put(kProvincesOffset + 9 * kProvinceRecordBytes + kProvincePower, 777, 2);
  const size_t k3 = kKingdomsOffset + 3 * kKingdomRecordBytes;
  // 999 marks an empty slot. 300 is neither that mark nor a general's number, and it sits between
  // real members to show that the slots after it are still read.
  const int members[10] = {10, 300, 11, 12, 999, 999, 999, 999, 999, 999};
  for (int s = 0; s < 10; ++s) put(k3 + kKingdomMembers + 2 * s, members[s], 2);
  // Slot 2 holds member 11, so a reader that mistook the slot for a general's number would answer
  // 2.
  put(k3 + kKingdomLordSlot, 2, 2);
  for (int k : {3, 6, 8}) image.a[k3 + kKingdomRelations + k] = 3;
  // Kingdom 9 has a relation other than 3, so it must not count as a vassal.
  image.a[k3 + kKingdomRelations + 9] = 1;
  for (auto [g, soldiers] : {std::pair{10, 800}, {11, 0}, {12, 450}})
    put(kGeneralsOffset + g * kGeneralRecordBytes + kGeneralSoldiers, soldiers, 2);
  image.tag = kSaveTag;
  return image;
}

TEST(SaveSummaries, ASlotSumsItsKingdomAsSaved) {
  const readers::SaveSummary s = readers::SummariseSave(SummaryImage());
  ASSERT_TRUE(s.valid);
  EXPECT_EQ(s.year, 2);
  EXPECT_EQ(s.month, 4);
  EXPECT_EQ(s.kingdom, 3);
  EXPECT_EQ(s.difficulty, 1);
  EXPECT_EQ(s.lord, 11) << "the member in the lord's slot";
  // 9000 from province 5 and 4000 from province 7.
  EXPECT_EQ(s.power, 13000) << "not capped at 10000";
  EXPECT_EQ(s.provinces, 2);
  EXPECT_EQ(s.vassals, 2) << "its own relation byte does not count";
  EXPECT_EQ(s.members, 3) << "300 is no general";
  // 800 + 0 + 450; general 11 counts as a member although he leads no soldiers.
  EXPECT_EQ(s.soldiers, 1250);
  // The invalid 300 turns into 999 in its own place. The list is not closed up, so slot numbers,
  // the lord's among them, still point to the same members.
  EXPECT_EQ(s.member, (std::array<int, 10>{10, 999, 11, 12, 999, 999, 999, 999, 999, 999}));
  EXPECT_EQ(s.kingdom_name, "") << "without block C the caller takes the start names";
}

TEST(SaveSummaries, NamesComeFromBlockCUpToTheirNul) {
  readers::SaveImage image = SummaryImage();
  image.c.assign(kBlockCSize, 0);
  const std::string lord = "Lord Eleven", kingdom(25, 'K');
  // The name fields are indexed by the general's number, here 11, not by his slot; the zeros
  // already in the block end the name.
  std::copy(lord.begin(), lord.end(), image.c.begin() + 11 * kNameFieldBytes);
  // A field without its NUL is cut at 19 bytes.
  std::copy_n(kingdom.begin(), kNameFieldBytes, image.c.begin() + kKingdomNamesOffset + 3 * kNameFieldBytes);
  const readers::SaveSummary s = readers::SummariseSave(image);
  EXPECT_EQ(s.lord_name, lord);
  EXPECT_EQ(s.kingdom_name, std::string(19, 'K'));
}

TEST(SaveSummaries, ASlotShowsAGameOnlyWithItsTagAndIndexesInRange) {
  // One change to the good image: value is written over the given number of bytes at offset at,
  // and valid is whether the slot may still be shown.
  struct Bend {
    const char* name;
    size_t at;
    int32_t value;
    int bytes;
    bool valid;
  };
  const size_t lord_slot = kKingdomsOffset + 3 * kKingdomRecordBytes + kKingdomLordSlot;
  // Months count from 0, so 11 is the last one accepted and 12 is refused. Lord slots end at 9 in
  // the same way, and kingdom 39 still passes while 77 and -1 do not.
  const Bend bends[] = {
      {"as written", kYearOffset, 2, 4, true},
      {"wrong tag", kTagOffset, 18895, 4, false},
      {"kingdom 77", kPlayerKingdomOffset, 77, 4, false},
      {"kingdom -1", kPlayerKingdomOffset, -1, 4, false},
      {"kingdom 39", kPlayerKingdomOffset, 39, 4, true},
      {"month 12", kMonthOffset, 12, 4, false},
      {"month -1", kMonthOffset, -1, 4, false},
      {"month 11", kMonthOffset, 11, 4, true},
      {"lord in slot 10", lord_slot, 10, 2, false},
      {"lord in slot 99", lord_slot, 99, 2, false},
      {"lord in slot 9", lord_slot, 9, 2, true},
  };
  for (const Bend& b : bends) {
    SCOPED_TRACE(b.name);
    readers::SaveImage image = SummaryImage();
    // Only block A is bent and image.tag keeps its good value, so the wrong tag row shows that the
    // word inside the block is what counts. The value -1 is stored as FF in each byte.
    for (int i = 0; i < b.bytes; ++i) image.a[b.at + i] = static_cast<uint8_t>(b.value >> (8 * i));
    EXPECT_EQ(readers::SaveSlotValid(image), b.valid);
    const readers::SaveSummary s = readers::SummariseSave(image);
    EXPECT_EQ(s.valid, b.valid);
    if (!b.valid) {
      // Block A still holds three generals here, so the zero shows that the summary is not filled
      // in for a slot that fails the check.
      EXPECT_EQ(s.members, 0) << "an invalid slot is listed empty";
    }
  }
  readers::SaveImage short_a = SummaryImage();
  // One missing byte is enough to refuse the slot, and CheckSaveImage gives the reason as text.
  short_a.a.resize(kBlockASize - 1);
  EXPECT_FALSE(readers::SaveSlotValid(short_a));
  EXPECT_EQ(readers::CheckSaveImage(short_a), "block A is short");
}

TEST(SaveImage, WordsOutsideTheBlockReadAsZero) {
  const std::vector<uint8_t> a{1, 0, 0, 0, 2};
  EXPECT_EQ(readers::SaveWord(a, 0), 1);
  // A word at 2 needs bytes 2 to 5, but the last index is 4. The result is 0 and not 131072, which
  // the three bytes present would make: a word is read whole or not at all.
  EXPECT_EQ(readers::SaveWord(a, 2), 0);
  EXPECT_EQ(readers::SaveWord(a, 100), 0);
}

}  // namespace

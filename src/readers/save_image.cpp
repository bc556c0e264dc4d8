/*
 * Splits the bytes of a save into its blocks, then judges and summarises them by reading fields at
 * fixed offsets. ReadSaveImage only cuts the blocks apart and does not judge the tag or the
 * values. SaveSlotValid tests the few numbers that a summary indexes with, and both CheckSaveImage
 * and SummariseSave call it before they follow the player's kingdom any further. CheckSaveImage
 * then goes on to the tables of all kingdoms and provinces, and stops at the first bad value.
 */
#include "readers/save_image.h"

#include <cstdio>

#include "readers/byte_reader.h"

namespace readers {

using namespace save_format;

int32_t SaveWord(std::span<const uint8_t> block, size_t offset) {
  ByteReader in(block, offset);
  int32_t v = 0;
  // A reader that does not stand at offset was given one outside the block. The 0 returned then
  // looks the same as a stored 0, so callers check the block size first where that matters.
  if (in.Position() != offset || !in.ReadI32(&v)) return 0;
  return v;
}

int16_t SaveShort(std::span<const uint8_t> block, size_t offset) {
  ByteReader in(block, offset);
  uint16_t v = 0;
  if (in.Position() != offset || !in.ReadU16(&v)) return 0;
  return static_cast<int16_t>(v);
}

bool ReadSaveImage(std::span<const uint8_t> bytes, SaveImage* out) {
  *out = SaveImage{};
  ByteReader in(bytes);
  auto take = [&](size_t n, std::vector<uint8_t>* block) {
    // Testing before reading leaves the position alone on failure and the block empty.
    if (!in.Has(n)) return false;
    block->resize(n);
    in.ReadBytes(block->data(), n);
    return true;
  };
  SaveImage image;
  if (!take(kBlockASize, &image.a)) return false;
  image.tag = SaveWord(image.a, kTagOffset);
  // Each block is whole or absent; after a short B nothing is left for C.
  if (SaveWord(image.a, kBlockBFlagOffset) == 1 && !take(kBlockBSize, &image.b)) image.b.clear();
  if (SaveWord(image.a, kBlockCFlagOffset) == 1 && !take(kBlockCSize, &image.c)) image.c.clear();
  *out = std::move(image);
  return true;
}

namespace {

// Kingdom 2 starts at 1944 + 2 * 84 = 2112. The index must be in range already, since a negative
// one would turn into a huge offset.
size_t KingdomAt(int k) { return kKingdomsOffset + static_cast<size_t>(k) * kKingdomRecordBytes; }
size_t GeneralAt(int g) { return kGeneralsOffset + static_cast<size_t>(g) * kGeneralRecordBytes; }

bool InRange(int v, int first, int last) { return v >= first && v <= last; }

// The text is cut at 95 characters. A format with a single number ignores b.
std::string Problem(const char* format, int a, int b = 0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// A NUL-ended field of block C, at most 19 bytes.
std::string NameField(const std::vector<uint8_t>& c, size_t at) {
  std::string name;
  for (size_t i = 0; i + 1 < kNameFieldBytes && at + i < c.size() && c[at + i] != 0; ++i)
    name += static_cast<char>(c[at + i]);
  return name;
}

}  // namespace

bool SaveSlotValid(const SaveImage& image) {
  if (image.a.size() != kBlockASize || SaveWord(image.a, kTagOffset) != kSaveTag) return false;
  const int k = SaveWord(image.a, kPlayerKingdomOffset);
  // The kingdom's range has to be settled before the return below uses it to find the record.
  if (!InRange(k, 0, kSavedKingdoms - 1) || !InRange(SaveWord(image.a, kMonthOffset), 0, 11)) return false;
  return InRange(SaveShort(image.a, KingdomAt(k) + kKingdomLordSlot), 0, kMemberSlots - 1);
}

std::string CheckSaveImage(const SaveImage& image) {
  if (image.a.size() != kBlockASize) return "block A is short";
  const std::span<const uint8_t> a = image.a;
  if (SaveWord(a, kTagOffset) != kSaveTag) return Problem("the tag is %d", SaveWord(a, kTagOffset));
  // This message also appears when the player's lord slot is what failed.
  if (!SaveSlotValid(image))
    return Problem("kingdom %d in month %d", SaveWord(a, kPlayerKingdomOffset), SaveWord(a, kMonthOffset));
  const int turn = SaveWord(a, kTurnIndexOffset);
  if (!InRange(turn, 0, kSavedKingdoms - 1)) return Problem("turn index %d", turn);
  for (int i = 0; i < kSavedKingdoms; ++i) {
    const int k = SaveWord(a, kTurnOrderOffset + 4 * i);
    if (!InRange(k, 0, kSavedKingdoms - 1)) return Problem("turn %d goes to kingdom %d", i, k);
  }
  for (int p = 0; p < kSavedProvinces; ++p) {
    const int owner = SaveWord(a, kOwnersOffset + 4 * p);
    // The upper bound is 40 and not 39, because kNobody is a valid owner.
    if (!InRange(owner, 0, kNobody)) return Problem("province %d has owner %d", p, owner);
  }
  for (int k = 0; k < kSavedKingdoms; ++k) {
    for (int s = 0; s < kMemberSlots; ++s) {
      const int g = SaveShort(a, KingdomAt(k) + kKingdomMembers + 2 * s);
      if (g != kEmptySlot && !InRange(g, 0, kSavedGenerals - 1)) return Problem("kingdom %d holds general %d", k, g);
    }
    if (!InRange(SaveShort(a, KingdomAt(k) + kKingdomLordSlot), 0, kMemberSlots - 1))
      return Problem("kingdom %d has its lord in slot %d", k, SaveShort(a, KingdomAt(k) + kKingdomLordSlot));
    // The three posts are consecutive shorts from the strategist's on, at bytes 28, 30 and 32 of
    // the record.
    for (int post = 0; post < 3; ++post) {
      const int slot = SaveShort(a, KingdomAt(k) + kKingdomStrategistSlot + 2 * post);
      if (slot != kNoPost && !InRange(slot, 0, kMemberSlots - 1))
        return Problem("kingdom %d has a post on slot %d", k, slot);
    }
  }
  return {};
}

SaveSummary SummariseSave(const SaveImage& image) {
  SaveSummary s;
  // Done before the validity test, so that a refused slot lists empty members and not general 0
  // ten times.
  s.member.fill(kEmptySlot);
  if (!SaveSlotValid(image)) return s;
  const std::span<const uint8_t> a = image.a;
  s.valid = true;
  s.year = SaveWord(a, kYearOffset);
  s.month = SaveWord(a, kMonthOffset);
  s.kingdom = SaveWord(a, kPlayerKingdomOffset);
  s.difficulty = SaveWord(a, kDifficultyOffset);
  const size_t record = KingdomAt(s.kingdom);
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    const int g = SaveShort(a, record + kKingdomMembers + 2 * slot);
    // Skips empty slots, and also numbers out of range, which SaveSlotValid does not look for.
    // Members keep their slot position, so gaps can remain between them.
    if (!InRange(g, 0, kSavedGenerals - 1)) continue;
    s.member[slot] = g;
    ++s.members;
    s.soldiers += SaveShort(a, GeneralAt(g) + kGeneralSoldiers);
  }
  // The stored value is a slot, 0 to 9, and the member list turns it into a general's number. That
  // may still be kEmptySlot, hence the range test before the name is read.
  s.lord = SaveShort(a, record + kKingdomMembers + 2 * SaveShort(a, record + kKingdomLordSlot));
  // Summed as saved: the listing does not cap the power.
  for (int p = 0; p < kSavedProvinces; ++p) {
    // Each province owned adds its power, which for province 3 is the short at 184 + 3 * 40 + 6 =
    // 310.
    if (SaveWord(a, kOwnersOffset + 4 * p) != s.kingdom) continue;
    ++s.provinces;
    s.power += SaveShort(a, kProvincesOffset + static_cast<size_t>(p) * kProvinceRecordBytes + kProvincePower);
  }
  // One relation byte per kingdom, in which 3 counts as a vassal; the player's own entry is left
  // out.
  for (int i = 0; i < kSavedKingdoms; ++i)
    if (i != s.kingdom && a[record + kKingdomRelations + i] == 3) ++s.vassals;
  if (image.HasC()) {
    s.kingdom_name = NameField(image.c, kKingdomNamesOffset + static_cast<size_t>(s.kingdom) * kNameFieldBytes);
    if (InRange(s.lord, 0, kSavedGenerals - 1))
      s.lord_name = NameField(image.c, static_cast<size_t>(s.lord) * kNameFieldBytes);
  }
  return s;
}

}  // namespace readers

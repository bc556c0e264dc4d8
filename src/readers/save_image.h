#pragma once

// The save image as a loader reads it from a file's bytes: block A, then
// the blocks B (rival pairs) and C (names) that A announces. Held as a
// record of three blocks instead of addresses in A's reference fields,
// which cannot hold a pointer on 64 bits; the bytes stay as written.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace readers {

// Where each field lies; the writer (campaign/save) and every reader use
// these, so the two cannot drift.
namespace save_format {
inline constexpr size_t kBlockASize = 18896;
inline constexpr size_t kBlockBSize = 2160;
inline constexpr size_t kBlockCSize = 5140;
inline constexpr int32_t kSaveTag = 18896;

inline constexpr size_t kTagOffset = 0;
inline constexpr size_t kPlayerKingdomOffset = 4;
inline constexpr size_t kDifficultyOffset = 8;
inline constexpr size_t kYearOffset = 12;
inline constexpr size_t kMonthOffset = 16;
inline constexpr size_t kTurnIndexOffset = 20;
inline constexpr size_t kTurnOrderOffset = 24;        // 40 ints
inline constexpr size_t kProvincesOffset = 184;       // 40 records
inline constexpr size_t kOwnersOffset = 1784;         // 40 ints
inline constexpr size_t kKingdomsOffset = 1944;       // 40 records
inline constexpr size_t kGeneralsOffset = 5304;       // 217 records
inline constexpr size_t kGrowthOffset = 13116;        // 217 x 5 ints
inline constexpr size_t kMetFlagsOffset = 17456;      // 217 ints
inline constexpr size_t kZeroWordOffset = 18324;
inline constexpr size_t kPriceFactorsOffset = 18328;  // 4 doubles
inline constexpr size_t kTradeAllowedOffset = 18360;  // 10 ints
inline constexpr size_t kCopyOffset = 18400;          // 120 bytes, the start of the upkeep flags again
inline constexpr size_t kCopyBytes = 120;
inline constexpr size_t kUpkeepLossOffset = 18520;    // 40 ints
inline constexpr size_t kSearchedOffset = 18680;
inline constexpr size_t kDiplomacyAllowedOffset = 18684;  // 10 ints
inline constexpr size_t kPoliticsAllowedOffset = 18724;   // 10 ints
inline constexpr size_t kAttackedOffset = 18764;
inline constexpr size_t kActedOffset = 18768;         // 10 ints
inline constexpr size_t kPendingEventOffset = 18808;
inline constexpr size_t kPersonnelMovesOffset = 18812;
inline constexpr size_t kSoundSwitchesOffset = 18816;
inline constexpr size_t kMasterVolumeOffset = 18820;
inline constexpr size_t kBlockBFlagOffset = 18824;
inline constexpr size_t kBlockBReferenceOffset = 18828;
inline constexpr size_t kBlockCFlagOffset = 18832;
inline constexpr size_t kBlockCReferenceOffset = 18836;
inline constexpr size_t kTailOffset = 18840;          // 56 zero bytes
inline constexpr size_t kTailBytes = 56;

// The records: a 4-byte name slot that carries nothing, then the shorts.
inline constexpr size_t kNameSlotBytes = 4;
inline constexpr size_t kProvinceRecordBytes = 40;
inline constexpr size_t kKingdomRecordBytes = 84;
inline constexpr size_t kGeneralRecordBytes = 36;
inline constexpr size_t kProvincePower = kNameSlotBytes + 2 * 1;
inline constexpr size_t kKingdomMembers = kNameSlotBytes;  // shorts 0-9
inline constexpr size_t kKingdomLordSlot = kNameSlotBytes + 2 * 11;
inline constexpr size_t kKingdomStrategistSlot = kNameSlotBytes + 2 * 12;
inline constexpr size_t kKingdomRelations = kNameSlotBytes + 2 * 20;  // 40 bytes
inline constexpr size_t kGeneralPhraseRow = kNameSlotBytes + 2 * 7;
inline constexpr size_t kGeneralSoldiers = kNameSlotBytes + 2 * 8;

inline constexpr int kSavedProvinces = 40;
inline constexpr int kSavedKingdoms = 40;
inline constexpr int kSavedGenerals = 217;
inline constexpr int kMemberSlots = 10;
inline constexpr int kEmptySlot = 999;
inline constexpr int kNoPost = 99;
inline constexpr int kNobody = 40;  // owner of a province nobody holds

// Block C: 217 general names, then kingdoms 0..39, 20 bytes each.
inline constexpr size_t kNameFieldBytes = 20;
inline constexpr size_t kKingdomNamesOffset = kSavedGenerals * kNameFieldBytes;

static_assert(kProvincesOffset + kSavedProvinces * kProvinceRecordBytes == kOwnersOffset);
static_assert(kKingdomsOffset + kSavedKingdoms * kKingdomRecordBytes == kGeneralsOffset);
static_assert(kGeneralsOffset + kSavedGenerals * kGeneralRecordBytes == kGrowthOffset);
static_assert(kTailOffset + kTailBytes == kBlockASize);
static_assert(kKingdomNamesOffset + kSavedKingdoms * kNameFieldBytes == kBlockCSize);
}  // namespace save_format

struct SaveImage {
  // Block A's first int, first of all: the map tells a save image from
  // the war's record by it.
  int32_t tag = 0;
  std::vector<uint8_t> a;  // kBlockASize bytes
  std::vector<uint8_t> b;  // empty when absent
  std::vector<uint8_t> c;  // empty when absent
  bool HasB() const { return !b.empty(); }
  bool HasC() const { return !c.empty(); }
};
// The tag is read through the record's address.
static_assert(std::is_standard_layout_v<SaveImage>);

// Block A's word or short at an offset (little-endian); 0 past the end.
int32_t SaveWord(std::span<const uint8_t> block, size_t offset);
int16_t SaveShort(std::span<const uint8_t> block, size_t offset);

// False, and out emptied, for bytes shorter than block A. A block that A
// announces but the bytes cut short counts as absent: what comes after a
// whole block A never spoils the game it holds.
bool ReadSaveImage(std::span<const uint8_t> bytes, SaveImage* out);

// A slot shows a game when A carries the tag and the three numbers the
// listing indexes with are in range: player kingdom 0..39, his lord's slot
// 0..9, month 0..11.
bool SaveSlotValid(const SaveImage& image);

// Empty when every value a restore indexes with is in range, else what is
// wrong: the slot's own checks, the turn index and order, the owners, the
// member slots and the posts of kingdoms 0..39.
std::string CheckSaveImage(const SaveImage& image);

// What the save window lists of a slot, all from the image: the names
// only when block C carries them (empty otherwise: the listing takes the
// start names then).
struct SaveSummary {
  bool valid = false;
  int year = 0, month = 0, kingdom = 0, lord = 0;
  int power = 0, provinces = 0, vassals = 0, members = 0, soldiers = 0;
  std::array<int, save_format::kMemberSlots> member{};
  int difficulty = 0;
  std::string kingdom_name, lord_name;
};
SaveSummary SummariseSave(const SaveImage& image);

}  // namespace readers

/*
 * Turns a running game into the bytes of a save and back, with the fixed offsets into block A as
 * the contract between the two directions. EncodeSave fills a zeroed block, then appends the rival
 * pairs and, when the names are the save's own, the names; DecodeSave has the image checked first
 * and then writes its values over a copy of the running world. The map's share travels as a
 * MapSaveState, which TakeMapSaveState gathers from the cycle and command states and
 * PutMapSaveState hands back to them. A field added to one direction needs its twin in the other
 * at the same offset.
 */
#include "campaign/save/save_codec.h"

#include <algorithm>
#include <cstring>

#include "campaign/map/map_state.h"

namespace campaign {
namespace {

namespace sf = readers::save_format;

// The loops below run to the world's counts but address the file by its own sizes, so the two must
// agree.
static_assert(sf::kSavedProvinces == kProvinceCount && sf::kSavedKingdoms == kKingdomCount &&
              sf::kSavedGenerals == kGeneralCount && sf::kMemberSlots == kMemberSlots);
// Name slot and shorts fill a record exactly, so the last short of one record ends where the next
// record begins.
static_assert(sf::kNameSlotBytes + kProvinceShortsBytes == sf::kProvinceRecordBytes);
static_assert(sf::kNameSlotBytes + kKingdomShortsBytes == sf::kKingdomRecordBytes);
static_assert(sf::kNameSlotBytes + kGeneralShortsBytes == sf::kGeneralRecordBytes);
static_assert(sizeof(RivalPair) * kRivalPairCount == sf::kBlockBSize);
// Empty markers pass through the codec untranslated, which works only while file and world use the
// same values.
static_assert(sf::kEmptySlot == kNoGeneral && sf::kNoPost == kNoSlot && sf::kNobody == kNoOwner);

// Little-endian into a block of fixed size.
class BlockWriter {
 public:
  // Keeps a reference and never grows the vector: it must already have its full size, since Put
  // checks no bounds.
  explicit BlockWriter(std::vector<uint8_t>* bytes) : bytes_(*bytes) {}
  void Word(size_t at, int32_t v) { Put(at, static_cast<uint32_t>(v), 4); }
  void Short(size_t at, int16_t v) { Put(at, static_cast<uint16_t>(v), 2); }
  // The bit pattern is copied, not the number converted, so a price factor comes back exactly as
  // it was.
  void Double(size_t at, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Put(at, bits, 8);
  }
  template <size_t N>
  void Words(size_t at, const std::array<int, N>& values) {
    for (size_t i = 0; i < N; ++i) Word(at + 4 * i, values[i]);
  }

 private:
  // Low byte first whatever the host's order: the short 0x0102 is stored as 02 then 01, and -1 as
  // FF FF.
  void Put(size_t at, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  std::vector<uint8_t>& bytes_;
};

// Low half first, matching Put. The cast to uint32_t comes before the widening, so a low half with
// its top bit set cannot spread ones over the high half.
double SaveDouble(std::span<const uint8_t> a, size_t at) {
  const uint64_t bits = static_cast<uint32_t>(readers::SaveWord(a, at)) |
                        static_cast<uint64_t>(static_cast<uint32_t>(readers::SaveWord(a, at + 4))) << 32;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

template <size_t N>
void ReadWords(std::span<const uint8_t> a, size_t at, std::array<int, N>* out) {
  for (size_t i = 0; i < N; ++i) (*out)[i] = readers::SaveWord(a, at + 4 * i);
}

// The numbered shorts of a record as one array, in the record's order.
template <typename Record>
int16_t* Shorts(Record& r, size_t offset) {
  // Relies on the numbered shorts lying side by side in the struct from offset on. Their order in
  // memory is therefore the file's order: moving or inserting a field there changes the save
  // format.
  return reinterpret_cast<int16_t*>(reinterpret_cast<unsigned char*>(&r) + offset);
}
template <typename Record>
const int16_t* Shorts(const Record& r, size_t offset) {
  return reinterpret_cast<const int16_t*>(reinterpret_cast<const unsigned char*>(&r) + offset);
}

// Start of a record; its shorts begin kNameSlotBytes further on, and EncodeSave leaves the name
// slot itself at zero.
size_t ProvinceAt(int p) { return sf::kProvincesOffset + static_cast<size_t>(p) * sf::kProvinceRecordBytes; }
size_t KingdomAt(int k) { return sf::kKingdomsOffset + static_cast<size_t>(k) * sf::kKingdomRecordBytes; }
size_t GeneralAt(int g) { return sf::kGeneralsOffset + static_cast<size_t>(g) * sf::kGeneralRecordBytes; }

// Writes no terminator: the zeros block C was created with end a name shorter than its field.
void PutName(std::vector<uint8_t>& c, size_t at, const char* name) {
  const size_t n = strnlen(name, kNameBytes - 1);
  std::memcpy(c.data() + at, name, n);
}

// Clears the whole name first, so a shorter saved name leaves no tail of the running one. The
// field's last byte is not read, so even a field without a zero in it ends the loop.
void TakeName(const std::vector<uint8_t>& c, size_t at, char* name) {
  std::memset(name, 0, kNameBytes);
  for (size_t i = 0; i + 1 < sf::kNameFieldBytes && c[at + i] != 0; ++i) name[i] = static_cast<char>(c[at + i]);
}

}  // namespace

MapSaveState TakeMapSaveState(const CycleState& cycle, const CommandState& c) {
  MapSaveState s;
  s.TurnOrder = cycle.TurnOrder;
  s.TurnIndex = cycle.TurnIndex;
  s.PendingEvent = cycle.PendingEvent;
  s.TradeAllowed = c.TradeAllowed;
  s.UpkeepLossFlags = c.UpkeepLossFlags;
  s.SearchedThisMonth = c.SearchedThisMonth;
  s.DiplomacyAllowed = c.DiplomacyAllowed;
  s.PoliticsAllowed = c.PoliticsAllowed;
  s.AttackedThisMonth = c.AttackedThisMonth;
  s.ActedFlags = c.ActedFlags;
  return s;
}

// The mirror of TakeMapSaveState; whatever else the two states hold is left as it was.
void PutMapSaveState(const MapSaveState& s, CycleState* cycle, CommandState* c) {
  cycle->TurnOrder = s.TurnOrder;
  cycle->TurnIndex = s.TurnIndex;
  cycle->PendingEvent = s.PendingEvent;
  c->TradeAllowed = s.TradeAllowed;
  c->UpkeepLossFlags = s.UpkeepLossFlags;
  c->SearchedThisMonth = s.SearchedThisMonth;
  c->DiplomacyAllowed = s.DiplomacyAllowed;
  c->PoliticsAllowed = s.PoliticsAllowed;
  c->AttackedThisMonth = s.AttackedThisMonth;
  c->ActedFlags = s.ActedFlags;
}

std::vector<uint8_t> EncodeSave(const World& w, const MapSaveState& map) {
  // Decides both the block C flag and whether the block is appended, so the two cannot disagree.
  const bool names = w.CustomNamesFlag == 1;
  // Zeroed so that bytes no field below covers have a fixed value.
  std::vector<uint8_t> a(sf::kBlockASize, 0);
  BlockWriter out(&a);
  out.Word(sf::kTagOffset, sf::kSaveTag);
  out.Word(sf::kPlayerKingdomOffset, w.PlayerKingdom);
  out.Word(sf::kDifficultyOffset, w.DifficultyFlag);
  out.Word(sf::kYearOffset, w.CurrentYear);
  out.Word(sf::kMonthOffset, w.CurrentMonth);
  out.Word(sf::kTurnIndexOffset, map.TurnIndex);
  out.Words(sf::kTurnOrderOffset, map.TurnOrder);
  for (int p = 0; p < kProvinceCount; ++p) {
    const int16_t* s = Shorts(w.ProvinceTable[p], kProvinceShortsOffset);
    for (size_t i = 0; i < kProvinceShortsBytes / 2; ++i) out.Short(ProvinceAt(p) + sf::kNameSlotBytes + 2 * i, s[i]);
    out.Word(sf::kOwnersOffset + 4 * p, w.ProvinceOwners[p]);
  }
  for (int k = 0; k < kKingdomCount; ++k) {
    const Kingdom& kd = w.KingdomTable[k];
    const int16_t* s = Shorts(kd, kKingdomShortsOffset);
    // Only the first 20 shorts go out as numbers; the relations are single bytes with no byte
    // order, so they are copied as they stand.
    for (size_t i = 0; i < 20; ++i) out.Short(KingdomAt(k) + sf::kNameSlotBytes + 2 * i, s[i]);
    std::memcpy(a.data() + KingdomAt(k) + sf::kKingdomRelations, kd.relations, kKingdomCount);
  }
  for (int g = 0; g < kGeneralCount; ++g) {
    const int16_t* s = Shorts(w.GeneralTable[g], kGeneralShortsOffset);
    for (size_t i = 0; i < kGeneralShortsBytes / 2; ++i) out.Short(GeneralAt(g) + sf::kNameSlotBytes + 2 * i, s[i]);
    // One flat table, general by general: counter 1 of general 3 is word kGrowthCounterCount * 3 +
    // 1.
    for (int c = 0; c < kGrowthCounterCount; ++c)
      out.Word(sf::kGrowthOffset + 4 * (kGrowthCounterCount * g + c), w.GrowthCounters[g][c]);
    out.Word(sf::kMetFlagsOffset + 4 * g, w.MetFlags[g]);
  }
  for (int i = 0; i < kGoodCount; ++i) out.Double(sf::kPriceFactorsOffset + 8 * i, w.TradePriceFactors[i]);
  out.Words(sf::kTradeAllowedOffset, map.TradeAllowed);
  out.Words(sf::kUpkeepLossOffset, map.UpkeepLossFlags);
  // Duplicates bytes already in the block, so it has to follow the write of the upkeep flags;
  // earlier it would copy zeros. DecodeSave takes the flags from the first place.
  std::copy_n(a.begin() + sf::kUpkeepLossOffset, sf::kCopyBytes, a.begin() + sf::kCopyOffset);
  out.Word(sf::kSearchedOffset, map.SearchedThisMonth);
  out.Words(sf::kDiplomacyAllowedOffset, map.DiplomacyAllowed);
  out.Words(sf::kPoliticsAllowedOffset, map.PoliticsAllowed);
  out.Word(sf::kAttackedOffset, map.AttackedThisMonth);
  out.Words(sf::kActedOffset, map.ActedFlags);
  out.Word(sf::kPendingEventOffset, map.PendingEvent);
  out.Word(sf::kPersonnelMovesOffset, w.PersonnelMovesLeft);
  out.Word(sf::kSoundSwitchesOffset, w.SoundSwitches);
  out.Word(sf::kMasterVolumeOffset, w.MasterVolume);
  out.Word(sf::kBlockBFlagOffset, 1);
  out.Word(sf::kBlockCFlagOffset, names ? 1 : 0);

  std::vector<uint8_t> b(sf::kBlockBSize, 0);
  BlockWriter rivals(&b);
  // Twelve bytes a pair, at offsets counted from the start of block B: pair 2 fills 24, 28 and 32.
  for (int r = 0; r < kRivalPairCount; ++r) {
    const RivalPair& pair = w.RivalPairTable[r];
    rivals.Word(12 * r, pair.generalA);
    rivals.Word(12 * r + 4, pair.generalB);
    rivals.Word(12 * r + 8, pair.eventFlag);
  }
  // Appended only now because the offsets used above count from the start of block A; the order A,
  // B, C is the file's.
  a.insert(a.end(), b.begin(), b.end());
  if (names) {
    std::vector<uint8_t> c(sf::kBlockCSize, 0);
    for (int g = 0; g < kGeneralCount; ++g) PutName(c, g * sf::kNameFieldBytes, w.GeneralTable[g].name);
    for (int k = 0; k < kKingdomCount; ++k)
      PutName(c, sf::kKingdomNamesOffset + k * sf::kNameFieldBytes, w.KingdomTable[k].name);
    a.insert(a.end(), c.begin(), c.end());
  }
  return a;
}

int LoadedPhraseRow(int row) {
  // The range test must come before the cap: with the cap alone, row 25 would end as 12 instead of
  // 0, and -3 would stay -3.
  if (row < 0 || row > 20) return 0;
  return std::min(row, 12);
}

std::optional<LoadedGame> DecodeSave(const readers::SaveImage& image, const World& running, std::string* why) {
  // Must precede every read below: the values are then stored without further range checks, apart
  // from the phrase row.
  const std::string problem = readers::CheckSaveImage(image);
  if (!problem.empty()) {
    if (why) *why = problem;
    return std::nullopt;
  }
  const std::span<const uint8_t> a = image.a;
  auto word = [&](size_t at) { return readers::SaveWord(a, at); };
  // Starts from a copy, so the caller's running world is untouched and the result can be dropped
  // without undoing anything.
  std::optional<LoadedGame> loaded(std::in_place, LoadedGame{running, {}});
  World& w = loaded->world;
  MapSaveState& map = loaded->map;
  // Read before the generals, whose loop compares their kingdom with it to mark them met.
  w.PlayerKingdom = word(sf::kPlayerKingdomOffset);
  w.DifficultyFlag = word(sf::kDifficultyOffset);
  w.CurrentYear = word(sf::kYearOffset);
  w.CurrentMonth = word(sf::kMonthOffset);
  w.PersonnelMovesLeft = word(sf::kPersonnelMovesOffset);
  w.SoundSwitches = word(sf::kSoundSwitchesOffset);
  w.MasterVolume = word(sf::kMasterVolumeOffset);
  map.TurnIndex = word(sf::kTurnIndexOffset);
  ReadWords(a, sf::kTurnOrderOffset, &map.TurnOrder);
  for (int p = 0; p < kProvinceCount; ++p) {
    int16_t* s = Shorts(w.ProvinceTable[p], kProvinceShortsOffset);
    for (size_t i = 0; i < kProvinceShortsBytes / 2; ++i)
      s[i] = readers::SaveShort(a, ProvinceAt(p) + sf::kNameSlotBytes + 2 * i);
    w.ProvinceOwners[p] = word(sf::kOwnersOffset + 4 * p);
  }
  for (int k = 0; k < kKingdomCount; ++k) {
    Kingdom& kd = w.KingdomTable[k];
    int16_t* s = Shorts(kd, kKingdomShortsOffset);
    for (size_t i = 0; i < 20; ++i) s[i] = readers::SaveShort(a, KingdomAt(k) + sf::kNameSlotBytes + 2 * i);
    std::memcpy(kd.relations, a.data() + KingdomAt(k) + sf::kKingdomRelations, kKingdomCount);
  }
  for (int g = 0; g < kGeneralCount; ++g) {
    General& gen = w.GeneralTable[g];
    int16_t* s = Shorts(gen, kGeneralShortsOffset);
    for (size_t i = 0; i < kGeneralShortsBytes / 2; ++i)
      s[i] = readers::SaveShort(a, GeneralAt(g) + sf::kNameSlotBytes + 2 * i);
    for (int c = 0; c < kGrowthCounterCount; ++c)
      w.GrowthCounters[g][c] = word(sf::kGrowthOffset + 4 * (kGrowthCounterCount * g + c));
    w.MetFlags[g] = word(sf::kMetFlagsOffset + 4 * g);
    // The player always knows his own generals.
    if (gen.kingdom == w.PlayerKingdom) w.MetFlags[g] = 1;
    gen.phraseRow = static_cast<int16_t>(LoadedPhraseRow(gen.phraseRow));
  }
  for (int i = 0; i < kGoodCount; ++i) w.TradePriceFactors[i] = SaveDouble(a, sf::kPriceFactorsOffset + 8 * i);
  ReadWords(a, sf::kTradeAllowedOffset, &map.TradeAllowed);
  ReadWords(a, sf::kUpkeepLossOffset, &map.UpkeepLossFlags);
  map.SearchedThisMonth = word(sf::kSearchedOffset);
  ReadWords(a, sf::kDiplomacyAllowedOffset, &map.DiplomacyAllowed);
  ReadWords(a, sf::kPoliticsAllowedOffset, &map.PoliticsAllowed);
  map.AttackedThisMonth = word(sf::kAttackedOffset);
  ReadWords(a, sf::kActedOffset, &map.ActedFlags);
  map.PendingEvent = word(sf::kPendingEventOffset);
  // Blocks count by presence: one announced but cut short is absent.
  if (image.HasB()) {
    // Read through image.b directly, because the word helper above looks only into block A.
    for (int r = 0; r < kRivalPairCount; ++r) {
      RivalPair& pair = w.RivalPairTable[r];
      pair.generalA = readers::SaveWord(image.b, 12 * r);
      pair.generalB = readers::SaveWord(image.b, 12 * r + 4);
      pair.eventFlag = readers::SaveWord(image.b, 12 * r + 8);
    }
  }
  if (image.HasC()) {
    for (int g = 0; g < kGeneralCount; ++g) TakeName(image.c, g * sf::kNameFieldBytes, w.GeneralTable[g].name);
    for (int k = 0; k < kKingdomCount; ++k)
      TakeName(image.c, sf::kKingdomNamesOffset + k * sf::kNameFieldBytes, w.KingdomTable[k].name);
    // Keeps the names with the game: the next EncodeSave writes block C again.
    w.CustomNamesFlag = 1;
  } else {
    // Needed because the copied world may still carry the names of a game with its own.
    RestoreNames(w);
    w.CustomNamesFlag = 0;
  }
  return loaded;
}

}  // namespace campaign

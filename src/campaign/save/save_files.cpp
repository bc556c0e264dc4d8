/*
 * Connects the save codec to numbered slot files and builds the summary rows that describe them. A
 * slot number becomes a path, the path is resolved against the media folders, and the bytes pass
 * through ReadSaveImage on the way in or EncodeSave on the way out. Saves and the running game are
 * summarised in the same SaveSlotSummary form.
 */
#include "campaign/save/save_files.h"

#include <vector>

#include "campaign/world/queries.h"
#include "engine/media/media_folders.h"
#include "platform/files.h"
#include "platform/safe_write.h"

namespace campaign {

namespace sf = readers::save_format;

std::string SaveSlotPath(int slot, bool hash_variant) {
  // The empty path is the refusal WriteSaveSlot tests for. Slot 3 gives vhsave3.dat, or
  // #vhsave3.dat for the variant.
  if (slot < 0 || slot >= kSaveSlots) return {};
  return engine::PathPrintf(hash_variant ? "%s#vhsave%d.dat" : "%svhsave%d.dat", engine::Media().History.c_str(),
                            slot);
}

bool ReadSaveFile(const std::string& path, readers::SaveImage* image) {
  const auto real = engine::ResolveMediaPath(path);
  std::vector<uint8_t> bytes;
  const size_t most = sf::kBlockASize + sf::kBlockBSize + sf::kBlockCSize;
  if (!real || !platform::ReadWholeFile(*real, &bytes, 1u << 20)) return false;
  // Bytes past the three blocks are cut off, so a longer file is still read.
  if (bytes.size() > most) bytes.resize(most);
  return readers::ReadSaveImage(bytes, image);
}

bool WriteSaveSlot(int slot, const World& world, const MapSaveState& map) {
  const std::string path = SaveSlotPath(slot, false);
  if (path.empty()) return false;
  const auto real = platform::ResolveNewPath(path, engine::MediaRoots());
  if (!real) return false;
  return platform::ReplaceFile(*real, EncodeSave(world, map));
}

SaveSlotSummary SummariseSlot(const readers::SaveImage& image) {
  SaveSlotSummary s{readers::SummariseSave(image)};
  // Without a block C the save has no names of its own, so they are looked up in the start world.
  if (!s.valid || image.HasC()) return s;
  const World& start = StartWorld();
  s.kingdom_name = start.KingdomTable[s.kingdom].name;
  if (const General* lord = FindGeneral(start, s.lord)) s.lord_name = lord->name;
  return s;
}

std::array<SaveSlotSummary, kSaveSlots> ReadSaveSummaries(bool hash_variant, int* valid) {
  std::array<SaveSlotSummary, kSaveSlots> rows{};
  int n = 0;
  for (int slot = 0; slot < kSaveSlots; ++slot) {
    // A slot that cannot be read keeps this row: no members, and not counted.
    rows[slot].member.fill(kNoGeneral);
    readers::SaveImage image;
    if (!ReadSaveFile(SaveSlotPath(slot, hash_variant), &image)) continue;
    rows[slot] = SummariseSlot(image);
    n += rows[slot].valid;
  }
  if (valid) *valid = n;
  return rows;
}

SaveSlotSummary CurrentGameSummary(const World& w) {
  SaveSlotSummary s;
  s.member.fill(kNoGeneral);
  const Kingdom* k = FindKingdom(w, w.PlayerKingdom);
  if (!k || !IsKingdomNumber(w.PlayerKingdom)) return s;
  s.valid = true;
  s.year = w.CurrentYear;
  s.month = w.CurrentMonth;
  s.kingdom = w.PlayerKingdom;
  s.difficulty = w.DifficultyFlag;
  s.power = GetKingdomPower(w, s.kingdom);
  s.provinces = CountProvinces(w, s.kingdom);
  s.vassals = CountVassals(w, s.kingdom);
  s.soldiers = GetKingdomSoldiers(w, s.kingdom);
  for (int slot = 0; slot < kMemberSlots; ++slot) {
    // Gaps stay in place: members in slots 0 and 4 remain there, while the count becomes 2.
    if (!IsGeneralNumber(k->members[slot])) continue;
    s.member[slot] = k->members[slot];
    ++s.members;
  }
  // A lord slot outside the member table gives no lord instead of an index past its end.
  s.lord = k->lordSlot >= 0 && k->lordSlot < kMemberSlots ? k->members[k->lordSlot] : kNoGeneral;
  s.kingdom_name = k->name;
  if (const General* lord = FindGeneral(w, s.lord)) s.lord_name = lord->name;
  return s;
}

}  // namespace campaign

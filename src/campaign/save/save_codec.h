#pragma once

// A game to the bytes of a save file and back: the world (plus the map's
// month state) field by field at the file's offsets. Pure: the files are
// the save folder's (save_files.h), the window and the restore the map's.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "campaign/world/world.h"
#include "readers/save_image.h"

namespace campaign {

struct CycleState;
struct CommandState;

// The map's part of a save: where the month stands and what the player's
// generals may still do in it.
struct MapSaveState {
  std::array<int, kKingdomCount> TurnOrder{};
  int TurnIndex = 0;
  std::array<int, kMemberSlots> TradeAllowed{};
  std::array<int, kKingdomCount> UpkeepLossFlags{};
  int SearchedThisMonth = 0;
  std::array<int, kMemberSlots> DiplomacyAllowed{};
  std::array<int, kMemberSlots> PoliticsAllowed{};
  int AttackedThisMonth = 0;
  std::array<int, kMemberSlots> ActedFlags{};
  int PendingEvent = 0;
  bool operator==(const MapSaveState&) const = default;
};

MapSaveState TakeMapSaveState(const CycleState& cycle, const CommandState& commands);
void PutMapSaveState(const MapSaveState& state, CycleState* cycle, CommandState* commands);

// The whole file: block A, block B, and block C while the names are the
// save's own (CustomNamesFlag 1). The sound options are the world's: the
// caller copies the engine's into it first.
std::vector<uint8_t> EncodeSave(const World& world, const MapSaveState& map);

// The game an image holds, laid over the running world: what a save does
// not carry (the special armies 40 and 41, the war record) stays as it
// runs, as do the rival pairs without a block B; without a block C the
// start names come back. Own generals are marked met and phrase rows
// brought inside the phrase tables. Nothing, and why in *why, when a value
// the game indexes with is out of range.
struct LoadedGame {
  World world;
  MapSaveState map;
};
std::optional<LoadedGame> DecodeSave(const readers::SaveImage& image, const World& running, std::string* why = nullptr);

// The phrase row a loaded general speaks with: rows outside 0..20 become 0,
// rows 13..20 the last row, 12.
int LoadedPhraseRow(int row);

}  // namespace campaign

#pragma once

// Save slots as files of the History folder: their names, reading one into
// its blocks, writing one so that the old save is never lost, and the
// summaries the save window lists.

#include <array>
#include <string>

#include "campaign/save/save_codec.h"
#include "readers/save_image.h"

namespace campaign {

inline constexpr int kSaveSlots = 32;

// The save file of slot s (0..31) in the History folder, with or without
// the "#" of the Ctrl variant; empty outside 0..31.
std::string SaveSlotPath(int slot, bool hash_variant);

// Reads a save file into its blocks; false for a missing file or one
// shorter than block A (a block cut short counts as absent).
bool ReadSaveFile(const std::string& path, readers::SaveImage* image);

// Writes the game into slot s under its plain name, through a temporary
// file renamed over the old one; false, with the old file whole, when any
// step failed.
bool WriteSaveSlot(int slot, const World& world, const MapSaveState& map);

// One row of the save window: the image's summary with its names, from
// block C or else the start names.
struct SaveSlotSummary : readers::SaveSummary {};

SaveSlotSummary SummariseSlot(const readers::SaveImage& image);
// Every slot of the plain or "#" files; *valid counts the slots that show
// a game.
std::array<SaveSlotSummary, kSaveSlots> ReadSaveSummaries(bool hash_variant, int* valid);
// The running game from the live tables: the power here is capped as the
// game counts it.
SaveSlotSummary CurrentGameSummary(const World& world);

}  // namespace campaign

#pragma once

// The field battle's pictures, drawn procedurally.

#include <filesystem>

#include "mkmedia/canvas.h"

namespace mkmedia {

inline constexpr int kStripCells = 9;

// Race 0..15 at cell size size: one row of kStripCells square cells on black.
Canvas SoldierStrip(int race, int size);
// The fading soldier: 8 cells of size x size.
Canvas FadeStrip(int size);
// Terrain 0..5 under the weather letter ("", "a", "b", "c", "d").
Canvas Battlefield(int terrain, const char* letter);

// The melee's music and noise. False when any file fails.
bool WriteFieldBattleSounds(const std::filesystem::path& root);
// The formation screen's music and the stages' fallback cry (battle/formation_entries.cpp).
bool WriteFormationSounds(const std::filesystem::path& root);

}  // namespace mkmedia

#pragma once

#include <cstdint>

#include "campaign/world/records.h"
#include "campaign/world/war_records.h"
#include "campaign/world/start_data.h"

namespace campaign {

// The campaign's whole mutable state: every world table, the calendar and
// game globals, and the options a save carries. One plain value, so that a
// save is a World to bytes and back, a reset is an assignment and two runs
// can be compared byte for byte.
struct World {
  // The world tables, changed in place by the campaign and the battles.
  General GeneralTable[kGeneralCount] = {};
  Kingdom KingdomTable[kKingdomRecordCount] = {};
  Province ProvinceTable[kProvinceCount] = {};
  int32_t ProvinceOwners[kProvinceCount] = {};
  RivalPair RivalPairTable[kRivalPairCount] = {};
  int32_t GrowthCounters[kGeneralCount][kGrowthCounterCount] = {};

  // Calendar and game globals.
  int32_t CurrentYear = 0;          // years since the start; shown as year + 997
  int32_t CurrentMonth = 0;         // 0..11
  int32_t PlayerKingdom = 0;
  int32_t DifficultyFlag = 0;       // 0 beginner, 1 advanced
  int32_t PersonnelMovesLeft = 5;
  int32_t CustomNamesFlag = 0;      // 1 while names come from a loaded save
  int32_t MetFlags[kGeneralCount] = {};

  // The saved sound options (bits of engine::SoundSwitches, and the master
  // volume in hundredths of a decibel); ApplySoundOptions hands them to the
  // sound engine.
  int32_t SoundSwitches = 0;
  int32_t MasterVolume = 0;

  // Stands where the compiler would pad before the doubles: padding need not
  // survive a copy, and worlds compare over every byte. Always 0.
  int32_t alignment_filler = 0;
  double TradePriceFactors[kGoodCount] = {};
  // The war under way or just decided: valid from the map's hand-over until
  // the new map scene has taken its outcome.
  BattleHandover Handover = {};

  // Byte for byte, names past their NUL and the doubles' bits included.
  friend bool operator==(const World& a, const World& b);
};

// The live world of the running game, empty until the opening scene resets
// it. Scenes reach it here; rules take the World they work on as a parameter.
World& TheWorld();

// The world a new game starts from: the start tables, every member carrying
// his kingdom, growth counters clear, the calendar and globals at their
// program-start values.
const World& StartWorld();
World BuildStartWorld(const WorldStart& start);

// Puts every world table back to its start values. The calendar, the player,
// the difficulty, MetFlags, TradePriceFactors and the sound options stay as
// they are; PersonnelMovesLeft and CustomNamesFlag are reset.
void InitNewGameState(World& world);
void InitNewGameStateFrom(World& world, const World& start);

// Start names back into generals 0..216 and kingdoms 0..39.
void RestoreNames(World& world);

// Records by number, or null for a number outside the table, so that values
// a save brought in never index past it. FindKingdom includes the special
// armies 40 and 41.
General* FindGeneral(World& world, int g);
Kingdom* FindKingdom(World& world, int k);
Province* FindProvince(World& world, int p);
const General* FindGeneral(const World& world, int g);
const Kingdom* FindKingdom(const World& world, int k);
const Province* FindProvince(const World& world, int p);

}  // namespace campaign

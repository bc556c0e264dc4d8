#pragma once

#include <cstdint>

#include "campaign/world/records.h"
#include "campaign/world/world.h"

namespace campaign {

inline constexpr int kMoveCount = 127;        // record 0 is a placeholder
inline constexpr int kMoveEffectRows = 96;
inline constexpr int kMoveEffectColumns = 12;
inline constexpr int kNoMovie = 99;
inline constexpr int kNoVoice = 999;
inline constexpr int kVoiceNone = 9;          // GeneralVoiceTable: the general has no voice
inline constexpr int kMovieNeverGeneral = 186;  // this general's moves never play their movie

struct MoveParams {
  const char* name;
  uint8_t climates[kClimateCount];   // 1: usable under that weather
  uint8_t terrains[kTerrainCount];   // 1: usable on that terrain
  uint8_t paramRow;                  // row of MoveEffectTable
  uint8_t movie;                     // WAZA movie number, kNoMovie none
  int16_t voices[5];                 // picked by the general's voice column, kNoVoice none
};

extern const MoveParams SpecialMoveTable[kMoveCount];
extern const int16_t MoveEffectTable[kMoveEffectRows][kMoveEffectColumns];
extern const TextPair SpecialMoveDescriptions[kMoveCount];
extern const int8_t GeneralVoiceTable[kGeneralCount];

// Columns of MoveEffectTable that the game reads.
inline constexpr int kEffectRestores = 1;
inline constexpr int kEffectOwnArmy = 2;
inline constexpr int kEffectRestrictedRounds = 7;

inline constexpr bool IsMoveNumber(int m) { return m >= 1 && m < kMoveCount; }

// The move's record; the placeholder record 0 for a number outside 1..126.
const MoveParams& GetMoveParams(int move);

// One value of a parameter row; a row the table does not have reads as zero.
int MoveEffectValue(int row, int column);

int MoveActsOnOwnArmy(int move);       // 1: the move works on its user's army
int MoveRestoresSoldiers(int move);    // 1: the move gives soldiers back
int MoveRestrictedRounds(int move);    // rounds the struck commander is restricted

// BattleUnit move status of slot 0..2 of a general.
enum MoveStatus {
  kMoveUsable = 0,
  kMoveLocked = 1,        // the slot lies beyond the general's unlocked moves
  kMoveBadWeather = 2,
  kMoveBadTerrain = 3,
  kMoveNone = 4,
};
int GetMoveStatus(const World& world, int general, int slot, int weather, int terrain);

// The WAZA movie of a move used by a general, kNoMovie when none plays.
int GetMoveMovie(int move, int general);

// The voice number of a move for a general, kNoVoice when he has none for it.
int GetMoveVoice(int move, int general);

enum MoveVoiceSound {
  kVoiceSilent = 0,
  kVoiceFile = 1,        // "voice\<number>.wav"
  kVoiceFallback = 2,    // "Music\XAV04.wav", for a voiceless move without a movie
};
// What a move sounds like when a general uses it; *voice receives the number
// for kVoiceFile.
int GetMoveVoiceSound(int move, int general, int* voice);

}  // namespace campaign

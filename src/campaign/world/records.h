#pragma once

#include <cstddef>
#include <cstdint>

namespace campaign {

inline constexpr int kGeneralCount = 217;
inline constexpr int kKingdomCount = 40;         // playable kingdoms 0..39
inline constexpr int kKingdomRecordCount = 42;   // plus the special armies 40 and 41
inline constexpr int kProvinceCount = 40;
inline constexpr int kMemberSlots = 10;
inline constexpr int kGoodCount = 4;
inline constexpr int kTerrainCount = 6;
inline constexpr int kClimateCount = 8;
inline constexpr int kNameBytes = 20;            // CP949 text of at most 19 bytes and its NUL
inline constexpr int kRivalPairCount = 180;
inline constexpr int kDuelBgmCount = 78;
inline constexpr int kGrowthCounterCount = 5;    // per general, c0..c4 (growth.h)

// Values of General::kingdom besides a kingdom number.
inline constexpr int kKingdomFree = 40;
inline constexpr int kKingdomOutside = 43;
inline constexpr int kKingdomExecuted = 50;
inline constexpr int kKingdomDead = 99;

inline constexpr int kNoGeneral = 999;     // empty member slot
inline constexpr int kNoSlot = 99;         // empty post, neighbour or other small field
inline constexpr int kNoOwner = 40;        // province owner of a province nobody holds

// Kingdom::status
inline constexpr int kStatusIndependent = 0;
inline constexpr int kStatusVassal = 1;
inline constexpr int kStatusDestroyed = 2;

// Kingdom::relations[k]
inline constexpr int kRelationNone = 0;
inline constexpr int kRelationAlly = 1;
inline constexpr int kRelationOverlord = 2;   // k is this kingdom's overlord
inline constexpr int kRelationVassal = 3;     // k is this kingdom's vassal

// The records are laid out as the save image and the other scenes expect them:
// a name field, then the numbered shorts without padding.

struct General {
  char name[kNameBytes];
  int16_t strength;       // short 0, 무력
  int16_t intelligence;   // short 1, 지력
  int16_t charm;          // short 2, 매력
  int16_t diplomacy;      // short 3, 외교
  int16_t health;         // short 4
  int16_t loyalty;        // short 5
  int16_t personality;    // short 6, index into PersonalityNames
  int16_t phraseRow;      // short 7, row of AdvisorTexts
  int16_t soldiers;       // short 8
  int16_t race;           // short 9, row of RaceTable
  int16_t morale;         // short 10
  int16_t kingdom;        // short 11: 0..39, or kKingdomFree/Outside/Executed/Dead
  int16_t moves[3];       // shorts 12-14, special-move numbers, 0 none
  int16_t unlockedMoves;  // short 15
};

struct Kingdom {
  char name[kNameBytes];
  int16_t members[kMemberSlots];  // shorts 0-9: slots 0-4 front line, 5-9 standby
  int16_t status;                 // short 10
  int16_t lordSlot;               // short 11
  int16_t strategistSlot;         // short 12, kNoSlot none
  int16_t domesticSlot;           // short 13
  int16_t diplomatSlot;           // short 14
  int16_t currency;               // short 15, the good it counts its wealth in
  int16_t goods[kGoodCount];      // shorts 16-19
  uint8_t relations[kKingdomCount];
};

struct Province {
  char name[kNameBytes];
  int16_t barrier;          // short 0, 결계
  int16_t power;            // short 1, 국력
  int16_t production[kGoodCount];  // shorts 2-5
  int16_t neighbours[6];    // shorts 6-11, kNoSlot none
  int16_t terrain;          // short 12
  int16_t castle;           // short 13, castle picture 0..8
  int16_t extra[4];         // shorts 14-17, carried but never read
};

inline constexpr std::size_t kGeneralShortsOffset = offsetof(General, strength);
inline constexpr std::size_t kGeneralShortsBytes = 16 * sizeof(int16_t);
inline constexpr std::size_t kKingdomShortsOffset = offsetof(Kingdom, members);
inline constexpr std::size_t kKingdomShortsBytes = 20 * sizeof(int16_t) + kKingdomCount;
inline constexpr std::size_t kProvinceShortsOffset = offsetof(Province, barrier);
inline constexpr std::size_t kProvinceShortsBytes = 18 * sizeof(int16_t);

static_assert(sizeof(General) == kNameBytes + kGeneralShortsBytes);
static_assert(kGeneralShortsOffset == kNameBytes);
static_assert(offsetof(General, kingdom) == kNameBytes + 2 * 11);
static_assert(offsetof(General, moves) == kNameBytes + 2 * 12);
static_assert(offsetof(General, unlockedMoves) == kNameBytes + 2 * 15);

static_assert(sizeof(Kingdom) == kNameBytes + kKingdomShortsBytes);
static_assert(kKingdomShortsOffset == kNameBytes);
static_assert(offsetof(Kingdom, status) == kNameBytes + 2 * 10);
static_assert(offsetof(Kingdom, currency) == kNameBytes + 2 * 15);
static_assert(offsetof(Kingdom, goods) == kNameBytes + 2 * 16);
static_assert(offsetof(Kingdom, relations) == kNameBytes + 2 * 20);

static_assert(sizeof(Province) == kNameBytes + kProvinceShortsBytes);
static_assert(kProvinceShortsOffset == kNameBytes);
static_assert(offsetof(Province, neighbours) == kNameBytes + 2 * 6);
static_assert(offsetof(Province, terrain) == kNameBytes + 2 * 12);
static_assert(offsetof(Province, extra) == kNameBytes + 2 * 14);

// One row of RivalPairTable; a consumed pair holds -1 in both generals.
struct RivalPair {
  int32_t generalA;
  int32_t generalB;
  int32_t eventFlag;   // 1: the meeting plays a story event, 0: the battle talk
};
static_assert(sizeof(RivalPair) == 12);

struct DuelBgm {
  int32_t generalA;
  int32_t generalB;
  int32_t rivalRow;    // the rival pair this row belongs to; not read
  int32_t music;       // BGM number + 2; kDuelNoMusic keeps the round's music
};
inline constexpr int kDuelNoMusic = 14;

struct LordEventRow {
  int32_t lord;
  int32_t opening;
  int32_t ending;
  int32_t threshold[3];   // events at the 5th, 15th and 30th province, -1 none
};

struct LordEvents {
  int32_t count;
  LordEventRow rows[kKingdomCount];
};

struct TextPair {
  const char* name;
  const char* text;
};

// Race r is general kRaceFirstGeneral + r.
inline constexpr int kRaceFirstGeneral = 192;
inline constexpr int kRaceCount = 16;

// The general whose record stands for a race; race 0's for a race outside 0..15.
inline constexpr int RaceGeneral(int race) {
  return kRaceFirstGeneral + (race >= 0 && race < kRaceCount ? race : 0);
}

inline constexpr bool IsGeneralNumber(int g) { return g >= 0 && g < kGeneralCount; }
inline constexpr bool IsKingdomNumber(int k) { return k >= 0 && k < kKingdomCount; }
inline constexpr bool IsProvinceNumber(int p) { return p >= 0 && p < kProvinceCount; }

}  // namespace campaign

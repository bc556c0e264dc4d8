/*
 * Checks the special move tables and the functions that read them. A move number selects a record
 * with its climates, terrains, movie, voices and a parameter row; that row in turn selects a line
 * of the effect table, which says whether the move acts on the own army, restores soldiers or
 * restricts for some rounds. The first tests pin the data itself, the later ones the lookups, the
 * usability of a general's three move slots, and the choice of movie and voice. Numbers outside a
 * table are tried throughout and must give a neutral answer.
 */
#include "campaign/world/moves.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <set>

#include "campaign_fixture.h"
#include "campaign/world/world.h"

namespace {

using namespace campaign;
using campaign_test::WorldTest;

TEST(SpecialMoveData, TableShape) {
  // Entry 0 stands for "no move" and allows no climate and no terrain.
  const MoveParams& zero = SpecialMoveTable[0];
  EXPECT_STREQ(zero.name, "０번은기술없음표시");
  for (int c = 0; c < kClimateCount; ++c) EXPECT_EQ(zero.climates[c], 0);
  for (int t = 0; t < kTerrainCount; ++t) EXPECT_EQ(zero.terrains[t], 0);
  EXPECT_EQ(zero.movie, kNoMovie);
  // Moves 31 to 120 run in step with effect rows 1 to 90; the moves outside this range name their
  // rows freely and may share them.
  for (int m = 31; m <= 120; ++m) EXPECT_EQ(SpecialMoveTable[m].paramRow, m - 30) << m;
  for (int m = 1; m < kMoveCount; ++m) {
    const MoveParams& p = SpecialMoveTable[m];
    EXPECT_TRUE(p.movie <= 36 || p.movie == kNoMovie) << m;
    // Move 126 names row 99, which lies beyond the effect table. That is permitted only because
    // lookups go through MoveEffectValue, which gives 0 for such a row.
    EXPECT_TRUE(p.paramRow < kMoveEffectRows || m == 126) << m;
    for (int v : p.voices) EXPECT_TRUE((v >= 80 && v <= 103) || v == kNoVoice) << m;
    for (int c = 0; c < kClimateCount; ++c) EXPECT_LE(p.climates[c], 1);
    for (int t = 0; t < kTerrainCount; ++t) EXPECT_LE(p.terrains[t], 1);
  }
}

TEST(SpecialMoveData, SpotValues) {
  const MoveParams& m35 = SpecialMoveTable[35];
  EXPECT_STREQ(m35.name, "폭열연기포");
  // Five 16-bit entries, one per voice column. The element width has to match the table's, because
  // the comparison is by bytes. Columns 1 and 2 are empty, which the voice cases further down use
  // with general 5.
  const int16_t voices35[5] = {92, kNoVoice, kNoVoice, 102, 81};
  EXPECT_EQ(std::memcmp(m35.voices, voices35, sizeof voices35), 0);
  const MoveParams& m6 = SpecialMoveTable[6];
  const uint8_t terrains6[6] = {1, 0, 1, 0, 1, 1};
  EXPECT_EQ(std::memcmp(m6.terrains, terrains6, 6), 0);
  EXPECT_EQ(m6.paramRow, 38);
  EXPECT_EQ(m6.movie, 5);
  EXPECT_STREQ(SpecialMoveTable[121].name, "Ｈ·팔트");
  EXPECT_EQ(SpecialMoveTable[122].movie, 35);
  EXPECT_EQ(SpecialMoveTable[123].movie, 34);
  EXPECT_EQ(SpecialMoveTable[126].paramRow, 99);
  const uint8_t climates46[8] = {0, 1, 1, 1, 1, 1, 0, 1};
  EXPECT_EQ(std::memcmp(SpecialMoveTable[46].climates, climates46, 8), 0);
  const uint8_t terrains103[6] = {0, 1, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(SpecialMoveTable[103].terrains, terrains103, 6), 0);
}

// Three columns may hold values and the others must be 0. The rows set in two of them are
// collected and compared as whole sets, so an extra row fails as surely as a lost one.
TEST(SpecialMoveData, EffectColumnsOnlyWhereTheyAct) {
  std::set<int> restores, own;
  for (int r = 0; r < kMoveEffectRows; ++r) {
    for (int c = 0; c < kMoveEffectColumns; ++c) {
      if (c != kEffectRestores && c != kEffectOwnArmy && c != kEffectRestrictedRounds) {
        EXPECT_EQ(MoveEffectTable[r][c], 0);
      }
    }
    if (MoveEffectTable[r][kEffectRestores]) restores.insert(r);
    if (MoveEffectTable[r][kEffectOwnArmy]) own.insert(r);
  }
  EXPECT_EQ(restores, (std::set<int>{37, 38, 39, 89}));
  // The four restoring rows are all in this set as well: 37 to 39 come from the first loop and 89
  // is listed here.
  std::set<int> ownRows = {89, 94};
  for (int r = 28; r <= 39; ++r) ownRows.insert(r);
  for (int r = 67; r <= 72; ++r) ownRows.insert(r);
  for (int r = 79; r <= 86; ++r) ownRows.insert(r);
  EXPECT_EQ(own, ownRows);
  EXPECT_EQ(MoveEffectTable[45][kEffectRestrictedRounds], 4);
  EXPECT_EQ(MoveEffectTable[49][kEffectRestrictedRounds], 2);
  EXPECT_EQ(MoveEffectTable[46][kEffectRestrictedRounds], 0);
}

struct MoveCase {
  int move;
  int ownArmy;
  int restores;
  int restricted;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << "move " << c.move; }

class MoveParameterLookup : public ::testing::TestWithParam<MoveCase> {};

// Follows move to parameter row to effect value. Move 6, for example, has row 38, which is set in
// both the own-army and the restoring column, so it gives 1, 1 and 0 rounds.
TEST_P(MoveParameterLookup, ReadsThroughTheParameterRow) {
  const MoveCase& c = GetParam();
  EXPECT_EQ(MoveActsOnOwnArmy(c.move), c.ownArmy);
  EXPECT_EQ(MoveRestoresSoldiers(c.move), c.restores);
  EXPECT_EQ(MoveRestrictedRounds(c.move), c.restricted);
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveParameterLookup,
                         ::testing::Values(MoveCase{0, 0, 0, 0},      // placeholder: no move
                                           MoveCase{127, 0, 0, 0},    // beyond the table
                                           MoveCase{-3, 0, 0, 0},
                                           MoveCase{6, 1, 1, 0},      // shares row 38 with move 68
                                           MoveCase{68, 1, 1, 0},
                                           MoveCase{109, 1, 0, 0},    // weather move, row 79
                                           MoveCase{73, 0, 0, 2},
                                           MoveCase{81, 0, 0, 4},
                                           MoveCase{119, 1, 1, 0},
                                           MoveCase{123, 1, 0, 0},
                                           MoveCase{124, 0, 0, 0},    // row 95 is all zero
                                           MoveCase{126, 0, 0, 0}));  // row 99 does not exist: zeros

TEST(SpecialMoveData, SharedRowsShareTheReadColumns) {
  for (int m : {4, 23, 125}) EXPECT_EQ(SpecialMoveTable[m].paramRow, 91);
  // Row 3 belongs to move 33 by the rule "move minus 30"; the other six moves borrow it, so an
  // edit to that row changes all seven.
  for (int m : {5, 12, 17, 18, 21, 28, 33}) EXPECT_EQ(SpecialMoveTable[m].paramRow, 3);
  EXPECT_EQ(MoveActsOnOwnArmy(4), MoveActsOnOwnArmy(125));
}

TEST(SpecialMoveData, MissingRowsReadAsZero) {
  EXPECT_EQ(MoveEffectValue(99, kEffectOwnArmy), 0);
  EXPECT_EQ(MoveEffectValue(-1, kEffectRestores), 0);
  // The row is valid but the column is not; the next line but one reads the same row with a valid
  // column and gets 1.
  EXPECT_EQ(MoveEffectValue(38, 12), 0);
  EXPECT_EQ(MoveEffectValue(38, kEffectRestores), 1);
  // Comparing addresses shows that the table entry itself is returned, and that a number beyond
  // the table yields the placeholder record.
  EXPECT_EQ(&GetMoveParams(500), &SpecialMoveTable[0]);
  EXPECT_EQ(&GetMoveParams(7), &SpecialMoveTable[7]);
}

struct WeatherOnly {
  int move;
  int climate;
};

TEST(SpecialMoveData, MovesBoundToOneWeather) {
  for (WeatherOnly w : {WeatherOnly{118, 4}, WeatherOnly{117, 3}, WeatherOnly{119, 6}, WeatherOnly{120, 7},
                        WeatherOnly{7, 7}}) {
    // Exactly one climate flag may be set: move 118 has a 1 at climate 4 and 0 at the other
    // climates.
    for (int c = 0; c < kClimateCount; ++c) EXPECT_EQ(SpecialMoveTable[w.move].climates[c], c == w.climate ? 1 : 0) << w.move;
  }
  // Move 109 is the opposite case, open to each climate and terrain.
  for (int c = 0; c < kClimateCount; ++c) EXPECT_EQ(SpecialMoveTable[109].climates[c], 1);
  for (int t = 0; t < kTerrainCount; ++t) EXPECT_EQ(SpecialMoveTable[109].terrains[t], 1);
}

// ---- usability of a general's slots -----------------------------------------

struct StatusCase {
  const char* what;
  int move;
  // A count, not a set of bits: 1 opens slot 0 alone, 3 opens all three.
  int unlocked;
  int slot;
  int weather;
  int terrain;
  int status;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.what; }

class MoveStatusTest : public WorldTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(MoveStatusTest, SlotStatus) {
  const StatusCase& c = GetParam();
  General& g = world.GeneralTable[30];
  g.moves[0] = g.moves[1] = g.moves[2] = 0;
  // The guard keeps the case with slot 3 from writing past the three moves. That number still goes
  // to GetMoveStatus, which has to answer kMoveNone.
  if (c.slot >= 0 && c.slot < 3) g.moves[c.slot] = static_cast<int16_t>(c.move);
  g.unlockedMoves = static_cast<int16_t>(c.unlocked);
  EXPECT_EQ(GetMoveStatus(world, 30, c.slot, c.weather, c.terrain), c.status) << c.what;
}

// When several reasons apply, the order decides the answer. Move 44 in climate 4 on terrain 1 is
// refused by both and reports the weather; move 40 in a locked slot also reports the weather, not
// the lock. An unknown climate or terrain counts as a forbidden one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveStatusTest,
    ::testing::Values(StatusCase{"usable", 31, 1, 0, 0, 0, kMoveUsable},
                      StatusCase{"slot holds 0", 0, 3, 1, 0, 0, kMoveNone},
                      StatusCase{"placeholder beyond the table", 127, 3, 0, 0, 0, kMoveNone},
                      StatusCase{"negative move", -5, 3, 2, 0, 0, kMoveNone},
                      StatusCase{"weather forbids", 40, 3, 0, 1, 0, kMoveBadWeather},
                      StatusCase{"terrain forbids", 44, 3, 0, 0, 1, kMoveBadTerrain},
                      StatusCase{"desert move off the desert", 103, 3, 0, 7, 0, kMoveBadTerrain},
                      StatusCase{"both forbid: weather first", 44, 3, 0, 4, 1, kMoveBadWeather},
                      StatusCase{"locked slot", 31, 1, 1, 0, 0, kMoveLocked},
                      StatusCase{"forbidden weather beats the lock", 40, 0, 2, 1, 0, kMoveBadWeather},
                      StatusCase{"more than 3 unlocked acts as 3", 31, 9, 2, 0, 0, kMoveUsable},
                      StatusCase{"weather outside 0..7", 31, 3, 0, 8, 0, kMoveBadWeather},
                      StatusCase{"terrain outside 0..5", 31, 3, 0, 0, 6, kMoveBadTerrain},
                      StatusCase{"slot outside 0..2", 31, 3, 3, 0, 0, kMoveNone}));

TEST_F(WorldTest, StatusOfAGeneralOutsideTheTable) {
  EXPECT_EQ(GetMoveStatus(world, 217, 0, 0, 0), kMoveNone);
  EXPECT_EQ(GetMoveStatus(world, -1, 0, 0, 0), kMoveNone);
}

// ---- movie and voice ------------------------------------------------------------

TEST(MoveMovie, ByMoveAndUser) {
  // Movie 0 is a real movie, so callers have to compare with kNoMovie and not with zero.
  EXPECT_EQ(GetMoveMovie(1, 0), 0);
  EXPECT_EQ(GetMoveMovie(124, 209), 36);
  // The table gives move 6 movie 5, so the refusal here depends on the user and not on the move.
  EXPECT_EQ(GetMoveMovie(6, 186), kNoMovie);  // Colia never plays his movies
  EXPECT_EQ(GetMoveMovie(31, 0), kNoMovie);
  EXPECT_EQ(GetMoveMovie(0, 0), kNoMovie);
  EXPECT_EQ(GetMoveMovie(140, 0), kNoMovie);
}

struct VoiceCase {
  int move;
  int general;
  int voice;
  int sound;
};

void PrintTo(const VoiceCase& c, std::ostream* os) { *os << "move " << c.move << " general " << c.general; }

class MoveVoiceTest : public ::testing::TestWithParam<VoiceCase> {};

// The general's entry in GeneralVoiceTable is the column to read in the move's voices. Move 31
// with general 35 reads column 0 and gets voice 90; general 5 reads column 1 and gets 96.
TEST_P(MoveVoiceTest, PicksTheGeneralsColumn) {
  const VoiceCase& c = GetParam();
  EXPECT_EQ(GetMoveVoice(c.move, c.general), c.voice);
  int voice = -1;
  EXPECT_EQ(GetMoveVoiceSound(c.move, c.general, &voice), c.sound);
  // The output number is compared only when a voice file is to be played; for the other two
  // results this test expects nothing of it.
  if (c.sound == kVoiceFile) {
    EXPECT_EQ(voice, c.voice);
  }
}

// A missing voice has two outcomes. A move without a movie falls back to another sound, as move 31
// does with general 0, while move 1 has a movie and stays silent. Move 0 is silent too, and a
// general beyond the table is treated like one without a voice.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveVoiceTest,
    ::testing::Values(VoiceCase{31, 35, 90, kVoiceFile},            // column 0
                      VoiceCase{31, 5, 96, kVoiceFile},             // column 1
                      VoiceCase{31, 24, 85, kVoiceFile},            // column 2
                      VoiceCase{31, 62, 100, kVoiceFile},           // column 3
                      VoiceCase{31, 17, 80, kVoiceFile},            // column 4
                      VoiceCase{31, 0, kNoVoice, kVoiceFallback},   // column 9: no voice, no movie
                      VoiceCase{35, 5, kNoVoice, kVoiceFallback},   // the move has no voice in column 1
                      VoiceCase{1, 5, kNoVoice, kVoiceSilent},      // a move with a movie stays silent
                      VoiceCase{118, 216, 92, kVoiceFile},
                      VoiceCase{0, 5, kNoVoice, kVoiceSilent},
                      VoiceCase{31, 217, kNoVoice, kVoiceFallback}));

TEST(GeneralVoiceData, Columns) {
  // Ten places, so that the value for "no voice" can be used as an index just like columns 0 to 4.
  int counts[10] = {};
  for (int v : GeneralVoiceTable) {
    // This has to be an ASSERT, since a value outside the permitted ones would be used as an index
    // on the next line.
    ASSERT_TRUE((v >= 0 && v <= 4) || v == kVoiceNone);
    ++counts[v];
  }
  EXPECT_EQ(counts[0], 8);
  EXPECT_EQ(counts[1], 51);
  EXPECT_EQ(counts[2], 24);
  EXPECT_EQ(counts[3], 7);
  // The five columns add up to 104 generals with a voice.
  EXPECT_EQ(counts[4], 14);
  EXPECT_EQ(GeneralVoiceTable[210], 4);
  EXPECT_EQ(GeneralVoiceTable[213], 1);
}

TEST(SpecialMoveDescriptionData, PairsForEveryMove) {
  EXPECT_STREQ(SpecialMoveDescriptions[0].name, "");
  EXPECT_STREQ(SpecialMoveDescriptions[26].name, "스타 더스트 세레나데");
  EXPECT_STREQ(SpecialMoveDescriptions[6].text, "푸른 정령들의 힘을 빌려，우리편을 어느정도 회복시킴");
  EXPECT_STREQ(SpecialMoveDescriptions[109].text, "마법에의한 기후변화를 무효화시킴");
  // Starts at 1 because entry 0 is the placeholder; each real move needs both a name and a text.
  for (int m = 1; m < kMoveCount; ++m) {
    EXPECT_GT(std::strlen(SpecialMoveDescriptions[m].name), 0u) << m;
    EXPECT_GT(std::strlen(SpecialMoveDescriptions[m].text), 0u) << m;
  }
}

}  // namespace

/*
 * Checks World as a block of bytes, then the reset for a new game, the restoring of names, the
 * lookups by number and the exchange of sound options with the engine. The reset and name tests
 * change a world, run one function and compare the result with an expected world built by hand.
 * SameWorld compares whole worlds and names the field and byte where they part, so a stray write
 * shows up even in a field the test does not mention.
 */
#include "campaign/world/world.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "campaign/world/sound_options.h"
#include "campaign_fixture.h"
#include "engine/sound/sound_slots.h"

namespace {

using namespace campaign;
using campaign_test::SameWorld;
using campaign_test::WorldTest;

std::vector<int> MembersOf(const Kingdom& k) {
  std::vector<int> m;
  for (int16_t g : k.members) {
    if (IsGeneralNumber(g)) m.push_back(g);
  }
  return m;
}

unsigned char* BytesOf(World& w) { return reinterpret_cast<unsigned char*>(&w); }

// A world whose every byte differs from its neighbours', filler included.
World PatternWorld() {
  World w;
  unsigned char* bytes = BytesOf(w);
  // Neighbouring bytes differ by 7 modulo 256: 3, 10, 17 and so on, with byte 37 wrapping round to
  // 6. Since 7 is odd, a value repeats only after 256 bytes, so data copied to a slightly wrong
  // place is noticed.
  for (std::size_t i = 0; i < sizeof(World); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  return w;
}

// Plays a little: every table, the calendar, the globals and the options move.
void PlaySomeMonths(World& w) {
  // The fields down to CustomNamesFlag are ones InitNewGameState must bring back; those from
  // CurrentYear on it must leave alone. A new World field needs an edit here, or the reset test
  // cannot show which of the two happens to it.
  w.GeneralTable[5].strength = 1;
  // strcpy stops at the NUL, so bytes of the old name can remain behind it. The reset has to copy
  // the whole array to match.
  std::strcpy(w.GeneralTable[5].name, "아무개");
  w.GeneralTable[149].kingdom = kKingdomDead;
  w.KingdomTable[3].members[0] = kNoGeneral;
  w.KingdomTable[3].relations[7] = 0;
  w.KingdomTable[40].goods[0] = 1;
  std::strcpy(w.KingdomTable[40].name, "x");
  w.ProvinceTable[12].power = 200;
  w.ProvinceOwners[12] = 0;
  w.RivalPairTable[0] = {-1, -1, 1};
  w.GrowthCounters[100][3] = 9;
  w.PersonnelMovesLeft = 1;
  w.CustomNamesFlag = 1;
  w.CurrentYear = 4;
  w.CurrentMonth = 7;
  w.PlayerKingdom = 12;
  w.DifficultyFlag = 1;
  w.MetFlags[7] = 1;
  w.TradePriceFactors[2] = 1.5;
  w.SoundSwitches = engine::kSoundMusicOff;
  w.MasterVolume = -2500;
}

// ---- World as a value ----------------------------------------------------------

TEST(WorldValue, ACopyCarriesEveryByte) {
  const World original = PatternWorld();
  World copy;
  // Assignment and copy construction are checked separately. A memberwise copy need not carry
  // padding bytes, so World must have no hidden padding or be copied as raw bytes.
  copy = original;
  EXPECT_EQ(std::memcmp(&copy, &original, sizeof(World)), 0);
  EXPECT_TRUE(copy == original);
  World constructed(original);
  EXPECT_TRUE(constructed == original);
}

TEST(WorldValue, EveryChangedByteMakesThemDiffer) {
  // Names past their NUL, the filler and the doubles' sign bits included.
  const World original = PatternWorld();
  World changed = original;
  unsigned char* bytes = BytesOf(changed);
  for (std::size_t i = 0; i < sizeof(World); ++i) {
    // Applying the same mask a second time restores the byte, so each round differs from the
    // original in exactly one bit.
    bytes[i] ^= 0x80;
    ASSERT_FALSE(changed == original) << "byte " << i;
    bytes[i] ^= 0x80;
  }
  EXPECT_TRUE(changed == original);
}

TEST(WorldValue, ADifferenceIsNamedByItsField) {
  World a = StartWorld(), b = StartWorld();
  EXPECT_TRUE(SameWorld(a, b));
  b.GeneralTable[5].kingdom = kKingdomDead;
  // The byte is counted from the start of the named array element, so 42 falls in the kingdom
  // field inside General.
  EXPECT_EQ(SameWorld(a, b).message(), std::string("the worlds part at GeneralTable[5] byte 42"));
  b = a;
  // -0.0 == 0.0 holds for doubles, so a comparison by value would miss this change. The two differ
  // in the sign bit alone, which little-endian storage puts in the last byte, 7.
  b.TradePriceFactors[3] = -0.0;
  EXPECT_EQ(SameWorld(a, b).message(), std::string("the worlds part at TradePriceFactors[3] byte 7"));
  b = a;
  b.MasterVolume = -1;
  EXPECT_EQ(SameWorld(a, b).message(), std::string("the worlds part at MasterVolume byte 0"));
}

TEST(WorldValue, TheStartWorldBeforeAnyGame) {
  const World& start = StartWorld();
  EXPECT_STREQ(start.GeneralTable[0].name, "히로");
  EXPECT_EQ(std::memcmp(start.ProvinceOwners, kProvinceOwnersStart, sizeof start.ProvinceOwners), 0);
  EXPECT_EQ(std::memcmp(start.RivalPairTable, kRivalPairStart, sizeof start.RivalPairTable), 0);
  EXPECT_EQ(start.PersonnelMovesLeft, 5);
  EXPECT_EQ(start.CustomNamesFlag, 0);
  EXPECT_EQ(start.CurrentYear, 0);
  EXPECT_EQ(start.TradePriceFactors[0], 0.0);
  EXPECT_EQ(start.SoundSwitches, 0);
  EXPECT_EQ(start.MasterVolume, 0);
  // The world a program starts with differs from it only in the tables.
  World fresh;
  EXPECT_FALSE(fresh == start);
  std::memcpy(fresh.GeneralTable, start.GeneralTable, sizeof fresh.GeneralTable);
  std::memcpy(fresh.KingdomTable, start.KingdomTable, sizeof fresh.KingdomTable);
  std::memcpy(fresh.ProvinceTable, start.ProvinceTable, sizeof fresh.ProvinceTable);
  std::memcpy(fresh.ProvinceOwners, start.ProvinceOwners, sizeof fresh.ProvinceOwners);
  std::memcpy(fresh.RivalPairTable, start.RivalPairTable, sizeof fresh.RivalPairTable);
  EXPECT_TRUE(SameWorld(fresh, start));
}

// ---- InitNewGameState and RestoreNames -------------------------------------------

TEST_F(WorldTest, ResetOfTheProgramStartWorldIsTheStartWorld) {
  World w;
  InitNewGameState(w);
  EXPECT_TRUE(SameWorld(w, StartWorld()));
  InitNewGameState(w);
  EXPECT_TRUE(SameWorld(w, StartWorld()));
}

TEST_F(WorldTest, ResetBringsBackEveryTableAndKeepsTheCalendarPlayerAndOptions) {
  PlaySomeMonths(world);
  const World played = world;

  InitNewGameState(world);

  for (int g = 0; g < kGeneralCount; ++g) {
    // Generals are compared with StartWorld and not with kGeneralStart, because building the start
    // world sets the kingdom field of members from the member lists.
    EXPECT_EQ(std::memcmp(&world.GeneralTable[g], &StartWorld().GeneralTable[g], sizeof(General)), 0) << g;
    for (int c : world.GrowthCounters[g]) EXPECT_EQ(c, 0);
  }
  EXPECT_EQ(std::memcmp(world.KingdomTable, kKingdomStart, sizeof world.KingdomTable), 0);
  EXPECT_EQ(std::memcmp(world.ProvinceTable, kProvinceStart, sizeof world.ProvinceTable), 0);
  EXPECT_EQ(std::memcmp(world.ProvinceOwners, kProvinceOwnersStart, sizeof world.ProvinceOwners), 0);
  EXPECT_EQ(std::memcmp(world.RivalPairTable, kRivalPairStart, sizeof world.RivalPairTable), 0);
  EXPECT_EQ(world.PersonnelMovesLeft, 5);
  EXPECT_EQ(world.CustomNamesFlag, 0);
  // Not the reset's business: a new game or a loaded save sets them.
  EXPECT_EQ(world.CurrentYear, 4);
  EXPECT_EQ(world.CurrentMonth, 7);
  EXPECT_EQ(world.PlayerKingdom, 12);
  EXPECT_EQ(world.DifficultyFlag, 1);
  EXPECT_EQ(world.MetFlags[7], 1);
  EXPECT_EQ(world.TradePriceFactors[2], 1.5);
  EXPECT_EQ(world.SoundSwitches, engine::kSoundMusicOff);
  EXPECT_EQ(world.MasterVolume, -2500);

  // And nothing else: with the kept fields taken back, it is the start world.
  World expected = StartWorld();
  expected.CurrentYear = played.CurrentYear;
  expected.CurrentMonth = played.CurrentMonth;
  expected.PlayerKingdom = played.PlayerKingdom;
  expected.DifficultyFlag = played.DifficultyFlag;
  std::memcpy(expected.MetFlags, played.MetFlags, sizeof expected.MetFlags);
  std::memcpy(expected.TradePriceFactors, played.TradePriceFactors, sizeof expected.TradePriceFactors);
  expected.SoundSwitches = played.SoundSwitches;
  expected.MasterVolume = played.MasterVolume;
  EXPECT_TRUE(SameWorld(world, expected));
}

TEST_F(WorldTest, ResetLeavesTheLiveWorldAlone) {
  World w;
  PlaySomeMonths(TheWorld());
  const World live = TheWorld();
  // A reset that wrote to TheWorld instead of its argument would wipe the edits made above.
  InitNewGameState(w);
  EXPECT_TRUE(SameWorld(TheWorld(), live));
}

TEST_F(WorldTest, MembersTakeTheirKingdomWhateverTheStartDataSays) {
  std::vector<General> generals(kGeneralStart, kGeneralStart + kGeneralCount);
  generals[12].kingdom = kKingdomFree;     // a lord of kingdom 4
  generals[149].kingdom = kKingdomDead;    // a member of kingdom 31
  generals[186].kingdom = 0;               // a member of special army 40
  WorldStart data = DefaultWorldStart();
  // data borrows the vector's storage, so the vector must stay alive and unresized until
  // BuildStartWorld has read it.
  data.generals = generals.data();

  InitNewGameStateFrom(world, BuildStartWorld(data));

  // The member lists win over the field: general 12 was entered as free, but kingdom 4 lists him,
  // so he ends up with 4.
  EXPECT_EQ(world.GeneralTable[12].kingdom, 4);
  EXPECT_EQ(world.GeneralTable[149].kingdom, 31);
  EXPECT_EQ(world.GeneralTable[186].kingdom, 0);  // special armies are not visited
  for (int k = 0; k < kKingdomCount; ++k) {
    for (int g : MembersOf(world.KingdomTable[k])) EXPECT_EQ(world.GeneralTable[g].kingdom, k) << g;
  }
  InitNewGameState(world);
  // After an ordinary reset the three are outside again, so the edited data has not leaked into
  // StartWorld.
  for (int g : {186, 187, 209}) EXPECT_EQ(world.GeneralTable[g].kingdom, kKingdomOutside);
}

TEST_F(WorldTest, RestoreNamesTouchesNamesOnly) {
  std::strcpy(world.GeneralTable[0].name, "바뀐이름");
  std::strcpy(world.GeneralTable[216].name, "끝");
  std::strcpy(world.KingdomTable[39].name, "새나라");
  std::strcpy(world.KingdomTable[40].name, "그대로");
  world.GeneralTable[0].strength = 2;
  world.KingdomTable[39].goods[1] = 7;
  // The copy is taken after the edits, so the changed strength, goods and special army name are
  // expected to survive.
  World expected = world;

  RestoreNames(world);

  EXPECT_STREQ(world.GeneralTable[0].name, "히로");
  EXPECT_STREQ(world.GeneralTable[216].name, "넥스트");
  EXPECT_STREQ(world.KingdomTable[39].name, "무로마치군");
  EXPECT_STREQ(world.KingdomTable[40].name, "그대로");  // the special armies' names are never replaced
  EXPECT_EQ(world.GeneralTable[0].strength, 2);
  EXPECT_EQ(world.KingdomTable[39].goods[1], 7);
  // Whole arrays are copied because SameWorld also sees the bytes behind the NUL. RestoreNames
  // must therefore replace all kNameBytes.
  std::memcpy(expected.GeneralTable[0].name, kGeneralStart[0].name, kNameBytes);
  std::memcpy(expected.GeneralTable[216].name, kGeneralStart[216].name, kNameBytes);
  std::memcpy(expected.KingdomTable[39].name, kKingdomStart[39].name, kNameBytes);
  EXPECT_TRUE(SameWorld(world, expected));
}

TEST_F(WorldTest, LookupsByNumberStayInsideTheTables) {
  EXPECT_EQ(FindGeneral(world, 0), &world.GeneralTable[0]);
  EXPECT_EQ(FindGeneral(world, 216), &world.GeneralTable[216]);
  // The numbers tested sit on the edges: generals end at 216, kingdom records at 41 with the
  // special armies included, and provinces at 39. Callers get nullptr beyond them.
  EXPECT_EQ(FindGeneral(world, 217), nullptr);
  EXPECT_EQ(FindGeneral(world, kNoGeneral), nullptr);
  EXPECT_EQ(FindGeneral(world, -1), nullptr);
  EXPECT_EQ(FindKingdom(world, 41), &world.KingdomTable[41]);
  EXPECT_EQ(FindKingdom(world, 42), nullptr);
  EXPECT_EQ(FindKingdom(world, -1), nullptr);
  EXPECT_EQ(FindProvince(world, 39), &world.ProvinceTable[39]);
  EXPECT_EQ(FindProvince(world, kNoSlot), nullptr);
  const World& read = world;
  EXPECT_EQ(FindGeneral(read, 7), &world.GeneralTable[7]);
  EXPECT_EQ(FindKingdom(read, 42), nullptr);
  EXPECT_EQ(FindProvince(read, 40), nullptr);
  // The result is 192 + race for races 0 to 15, so 15 gives 207. A race outside that range falls
  // back to the record of race 0 and signals no error.
  EXPECT_EQ(RaceGeneral(15), 207);
  EXPECT_EQ(RaceGeneral(16), 192);
  EXPECT_EQ(RaceGeneral(-1), 192);
}

// ---- the saved sound options ---------------------------------------------------------

class SoundOptionsTest : public WorldTest {
 protected:
  void TearDown() override {
    // Switches and volume are engine globals, so values left by one test would carry over into the
    // next.
    engine::SoundSwitches = 0;
    engine::SoundSetMasterVolume(0);
    WorldTest::TearDown();
  }
};

TEST_F(SoundOptionsTest, AppliedOptionsReachTheEngineAndComeBack) {
  world.SoundSwitches = engine::kSoundMoviesOff | engine::kSoundEffectsOff;
  world.MasterVolume = -2000;
  ApplySoundOptions(world);
  EXPECT_EQ(engine::SoundSwitches, engine::kSoundMoviesOff | engine::kSoundEffectsOff);
  EXPECT_EQ(engine::MasterVolume, -2000);

  World other = StartWorld();
  TakeSoundOptions(other);
  EXPECT_EQ(other.SoundSwitches, world.SoundSwitches);
  EXPECT_EQ(other.MasterVolume, world.MasterVolume);
  // The start world has 0 in both options, so once they are zeroed, any other byte
  // TakeSoundOptions wrote would show as a difference.
  other.SoundSwitches = other.MasterVolume = 0;
  EXPECT_TRUE(SameWorld(other, StartWorld()));  // nothing but the options moved
}

TEST_F(SoundOptionsTest, TakingReadsWhatTheEngineHasNow) {
  // The engine is set directly, without ApplySoundOptions, so a TakeSoundOptions that merely
  // remembered the last applied values would fail.
  engine::SoundSwitches = engine::kSoundMusicOff;
  engine::SoundSetMasterVolume(-10000);
  TakeSoundOptions(world);
  EXPECT_EQ(world.SoundSwitches, engine::kSoundMusicOff);
  EXPECT_EQ(world.MasterVolume, -10000);
  // Applying the start world's options turns everything back on.
  ApplySoundOptions(StartWorld());
  // Applying replaces the switches outright; merging them with OR would have left kSoundMusicOff
  // set.
  EXPECT_EQ(engine::SoundSwitches, 0);
  EXPECT_EQ(engine::MasterVolume, 0);
}

}  // namespace

/*
 * Checks that DecodeSave gives back what EncodeSave wrote, and that damaged bytes are refused or
 * replaced in a known way. The usual path is a random game, its bytes from EncodeSave, a SaveImage
 * from ReadSaveImage, and a new world from DecodeSave, which also takes the running game because a
 * save does not hold everything. The bytes are block A, then block B with the rival pairs, then an
 * optional block C with the names. Tests step in at different points of that path: on the values,
 * on fixed byte offsets, or on bytes overwritten or cut off before the load.
 */
#include "campaign/save/save_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "campaign_fixture.h"

namespace {

using namespace campaign;
namespace sf = readers::save_format;
using campaign_test::SameWorld;

// A world with every saved field drawn at random; fields a restore
// indexes with stay inside their ranges, phrase rows inside the tables.
struct RandomGame {
  World world;
  MapSaveState map;
};

// The same seed gives the same game. The names argument sets just CustomNamesFlag: random names
// are drawn either way, so a save without names starts from names that must not come back.
RandomGame MakeRandomGame(uint32_t seed, bool names) {
  std::mt19937 rng(seed);
  auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto short_any = [&] { return static_cast<int16_t>(draw(-32768, 32767)); };
  RandomGame g{StartWorld(), {}};
  World& w = g.world;
  // Zeroes the buffer first so the bytes after the text are known, then draws at most kNameBytes -
  // 1 characters, none of them zero, which leaves room for the terminator. An empty name can come
  // up.
  auto name = [&](char* out) {
    std::memset(out, 0, kNameBytes);
    const int n = draw(0, kNameBytes - 1);
    for (int i = 0; i < n; ++i) out[i] = static_cast<char>(draw(1, 255));
  };
  for (Province& p : w.ProvinceTable) {
    // Walks 18 neighbouring int16_t fields starting at barrier, so it depends on the field order
    // of Province. They make 36 bytes, which with a 4-byte name slot is the 40-byte record checked
    // below.
    int16_t* s = &p.barrier;
    for (int i = 0; i < 18; ++i) s[i] = short_any();
  }
  for (int k = 0; k < kKingdomCount; ++k) {
    Kingdom& kd = w.KingdomTable[k];
    for (auto& m : kd.members) m = static_cast<int16_t>(draw(0, 3) == 0 ? kNoGeneral : draw(0, kGeneralCount - 1));
    kd.status = short_any();
    // The lord must sit in a slot from 0 to 9, while the three posts below may also be empty.
    kd.lordSlot = static_cast<int16_t>(draw(0, 9));
    for (int16_t* post : {&kd.strategistSlot, &kd.domesticSlot, &kd.diplomatSlot})
      *post = static_cast<int16_t>(draw(0, 1) ? kNoSlot : draw(0, 9));
    kd.currency = short_any();
    for (auto& good : kd.goods) good = short_any();
    for (auto& r : kd.relations) r = static_cast<uint8_t>(draw(0, 255));
    name(kd.name);
  }
  for (int i = 0; i < kGeneralCount; ++i) {
    General& gen = w.GeneralTable[i];
    int16_t* s = &gen.strength;
    for (int j = 0; j < 16; ++j) s[j] = short_any();
    // Set after the loop above, so a bounded value stands even where that loop wrote. A row past
    // 12 would be changed by the load and the round trip would no longer compare equal.
    gen.phraseRow = static_cast<int16_t>(draw(0, 12));
    gen.kingdom = static_cast<int16_t>(draw(0, 45));
    name(gen.name);
    for (auto& c : w.GrowthCounters[i]) c = draw(INT32_MIN, INT32_MAX);
    w.MetFlags[i] = draw(0, 1);
  }
  for (auto& o : w.ProvinceOwners) o = draw(0, kNoOwner);
  for (RivalPair& r : w.RivalPairTable) r = {draw(-1, 216), draw(-1, 216), draw(0, 1)};
  w.CurrentYear = draw(0, 40);
  w.CurrentMonth = draw(0, 11);
  w.PlayerKingdom = draw(0, kKingdomCount - 1);
  w.DifficultyFlag = draw(0, 1);
  w.PersonnelMovesLeft = draw(-3, 9);
  w.CustomNamesFlag = names ? 1 : 0;
  w.SoundSwitches = draw(0, 7);
  w.MasterVolume = draw(-10000, 0);
  for (double& f : w.TradePriceFactors) f = std::uniform_real_distribution<double>(0.2, 2.9)(rng);
  MapSaveState& m = g.map;
  // Each entry is drawn on its own, so a kingdom can appear twice. The load needs entries in
  // range, not a true permutation.
  for (auto& t : m.TurnOrder) t = draw(0, kKingdomCount - 1);
  m.TurnIndex = draw(0, kKingdomCount - 1);
  for (auto* a : {&m.TradeAllowed, &m.DiplomacyAllowed, &m.PoliticsAllowed, &m.ActedFlags})
    for (int& v : *a) v = draw(0, 1);
  for (int& v : m.UpkeepLossFlags) v = draw(0, 1);
  m.SearchedThisMonth = draw(0, 1);
  m.AttackedThisMonth = draw(0, 1);
  m.PendingEvent = draw(-1, 30);
  return g;
}

// A running game the load lands on, different from any saved one where a
// save does not reach: the special armies, the war record.
World RunningWorld() {
  World w = StartWorld();
  w.KingdomTable[40].goods[0] = 123;
  w.KingdomTable[41].members[3] = 77;
  w.Handover.tag = kBattleHandoverTag;
  w.Handover.outcome = 4;
  // A save does hold this pair: a whole block B replaces it, and a block B cut short must leave it
  // standing.
  w.RivalPairTable[5] = {1, 2, 1};
  return w;
}

// EXPECT_TRUE is used because ASSERT_TRUE needs a void function. After a failed read the test is
// marked as failed but still goes on with the image.
readers::SaveImage ImageOf(const std::vector<uint8_t>& bytes) {
  readers::SaveImage image;
  EXPECT_TRUE(readers::ReadSaveImage(bytes, &image));
  return image;
}

int32_t WordAt(const std::vector<uint8_t>& f, size_t at) { return readers::SaveWord(f, at); }

TEST(SaveCodec, ARandomGameComesBackWholeOverTheRunningOne) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    for (bool names : {true, false}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (names ? " with names" : " without names"));
      const RandomGame saved = MakeRandomGame(seed, names);
      const World running = RunningWorld();
      const auto loaded = DecodeSave(ImageOf(EncodeSave(saved.world, saved.map)), running);
      ASSERT_TRUE(loaded.has_value());
      World expected = saved.world;
      // Not in a save: the special armies and the war record run on.
      expected.KingdomTable[40] = running.KingdomTable[40];
      expected.KingdomTable[41] = running.KingdomTable[41];
      expected.Handover = running.Handover;
      for (int g = 0; g < kGeneralCount; ++g)
        if (expected.GeneralTable[g].kingdom == expected.PlayerKingdom) expected.MetFlags[g] = 1;
      // Without block C the random names are not carried over, so the start names are expected in
      // their place.
      if (!names) RestoreNames(expected);
      EXPECT_TRUE(SameWorld(loaded->world, expected));
      EXPECT_TRUE(loaded->map == saved.map);
    }
  }
}

TEST(SaveCodec, TheOwnGeneralsAreKnownAfterALoad) {
  RandomGame g = MakeRandomGame(9, false);
  const int own = 30, stranger = 31;
  g.world.GeneralTable[own].kingdom = static_cast<int16_t>(g.world.PlayerKingdom);
  // The modulo keeps the neighbour a valid kingdom: for player 39 it gives 0.
  g.world.GeneralTable[stranger].kingdom = static_cast<int16_t>((g.world.PlayerKingdom + 1) % kKingdomCount);
  // Both flags are saved as 0, so the 1 found later for the own general comes from the load
  // itself.
  g.world.MetFlags[own] = g.world.MetFlags[stranger] = 0;
  const auto loaded = DecodeSave(ImageOf(EncodeSave(g.world, g.map)), StartWorld());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->world.MetFlags[own], 1);
  EXPECT_EQ(loaded->world.MetFlags[stranger], 0);
}

TEST(SaveFile, TwoSizesByTheNamesFlag) {
  // Block A has 18896 bytes and block B 2160, together 21056. Block C adds 5140: 217 general and
  // 40 kingdom names of 20 bytes each.
  EXPECT_EQ(EncodeSave(MakeRandomGame(4, false).world, {}).size(), 21056u);
  EXPECT_EQ(EncodeSave(MakeRandomGame(4, true).world, {}).size(), 26196u);
}

TEST(SaveFile, FieldsStandAtTheirOffsets) {
  RandomGame g = MakeRandomGame(5, true);
  g.world.PlayerKingdom = 7;
  g.world.CurrentYear = 3;
  g.map.TurnOrder[0] = 21;
  g.map.TurnOrder[39] = 4;
  g.world.GrowthCounters[0][0] = 0x1234567;
  g.world.GrowthCounters[216][4] = -5;
  g.world.SoundSwitches = 6;
  g.world.MasterVolume = -2500;
  g.world.GeneralTable[0].strength = 0x0102;
  g.world.TradePriceFactors[0] = 1.5;
  const std::vector<uint8_t> f = EncodeSave(g.world, g.map);
  EXPECT_EQ(WordAt(f, 0), 18896);
  EXPECT_EQ(WordAt(f, 4), 7);
  EXPECT_EQ(WordAt(f, 12), 3);
  EXPECT_EQ(WordAt(f, 24), 21);
  EXPECT_EQ(WordAt(f, 24 + 4 * 39), 4);
  EXPECT_EQ(WordAt(f, 13116), 0x1234567);
  // The last counter of the last general is word 5 * 216 + 4 = 1084, so it stands 4336 bytes after
  // the first.
  EXPECT_EQ(WordAt(f, 13116 + 4 * (5 * 216 + 4)), -5);
  EXPECT_EQ(WordAt(f, 18816), 6);
  EXPECT_EQ(WordAt(f, 18820), -2500);
  EXPECT_EQ(f[5304 + 4], 0x02);
  EXPECT_EQ(f[5304 + 5], 0x01);
  // The double 1.5 is 0x3FF8000000000000 and its low word is stored first, so the high word is
  // found 4 bytes further on.
  EXPECT_EQ(WordAt(f, 18328 + 4), 0x3FF80000) << "the high word of 1.5";
  EXPECT_EQ(WordAt(f, 18824), 1) << "block B follows";
  EXPECT_EQ(WordAt(f, 18832), 1) << "block C follows";
  // What carries nothing is zero: the word before the prices, the
  // references, the tail, every record's name slot.
  EXPECT_EQ(WordAt(f, 18324), 0);
  EXPECT_EQ(WordAt(f, 18828), 0);
  EXPECT_EQ(WordAt(f, 18836), 0);
  for (size_t at = 18840; at < 18896; ++at) EXPECT_EQ(f[at], 0) << at;
  for (int p = 0; p < kProvinceCount; ++p) EXPECT_EQ(WordAt(f, 184 + 40 * p), 0) << p;
  for (int k = 0; k < kKingdomCount; ++k) EXPECT_EQ(WordAt(f, 1944 + 84 * k), 0) << k;
  for (int i = 0; i < kGeneralCount; ++i) EXPECT_EQ(WordAt(f, 5304 + 36 * i), 0) << i;
  // The copy at 18400 repeats the first 120 bytes of the upkeep flags.
  EXPECT_TRUE(std::equal(f.begin() + 18400, f.begin() + 18520, f.begin() + 18520));
  // Block B, then C: the rival pairs, the names.
  EXPECT_EQ(WordAt(f, 18896 + 12 * 179 + 4), g.world.RivalPairTable[179].generalB);
  // The general names come first in block C: 21056 + 20 * 217 = 25396 is where the first kingdom
  // name begins.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[18896 + 2160 + 20 * 217])), g.world.KingdomTable[0].name);
}

// Bends one field of a written file.
struct Damage {
  const char* name;
  size_t at;
  int32_t value;
  // Width of the field: 2 for the int16_t fields of a record, 4 for whole words. A larger width
  // would spill into the next field.
  int bytes;
};

// Takes the file by value, so the caller's good copy stays as it was for the next case. Bytes go
// in low first: 217 with a width of 2 becomes D9 00, and -1 becomes FF FF.
std::vector<uint8_t> Bent(std::vector<uint8_t> f, const Damage& d) {
  for (int i = 0; i < d.bytes; ++i) f[d.at + i] = static_cast<uint8_t>(d.value >> (8 * i));
  return f;
}

TEST(SaveDamage, AValueOutOfRangeRefusesTheLoadAndLeavesTheGame) {
  RandomGame g = MakeRandomGame(6, true);
  // Fixes the player's kingdom so that the cases at k2 bend the player's own record and those at
  // k9 another kingdom's.
  g.world.PlayerKingdom = 2;
  const std::vector<uint8_t> good = EncodeSave(g.world, g.map);
  const size_t k2 = sf::kKingdomsOffset + 2 * sf::kKingdomRecordBytes;
  const size_t k9 = sf::kKingdomsOffset + 9 * sf::kKingdomRecordBytes;
  const Damage cases[] = {
      {"wrong tag", 0, 240, 4},
      {"player kingdom 77", 4, 77, 4},
      {"player kingdom -1", 4, -1, 4},
      {"month 12", 16, 12, 4},
      {"turn index 40", 20, 40, 4},
      {"turn index -1", 20, -1, 4},
      {"turn order names kingdom 40", 24 + 4 * 17, 40, 4},
      {"owner 41", 1784 + 4 * 3, 41, 4},
      {"owner -1", 1784, -1, 4},
      {"member 217", k9 + 4 + 2 * 3, 217, 2},
      {"member -1", k9 + 4, -1, 2},
      {"the player's lord in slot 10", k2 + 4 + 2 * 11, 10, 2},
      {"another lord in slot 12", k9 + 4 + 2 * 11, 12, 2},
      {"strategist slot 10", k2 + 4 + 2 * 12, 10, 2},
      {"diplomat slot -1", k9 + 4 + 2 * 14, -1, 2},
  };
  const World running = RunningWorld();
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    std::string why;
    // ImageOf expects the read to succeed even with a wrong tag, so the refusal has to come from
    // DecodeSave, along with a reason in why.
    EXPECT_FALSE(DecodeSave(ImageOf(Bent(good, d)), running, &why).has_value());
    EXPECT_FALSE(why.empty());
  }
  EXPECT_TRUE(DecodeSave(ImageOf(good), running).has_value()) << "the file before the damage loads";
}

TEST(SaveDamage, AStrategistSlotOf99IsNoStrategist) {
  RandomGame g = MakeRandomGame(7, false);
  g.world.KingdomTable[g.world.PlayerKingdom].strategistSlot = kNoSlot;
  EXPECT_TRUE(DecodeSave(ImageOf(EncodeSave(g.world, g.map)), StartWorld()).has_value());
}

TEST(SaveDamage, ABlockCutShortCountsAsAbsent) {
  RandomGame g = MakeRandomGame(8, true);
  const std::vector<uint8_t> full = EncodeSave(g.world, g.map);
  World running = RunningWorld();
  // C cut short: the start names, and the next save goes without them.
  std::vector<uint8_t> short_c(full.begin(), full.end() - 1);
  auto loaded = DecodeSave(ImageOf(short_c), running);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->world.CustomNamesFlag, 0);
  EXPECT_STREQ(loaded->world.KingdomTable[3].name, StartWorld().KingdomTable[3].name);
  EXPECT_EQ(EncodeSave(loaded->world, loaded->map).size(), 21056u);
  // B cut short: the running rival pairs stay, and no C is read after it.
  std::vector<uint8_t> short_b(full.begin(), full.begin() + sf::kBlockASize + sf::kBlockBSize - 1);
  // This file is one byte short of 21056.
  loaded = DecodeSave(ImageOf(short_b), running);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(std::memcmp(loaded->world.RivalPairTable, running.RivalPairTable, sizeof running.RivalPairTable), 0);
  EXPECT_EQ(loaded->world.CustomNamesFlag, 0);
  // A short block A is no image at all.
  readers::SaveImage image;
  EXPECT_FALSE(readers::ReadSaveImage(std::span(full).first(sf::kBlockASize - 1), &image));
}

TEST(SaveDamage, PhraseRowsOutsideTheTablesSpeakFromRowsThatExist) {
  // Rows 0 to 12 stay as they are, 13 to 20 become 12, and anything below 0 or above 20 becomes 0.
  // Each pair is tried on its own general.
  const struct {
    int saved, loaded;
  } rows[] = {{0, 0}, {12, 12}, {13, 12}, {20, 12}, {21, 0}, {25, 0}, {-1, 0}, {-32768, 0}};
  RandomGame g = MakeRandomGame(10, false);
  for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
    g.world.GeneralTable[i].phraseRow = static_cast<int16_t>(rows[i].saved);
  const auto loaded = DecodeSave(ImageOf(EncodeSave(g.world, g.map)), StartWorld());
  ASSERT_TRUE(loaded);
  for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
    EXPECT_EQ(loaded->world.GeneralTable[i].phraseRow, rows[i].loaded) << rows[i].saved;
}

}  // namespace

/*
 * Checks the built-in start tables for generals, kingdoms, provinces, lord events, rival pairs and
 * duel music. Range loops catch values out of bounds, while spot checks on chosen records catch
 * rows that have shifted yet still look plausible. Cross-checks follow numbers from one table into
 * another, for instance from a music row to its rival pair. The tests only read the tables, so
 * they can run in any order.
 */
#include "campaign/world/start_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "campaign/world/moves.h"

namespace {

using namespace campaign;

// Keeps valid general numbers in slot order and drops the rest. After a gap, an index in the
// result no longer equals the slot index.
std::vector<int> MembersOf(const Kingdom& k) {
  std::vector<int> m;
  for (int16_t g : k.members) {
    if (IsGeneralNumber(g)) m.push_back(g);
  }
  return m;
}

// The search is bounded by kNameBytes, so a name that fills its array without a NUL is reported
// and not overrun. strlen and EXPECT_STREQ on these names rely on that NUL.
bool NameFits(const char (&name)[kNameBytes]) { return std::memchr(name, '\0', kNameBytes) != nullptr; }

// ---- start data: ranges and invariants over every record ------------------

TEST(GeneralStartData, EveryFieldWithinItsRange) {
  for (int g = 0; g < kGeneralCount; ++g) {
    SCOPED_TRACE(g);
    const General& x = kGeneralStart[g];
    for (int v : {x.strength, x.intelligence, x.charm, x.diplomacy, x.loyalty}) {
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 25);
    }
    EXPECT_GE(x.health, 30);
    EXPECT_LE(x.health, 400);
    EXPECT_GE(x.personality, 1);
    EXPECT_LE(x.personality, 5);
    EXPECT_GE(x.phraseRow, 0);
    EXPECT_LE(x.phraseRow, 11);
    EXPECT_GE(x.soldiers, 0);
    EXPECT_LE(x.soldiers, 1000);
    EXPECT_GE(x.race, 0);
    EXPECT_LE(x.race, 15);
    EXPECT_GE(x.morale, 10);
    EXPECT_LE(x.morale, 100);
    for (int m : x.moves) EXPECT_TRUE(m == 0 || IsMoveNumber(m)) << m;
    EXPECT_GE(x.unlockedMoves, 0);
    EXPECT_LE(x.unlockedMoves, 3);
    EXPECT_TRUE(NameFits(x.name));
    EXPECT_GT(std::strlen(x.name), 0u);
  }
}

TEST(GeneralStartData, MovesThatNoGeneralHolds) {
  const std::set<int> unheld = {36, 43, 45, 51, 57, 96, 105, 126};
  for (const General& x : kGeneralStart) {
    for (int m : x.moves) EXPECT_EQ(unheld.count(m), 0u) << x.name << " holds " << m;
  }
}

TEST(GeneralStartData, RaceRecordsCarryTheirRace) {
  for (int r = 0; r < kRaceCount; ++r) {
    // Race r sits at kRaceFirstGeneral + r, from 192 for race 0 to 207 for race 15, so these
    // records cannot be reordered.
    const General& x = kGeneralStart[kRaceFirstGeneral + r];
    EXPECT_EQ(x.race, r);
    EXPECT_EQ(x.kingdom, kKingdomOutside);
    for (int m : x.moves) EXPECT_EQ(m, 0);
  }
  EXPECT_STREQ(kGeneralStart[192].name, "스켈톤");
  EXPECT_STREQ(kGeneralStart[207].name, "해적");
}

// The totals account for each of the 217 generals: 135 members, 53 free and 32 outside make 220,
// three too many because 186, 187 and 209 count both as members and as outside. Moving a general
// between classes means changing the matching totals.
TEST(GeneralStartData, ClassesOfShort11) {
  int members = 0, free = 0, outside = 0;
  std::set<int> inKingdoms;
  for (int k = 0; k < kKingdomRecordCount; ++k) {
    for (int g : MembersOf(kKingdomStart[k])) {
      EXPECT_TRUE(inKingdoms.insert(g).second) << g << " serves twice";
      ++members;
    }
  }
  for (int g = 0; g < kGeneralCount; ++g) {
    if (inKingdoms.count(g) && g != 186 && g != 187 && g != 209) continue;
    if (kGeneralStart[g].kingdom == kKingdomFree) ++free;
    if (kGeneralStart[g].kingdom == kKingdomOutside) ++outside;
  }
  EXPECT_EQ(members, 135);
  EXPECT_EQ(free, 10 + 7 + 21 + 10 + 5);
  EXPECT_EQ(outside, 1 + 5 + 25 + 1);
  for (int g : {131, 140, 142, 148, 150, 170, 176, 185, 211, 215}) EXPECT_EQ(kGeneralStart[g].kingdom, kKingdomFree) << g;
  for (int g : {141, 171, 175, 186, 200, 210, 216}) EXPECT_EQ(kGeneralStart[g].kingdom, kKingdomOutside) << g;
}

TEST(GeneralStartData, RowsTheRulesRelyOn) {
  // Holds the part of General after the name as sixteen shorts. Index 11 is the kingdom: 40 for
  // 211, which ClassesOfShort11 expects to be free, and 43 for 186 and 216, which it expects
  // outside.
  struct Row {
    int g;
    const char* name;
    int16_t shorts[16];
  };
  const Row rows[] = {
      {0, "히로", {23, 19, 24, 18, 120, 3, 5, 1, 100, 0, 30, 0, 1, 2, 3, 1}},
      {127, "오로치마루", {24, 13, 24, 14, 120, 19, 3, 2, 100, 10, 35, 39, 8, 33, 9, 1}},
      {186, "콜리아", {20, 25, 25, 25, 400, 3, 1, 1, 500, 12, 98, 43, 6, 6, 6, 3}},
      {187, "입실론", {25, 25, 25, 25, 400, 25, 1, 7, 1000, 12, 98, 43, 125, 125, 125, 3}},
      {199, "권법사", {4, 8, 1, 3, 120, 10, 1, 0, 10, 7, 15, 43, 0, 0, 0, 0}},
      {209, "히로", {25, 20, 20, 20, 120, 1, 5, 1, 1000, 0, 100, 43, 124, 124, 124, 3}},
      {211, "리아", {16, 20, 9, 8, 100, 18, 5, 4, 0, 4, 25, 40, 107, 74, 0, 1}},
      {216, "넥스트", {25, 25, 25, 25, 400, 25, 5, 1, 1, 4, 100, 43, 120, 120, 120, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.g);
    EXPECT_STREQ(kGeneralStart[r.g].name, r.name);
    // Comparing raw bytes pins field order and widths as well as values, so moving a field in
    // General fails here. kGeneralShortsBytes must not exceed the 32 bytes of r.shorts, or memcmp
    // would read past them.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&kGeneralStart[r.g]) + kGeneralShortsOffset, r.shorts,
                          kGeneralShortsBytes),
              0);
  }
  EXPECT_STREQ(kGeneralStart[49].name, "그레이 샤틀러");
  EXPECT_STREQ(kGeneralStart[164].name, "셀에드아도라스");
  EXPECT_STREQ(kGeneralStart[173].name, "Ｂ·Ｂ·Ｍ");
}

TEST(KingdomStartData, MembersPostsAndGoods) {
  for (int k = 0; k < kKingdomRecordCount; ++k) {
    SCOPED_TRACE(k);
    const Kingdom& x = kKingdomStart[k];
    EXPECT_TRUE(NameFits(x.name));
    EXPECT_EQ(x.status, kStatusIndependent);
    EXPECT_EQ(x.lordSlot, 0);
    EXPECT_TRUE(IsGeneralNumber(x.members[0]));
    EXPECT_EQ(x.domesticSlot, kNoSlot);
    EXPECT_EQ(x.diplomatSlot, kNoSlot);
    // strategistSlot is an index into this kingdom's own members, not a general number. The
    // kNoSlot test comes first so that the marker is not used as an index.
    EXPECT_TRUE(x.strategistSlot == kNoSlot || IsGeneralNumber(x.members[x.strategistSlot]));
    EXPECT_GE(x.currency, 0);
    EXPECT_LE(x.currency, 3);
    for (int v : x.goods) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 999);
    }
    // MembersOf would silently skip a damaged number, so each slot is checked here.
    for (int16_t g : x.members) EXPECT_TRUE(IsGeneralNumber(g) || g == kNoGeneral);
  }
  EXPECT_STREQ(kKingdomStart[0].name, "신생마왕군");
  EXPECT_STREQ(kKingdomStart[41].name, "마왕군");
  EXPECT_EQ(MembersOf(kKingdomStart[29]), (std::vector<int>{90, 91, 92, 93, 94, 95}));
  EXPECT_EQ(MembersOf(kKingdomStart[31]), (std::vector<int>{100, 101, 102, 103, 149}));
  EXPECT_EQ(kKingdomStart[31].strategistSlot, 4);
  EXPECT_EQ(kKingdomStart[26].strategistSlot, kNoSlot);
  EXPECT_EQ(kKingdomStart[33].goods[0], 120);
  EXPECT_EQ(kKingdomStart[30].goods[2], 120);
}

TEST(KingdomStartData, RelationsAreSymmetric) {
  int alliances = 0;
  for (int a = 0; a < kKingdomCount; ++a) {
    EXPECT_EQ(kKingdomStart[a].relations[a], 0);
    for (int b = 0; b < kKingdomCount; ++b) {
      // Each pair is looked at from both sides. An alliance must read the same both ways, while a
      // vassal entry needs an overlord entry opposite it.
      int ab = kKingdomStart[a].relations[b], ba = kKingdomStart[b].relations[a];
      if (ab == kRelationAlly) {
        EXPECT_EQ(ba, kRelationAlly) << a << "-" << b;
        ++alliances;
      }
      if (ab == kRelationVassal) {
        EXPECT_EQ(ba, kRelationOverlord) << a << "-" << b;
      }
      if (ab == kRelationOverlord) {
        EXPECT_EQ(ba, kRelationVassal) << a << "-" << b;
      }
    }
  }
  // An alliance is met once as a-b and once as b-a, so 36 hits make 18 pairs.
  EXPECT_EQ(alliances / 2, 18);
  EXPECT_EQ(kKingdomStart[29].relations[33], kRelationVassal);
  EXPECT_EQ(kKingdomStart[33].relations[29], kRelationOverlord);
  EXPECT_EQ(kKingdomStart[33].status, kStatusIndependent);
}

TEST(ProvinceStartData, RangesNeighboursAndOwners) {
  std::set<int> owners;
  for (int p = 0; p < kProvinceCount; ++p) {
    SCOPED_TRACE(p);
    const Province& x = kProvinceStart[p];
    EXPECT_GE(x.barrier, 5);
    EXPECT_LE(x.barrier, 15);
    EXPECT_GE(x.power, 50);
    EXPECT_LE(x.power, 100);
    for (int v : x.production) {
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 5);
    }
    EXPECT_GE(x.terrain, 0);
    EXPECT_LT(x.terrain, kTerrainCount);
    EXPECT_GE(x.castle, 0);
    EXPECT_LE(x.castle, 8);
    for (int q : x.neighbours) {
      if (q == kNoSlot) continue;
      // ASSERT leaves the test at once, which keeps a bad number from being used as an index into
      // kProvinceStart below.
      ASSERT_TRUE(IsProvinceNumber(q));
      EXPECT_NE(q, p);
      const int16_t* back = kProvinceStart[q].neighbours;
      // A border must be listed on both sides: province 9 names 7, so 7 must name 9. A result of
      // back + 6 means not found.
      EXPECT_NE(std::find(back, back + 6, p), back + 6) << q << " does not name " << p;
    }
    owners.insert(kProvinceOwnersStart[p]);
  }
  // Forty different owners between 0 and 39 leave no kingdom out, and with 40 provinces each
  // kingdom starts with exactly one.
  EXPECT_EQ(owners.size(), 40u);
  EXPECT_EQ(*owners.begin(), 0);
  EXPECT_EQ(*owners.rbegin(), 39);
  EXPECT_EQ(kProvinceOwnersStart[24], 31);
  EXPECT_EQ(kProvinceOwnersStart[33], 29);
  EXPECT_STREQ(kProvinceStart[38].name, "우마리 섬");
  const Province& p9 = kProvinceStart[9];
  EXPECT_EQ(std::vector<int>(p9.neighbours, p9.neighbours + 6), (std::vector<int>{7, 8, 12, 13, 20, 21}));
  EXPECT_EQ(kProvinceStart[36].barrier, 15);
  EXPECT_EQ(kProvinceStart[38].extra[3], 0);
  EXPECT_EQ(kProvinceStart[11].extra[2], 36);
}

TEST(LordEventData, RowsMatchTheKingdoms) {
  EXPECT_EQ(LordEventTable.count, 40);
  for (int k = 0; k < kKingdomCount; ++k) {
    const LordEventRow& r = LordEventTable.rows[k];
    // Rows are found by kingdom number, so changing the general in member slot 0 means changing
    // this table too.
    EXPECT_EQ(r.lord, kKingdomStart[k].members[0]) << k;
    EXPECT_EQ(r.opening, k);
    EXPECT_GE(r.ending, 40);
    EXPECT_LE(r.ending, 56);
    bool starter = k == 0 || k == 10 || k == 35 || k == 39;
    // Thresholds are set together or not at all: a starter may have no -1, and the other kingdoms
    // must have nothing else.
    for (int e : r.threshold) EXPECT_EQ(e == -1, !starter) << k;
  }
  EXPECT_EQ(LordEventTable.rows[10].threshold[2], 66);
  EXPECT_EQ(LordEventTable.rows[39].threshold[0], 70);
  EXPECT_EQ(LordEventTable.rows[38].ending, 56);
  EXPECT_EQ(LordEventTable.rows[31].ending, 53);
}

TEST(RivalPairData, StoryRowsAndEventFlags) {
  const std::set<int> story = {186, 187, 209, 210, 211, 212, 213, 214, 215};
  int events = 0;
  for (int i = 0; i < kRivalPairCount; ++i) {
    const RivalPair& r = kRivalPairStart[i];
    EXPECT_TRUE(IsGeneralNumber(r.generalA) && IsGeneralNumber(r.generalB)) << i;
    EXPECT_NE(r.generalA, r.generalB);
    bool storyRow = story.count(r.generalA) || story.count(r.generalB);
    // The check works both ways: a story general before row 158 fails, and so does a later row
    // without one. Inserting a pair earlier moves this bound and the row numbers DuelBgmTable
    // refers to.
    EXPECT_EQ(storyRow, i >= 158) << i;
    EXPECT_TRUE(r.eventFlag == 0 || r.eventFlag == 1);
    events += r.eventFlag;
  }
  EXPECT_EQ(events, 35);
  EXPECT_EQ(kRivalPairStart[0].generalA, 0);
  EXPECT_EQ(kRivalPairStart[0].generalB, 29);
  EXPECT_EQ(kRivalPairStart[0].eventFlag, 1);
  EXPECT_EQ(kRivalPairStart[158].generalB, 186);
  EXPECT_EQ(kRivalPairStart[158].eventFlag, 1);
}

TEST(DuelBgmData, RowsNameTheirRivalPair) {
  for (const DuelBgm& d : DuelBgmTable) {
    ASSERT_GE(d.rivalRow, 0);
    ASSERT_LT(d.rivalRow, 170);
    const RivalPair& r = kRivalPairStart[d.rivalRow];
    // The two tables may name a pair in opposite order, so either order matches.
    EXPECT_TRUE((r.generalA == d.generalA && r.generalB == d.generalB) ||
                (r.generalA == d.generalB && r.generalB == d.generalA));
    EXPECT_GE(d.music, 3);  // plays BGM music - 2
  }
}

}  // namespace

/*
 * Checks the read-only questions asked about the world: a general's post, the province under a
 * point, a kingdom's power, soldiers, provinces, relations and borders, and the random order of
 * the kingdoms. Most tests start from the fixture's world, edit a few fields and ask again, so
 * within a test the later expectations build on the earlier edits. The map tests check the layout
 * tables against each other, because hit testing, markers and arrow keys must agree on the same
 * provinces. The shuffle runs once on the real generator and once on scripted draws.
 */
#include "campaign/world/queries.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

#include "campaign_fixture.h"
#include "campaign/texts/world_texts.h"
#include "campaign/world/province_layout.h"
#include "campaign/world/world.h"
#include "scripted_random.h"

namespace {

using namespace campaign;
using campaign_test::WorldTest;

// ---- GetGeneralPost --------------------------------------------------------

struct PostCase {
  const char* what;
  int g;
  int post;
};

void PrintTo(const PostCase& c, std::ostream* os) { *os << c.what; }

class GeneralPostTest : public WorldTest, public ::testing::WithParamInterface<PostCase> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // members 90 91 92 93 94 95 in slots 0-5, 96 in slot 7; lord slot 0,
    // strategist 99, domestic slot 1, diplomat slot 5.
    k_ = world.KingdomTable[29];
    // Slot 6 stays empty in front of this member, so the search must not stop at the first gap.
    k_.members[7] = 96;
    k_.strategistSlot = kNoSlot;
    k_.domesticSlot = 1;
    k_.diplomatSlot = 5;
  }
  // A copy of the record; GetGeneralPost takes a pointer to a kingdom, so the tests can edit this
  // one and leave the world as it is.
  Kingdom k_;
};

TEST_P(GeneralPostTest, Post) {
  EXPECT_EQ(GetGeneralPost(&k_, GetParam().g), GetParam().post) << GetParam().what;
}

// An office wins over the half a member stands in: general 95 in slot 5 is diplomat, not standby.
// Standby is also the answer for numbers that are no general, such as 220 or -1, so it does not
// prove membership; a real general from elsewhere gets kPostNotMember.
INSTANTIATE_TEST_SUITE_P(Cases, GeneralPostTest,
                         ::testing::Values(PostCase{"lord with strategist 99", 90, kPostLord},
                                           PostCase{"domestic officer", 91, kPostDomestic},
                                           PostCase{"diplomat in the standby half", 95, kPostDiplomat},
                                           PostCase{"front line without post", 93, kPostFrontLine},
                                           PostCase{"standby slot 7 without post", 96, kPostStandby},
                                           PostCase{"not a member", 5, kPostNotMember},
                                           PostCase{"999 is no general", kNoGeneral, kPostStandby},
                                           PostCase{"general above 219", 220, kPostStandby},
                                           PostCase{"negative general", -1, kPostStandby}));

TEST_F(WorldTest, PostOfAMissingRecordAndTheRoleOrder) {
  // A missing record gets the same answer as an invalid general number.
  EXPECT_EQ(GetGeneralPost(nullptr, 0), kPostStandby);
  Kingdom k = world.KingdomTable[0];
  k.strategistSlot = 0;  // the lord's own slot: the lord test comes first
  EXPECT_EQ(GetGeneralPost(&k, 0), kPostLord);
  // Both offices name slot 3, which shows that the strategist is tested before the domestic
  // officer.
  k.domesticSlot = 3;
  k.strategistSlot = 3;
  EXPECT_EQ(GetGeneralPost(&k, 3), kPostStrategist);
  k.lordSlot = 12;  // a broken slot number names nobody
  EXPECT_EQ(GetGeneralPost(&k, 0), kPostFrontLine);
  // The post is used directly as an index, so PostNames has to keep the order of the post values.
  EXPECT_STREQ(PostNames[GetGeneralPost(&k, 150)], "전투");
}

// ---- HitTestProvince and the map layout -------------------------------------

TEST(ProvinceLayout, RegionsFitTheMapAndDoNotOverlap) {
  for (int p = 0; p < kProvinceCount; ++p) {
    for (const ProvinceRect& r : ProvinceRegions[p]) {
      // A rectangle of four zeros marks an unused entry; the checks below would reject it.
      if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) continue;
      EXPECT_LT(r.left, r.right) << p;
      EXPECT_LT(r.top, r.bottom) << p;
      EXPECT_GE(r.left, kProvinceRegionOffsetX) << p;
      EXPECT_LE(r.right, kMapPictureWidth) << p;
      EXPECT_GE(r.top, 0);
      EXPECT_LE(r.bottom, kMapPictureHeight);
      // Starting at p + 1 compares each pair of provinces once and never a province with itself.
      for (int q = p + 1; q < kProvinceCount; ++q) {
        for (const ProvinceRect& s : ProvinceRegions[q]) {
          // Right and bottom edges are exclusive, so two rectangles that share an edge value are
          // still apart.
          bool apart = r.right <= s.left || s.right <= r.left || r.bottom <= s.top || s.bottom <= r.top;
          EXPECT_TRUE(apart) << p << " overlaps " << q;
        }
      }
    }
  }
}

TEST(ProvinceLayout, EachMarkerPointsIntoItsOwnProvince) {
  // The selection mode puts the pointer 2 pixels inside the marker and hovers there.
  for (int p = 0; p < kProvinceCount; ++p) {
    const ProvincePoint& m = ProvinceMarkers[p];
    // Markers are stored without the horizontal offset that the regions include, so it is added
    // here; the vertical values need none.
    platform::Point at{m.x + kProvinceRegionOffsetX + 2, m.y + 2};
    int first = -1;
    // Stops at the first province that claims the point, so a lower-numbered one lying over the
    // marker would show up as the wrong answer.
    for (int q = 0; q < kProvinceCount && first < 0; ++q) {
      if (HitTestProvince(q, at)) first = q;
    }
    EXPECT_EQ(first, p);
    EXPECT_GE(m.x, 0);
    EXPECT_LT(m.x + kProvinceRegionOffsetX, kMapPictureWidth);
    EXPECT_GE(m.y, 0);
    EXPECT_LT(m.y, kMapPictureHeight);
  }
}

TEST(ProvinceLayout, KeyboardOrdersFollowTheMarkers) {
  // Left/right walks by x, up/down by y (the map's arrow-key orders).
  const int leftRight[] = {3, 14, 15, 16, 17, 38, 0, 1, 28, 2, 4, 18, 27, 29, 39, 19, 22, 23, 24, 5,
                           6, 7, 20, 30, 33, 8, 9, 21, 25, 31, 34, 10, 11, 13, 32, 12, 26, 35, 36, 37};
  const int upDown[] = {3, 0, 1, 2, 5, 6, 8, 10, 11, 14, 4, 19, 20, 7, 9, 21, 12, 13, 15, 18,
                        22, 23, 16, 17, 27, 24, 30, 25, 26, 31, 32, 38, 28, 29, 33, 34, 35, 36, 37, 39};
  // Comparing each entry with the one before it proves the whole order. The test is strict: two
  // markers with the same x or y would leave the arrow keys without a clear next province.
  for (int i = 1; i < 40; ++i) {
    EXPECT_LT(ProvinceMarkers[leftRight[i - 1]].x, ProvinceMarkers[leftRight[i]].x) << i;
    EXPECT_LT(ProvinceMarkers[upDown[i - 1]].y, ProvinceMarkers[upDown[i]].y) << i;
  }
}

// The expected rule, with left and top inside and right and bottom outside, so a rectangle from 10
// to 20 covers 10 to 19.
bool InRect(const ProvinceRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

TEST(HitTest, EdgesAndRefusals) {
  const ProvinceRect& r = ProvinceRegions[5][0];
  // A province may have two rectangles. A point just outside the first can lie in the second, so
  // the edge checks below ask InRect about the second instead of simply expecting 0.
  const ProvinceRect& other = ProvinceRegions[5][1];
  EXPECT_EQ(HitTestProvince(5, {r.left, r.top}), 1);
  EXPECT_EQ(HitTestProvince(5, {r.right - 1, r.bottom - 1}), 1);
  // right and bottom edges lie outside the rectangle
  EXPECT_EQ(HitTestProvince(5, {r.right, r.top}), InRect(other, r.right, r.top) ? 1 : 0);
  EXPECT_EQ(HitTestProvince(5, {r.left, r.bottom}), InRect(other, r.left, r.bottom) ? 1 : 0);
  EXPECT_EQ(HitTestProvince(5, {r.left - 1, r.top - 1}), InRect(other, r.left - 1, r.top - 1) ? 1 : 0);
  EXPECT_EQ(HitTestProvince(-1, {r.left, r.top}), 0);
  EXPECT_EQ(HitTestProvince(40, {r.left, r.top}), 0);
  for (int p = 0; p < kProvinceCount; ++p) EXPECT_EQ(HitTestProvince(p, {0, 0}), 0);
  const ProvinceRect& second = ProvinceRegions[5][1];
  // An unused second rectangle has no width, and then there is no corner to try.
  if (second.right > second.left) {
    EXPECT_EQ(HitTestProvince(5, {second.left, second.top}), 1);
  }
}

// ---- power, soldiers, counts ------------------------------------------------------

TEST_F(WorldTest, KingdomPowerSumsOwnedProvincesUpToTheCap) {
  // Kingdom 0 starts with 80; taking over province 1 adds that province's 60 and makes 140.
  EXPECT_EQ(GetKingdomPower(world, 0), 80);
  world.ProvinceOwners[1] = 0;
  EXPECT_EQ(GetKingdomPower(world, 0), 140);
  for (int p = 0; p < kProvinceCount; ++p) {
    world.ProvinceOwners[p] = 3;
    // Forty provinces of 300 would make 12000, so the result shows the cap of 10000.
    world.ProvinceTable[p].power = 300;
  }
  EXPECT_EQ(GetKingdomPower(world, 3), 10000);
  // The provinces still name kingdom 3 as owner, so the 0 comes from its status alone.
  world.KingdomTable[3].status = kStatusDestroyed;
  EXPECT_EQ(GetKingdomPower(world, 3), 0);
  EXPECT_EQ(GetKingdomPower(world, -1), 0);
  EXPECT_EQ(GetKingdomPower(world, 40), 0);
}

TEST_F(WorldTest, KingdomSoldiersCountOnlyRealMembers) {
  Kingdom& k = world.KingdomTable[1];  // members 4 and 5
  world.GeneralTable[4].soldiers = 210;
  world.GeneralTable[5].soldiers = 90;
  EXPECT_EQ(GetKingdomSoldiers(world, 1), 300);
  // Neither 230 nor -3 may be used to index the general table; such slots are passed over and the
  // total stays at 210 + 90.
  k.members[9] = 230;  // not a general number
  k.members[8] = -3;
  EXPECT_EQ(GetKingdomSoldiers(world, 1), 300);
  k.status = kStatusDestroyed;
  EXPECT_EQ(GetKingdomSoldiers(world, 1), 0);
  EXPECT_EQ(GetKingdomSoldiers(world, 41), 0);
}

TEST_F(WorldTest, CountProvincesIncludingTheOwnerless) {
  EXPECT_EQ(CountProvinces(world, 7), 1);
  // kNoOwner is accepted like a kingdom number and counts the ownerless provinces, none at the
  // start and two after the edits below.
  EXPECT_EQ(CountProvinces(world, kNoOwner), 0);
  world.ProvinceOwners[7] = kNoOwner;
  world.ProvinceOwners[8] = kNoOwner;
  world.ProvinceOwners[9] = 0;
  EXPECT_EQ(CountProvinces(world, kNoOwner), 2);
  EXPECT_EQ(CountProvinces(world, 0), 2);
  EXPECT_EQ(CountProvinces(world, 7), 0);
}

TEST_F(WorldTest, VassalsAndRelationsSkipDestroyedKingdoms) {
  EXPECT_EQ(CountVassals(world, 29), 1);
  EXPECT_EQ(CountRelations(world, 29), 2);   // ally 31, vassal 33
  EXPECT_EQ(CountRelations(world, 33), 1);   // its overlord
  EXPECT_EQ(CountVassals(world, 33), 0);
  EXPECT_EQ(CountRelations(world, 9), 3);
  // The relation entry stays in the table; it stops counting because the other kingdom is gone, so
  // 3 becomes 2.
  world.KingdomTable[10].status = kStatusDestroyed;
  EXPECT_EQ(CountRelations(world, 9), 2);
  world.KingdomTable[9].relations[9] = kRelationVassal;  // a kingdom never counts itself
  EXPECT_EQ(CountVassals(world, 9), 0);
  // Only known relation values count, so the total stays at 2.
  world.KingdomTable[9].relations[12] = 7;  // not a relation value
  EXPECT_EQ(CountRelations(world, 9), 2);
  EXPECT_EQ(CountRelations(world, 40), 0);
  EXPECT_EQ(CountVassals(world, -1), 0);
}

// ---- border provinces --------------------------------------------------------------

class BorderTest : public WorldTest {
 protected:
  // A chain 0 - 1 - 2 - 3 with a branch 1 - 4 and everything else isolated.
  void SetUp() override {
    WorldTest::SetUp();
    // Clears the real map first, so that the links made below are the only ones.
    for (Province& p : world.ProvinceTable) std::fill(std::begin(p.neighbours), std::end(p.neighbours), kNoSlot);
    Link(0, 1);
    Link(1, 2);
    Link(2, 3);
    Link(1, 4);
    // With no owners left, a test sees only the provinces it hands out itself.
    for (int& o : world.ProvinceOwners) o = kNoOwner;
  }
  // Writes the link in both directions, each into the first free entry. Both provinces must still
  // have an entry holding kNoSlot, because the found place is written to directly.
  void Link(int a, int b) {
    *std::find(std::begin(world.ProvinceTable[a].neighbours), std::end(world.ProvinceTable[a].neighbours), kNoSlot) = b;
    *std::find(std::begin(world.ProvinceTable[b].neighbours), std::end(world.ProvinceTable[b].neighbours), kNoSlot) = a;
  }
  std::vector<int> Borders(int k) {
    // Each province is listed at most once, so this size is enough. Only the first n entries are
    // filled in, which is why just those are copied.
    int out[kProvinceCount];
    int n = GetBorderProvinces(world, k, out);
    return std::vector<int>(out, out + n);
  }
};

TEST_F(BorderTest, NeighboursOfOwnProvincesInOrderEachOnce) {
  world.ProvinceOwners[1] = 6;
  world.ProvinceOwners[3] = 6;
  // province 1: 0, 2, 4; province 3: 2 (already listed)
  EXPECT_EQ(Borders(6), (std::vector<int>{0, 2, 4}));
}

TEST_F(BorderTest, ASurroundedKingdomHasNoBorder) {
  // Owned provinces are left out of the result, and the five of the chain have only each other as
  // neighbours.
  for (int p : {0, 1, 2, 3, 4}) world.ProvinceOwners[p] = 6;
  EXPECT_EQ(Borders(6), std::vector<int>{});
}

TEST_F(BorderTest, RefusedKingdomsAndBadNeighbourNumbers) {
  world.ProvinceOwners[2] = 6;
  // Entries 0 and 1 already hold the links to 1 and 3, so the bad numbers go to the far end. They
  // must be skipped and the rest of the list still read.
  world.ProvinceTable[2].neighbours[5] = 40;
  world.ProvinceTable[2].neighbours[4] = -2;
  EXPECT_EQ(Borders(6), (std::vector<int>{1, 3}));
  world.KingdomTable[6].status = kStatusDestroyed;
  EXPECT_EQ(Borders(6), std::vector<int>{});
  EXPECT_EQ(Borders(40), std::vector<int>{});
}

// Uses the fixture's own neighbour table instead of the small chain.
TEST_F(WorldTest, StartBordersFollowTheNeighbourTable) {
  int out[kProvinceCount];
  int n = GetBorderProvinces(world, 9, out);  // province 9
  EXPECT_EQ(std::vector<int>(out, out + n), (std::vector<int>{7, 8, 12, 13, 20, 21}));
}

// ---- ShuffleKingdoms ----------------------------------------------------------------

TEST_F(WorldTest, ShuffleAlwaysGivesAPermutation) {
  for (uint32_t seed = 1; seed < 200; ++seed) {
    // A fixed state for each round makes a failure repeatable; the seed is printed with it.
    engine::SetRandomStateForTests(seed * 7919u);
    int out[kKingdomCount];
    ASSERT_EQ(ShuffleKingdoms(out), 40);
    std::vector<int> v(out, out + kKingdomCount);
    // Once sorted, a permutation has i at position i, so a doubled or missing kingdom shows at
    // once.
    std::sort(v.begin(), v.end());
    for (int i = 0; i < kKingdomCount; ++i) ASSERT_EQ(v[i], i) << "seed " << seed;
  }
}

TEST_F(WorldTest, ShuffleTakesTheFirstFreeEntryUpwardsAndWraps) {
  // One draw of 40 per kingdom. Kingdoms 0, 1, 2 all draw position 39: 0
  // lands on 39, 1 wraps to 0, 2 to 1; every later kingdom draws 0 and moves
  // up to the first free entry.
  std::vector<ScriptedDraw> draws = {{40, 39}, {40, 39}, {40, 39}};
  // Keeps the three draws above and fills the other 37 with draws of 0.
  draws.resize(kKingdomCount, ScriptedDraw{40, 0});
  ScriptedRandom script(draws);
  int out[kKingdomCount];
  EXPECT_EQ(ShuffleKingdoms(out), kKingdomCount);
  std::vector<int> want;
  // Kingdom 3 draws 0, finds entries 0 and 1 taken by kingdoms 1 and 2, and settles on 2. The
  // later ones follow in the same way, so entry i holds i + 1 and the last entry holds kingdom 0.
  for (int i = 0; i < kKingdomCount - 1; ++i) want.push_back(i + 1);
  want.push_back(0);
  EXPECT_EQ(std::vector<int>(out, out + kKingdomCount), want);
}

}  // namespace

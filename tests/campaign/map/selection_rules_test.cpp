// Pointing at the map without a screen: the arrow keys' orders, the hit
// test, the card's place and the hint.
#include "campaign/map/selection_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "campaign/world/province_layout.h"
#include "campaign/world/queries.h"
#include "platform/keys.h"

namespace {

using namespace campaign;
namespace keys = platform::keys;

TEST(SelectKey, ArrowsStepThroughTheirOrderAndWrap) {
  struct Case {
    int start;
    uint32_t key;
    int expected;
  };
  // Mostly steps and their way back. Both orders begin with 3; the left-right one ends with 37 and
  // the up-down one with 39, so stepping back from 3 wraps to those. A number outside the map,
  // such as 55, counts as no selection. A result of -1 means that the key moves nothing, which
  // differs from 0, a real province.
  const Case cases[] = {
      {3, keys::kRight, 14},  {14, keys::kLeft, 3},    {3, keys::kLeft, 37},  {37, keys::kRight, 3},
      {3, keys::kDown, 0},    {0, keys::kUp, 3},       {3, keys::kUp, 39},    {39, keys::kDown, 3},
      {13, keys::kRight, 32}, {32, keys::kRight, 12},  {12, keys::kRight, 26}, {26, keys::kLeft, 12},
      {11, keys::kRight, 13}, {12, keys::kDown, 13},   {29, keys::kDown, 33},
      // No province selected: as if before the first entry.
      {-1, keys::kRight, 3},  {-1, keys::kDown, 3},    {-1, keys::kLeft, 37}, {-1, keys::kUp, 39},
      {55, keys::kRight, 3},
      // Other keys move nothing.
      {3, keys::kReturn, -1}, {3, keys::kEscape, -1},  {-1, keys::kSpace, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectKeyTarget(c.start, c.key), c.expected) << c.start << " key " << c.key;
}

TEST(SelectKey, EachOrderReachesEveryProvinceOnce) {
  for (const auto* order : {&kLeftRightOrder, &kUpDownOrder}) {
    // Forty different numbers with 0 as the lowest and 39 as the highest can only be all the
    // provinces.
    const std::set<int> seen(order->begin(), order->end());
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 39);
  }
  // Walking right from 3 visits all forty and comes home.
  std::set<int> walked;
  int p = 3;
  // Stores the province reached, not the one left. Forty different stops that end on 3 prove a
  // single closed round, with no smaller loop that would cut some provinces off from the keys.
  for (int i = 0; i < 40; ++i) walked.insert(p = SelectKeyTarget(p, keys::kRight));
  EXPECT_EQ(walked.size(), 40u);
  EXPECT_EQ(p, 3);
}

TEST(SelectKey, TwoPixelsInsideEveryMarkerLiesItsOwnProvince) {
  // The keys and the preselection hover there: it must hit the province it
  // marks. Province 11's marker itself lies just outside.
  for (int p = 0; p < kProvinceCount; ++p)
    EXPECT_EQ(ProvinceAt(ProvinceMarkers[p].x + kProvinceRegionOffsetX + 2, ProvinceMarkers[p].y + 2), p) << p;
  // Shows why the two pixels are needed: hovering exactly on this marker would select nothing.
  EXPECT_EQ(ProvinceAt(ProvinceMarkers[11].x + kProvinceRegionOffsetX, ProvinceMarkers[11].y), -1);
}

TEST(ProvinceAtPoint, SeaAndTheOriginHitNothing) {
  EXPECT_EQ(ProvinceAt(0, 0), -1);
  EXPECT_EQ(ProvinceAt(5, 470), -1);
  const ProvinceRect r = ProvinceRegions[12][0];
  // The left and top edges belong to the region, the right and bottom ones do not, so the last
  // pixel that hits is one short of each.
  EXPECT_EQ(ProvinceAt(r.left, r.top), 12);
  EXPECT_EQ(ProvinceAt(r.right - 1, r.bottom - 1), 12);
}

TEST(SelectionCard, StandsUnderTheMarkerAndKeepsTwoPixelsFromTheRightEdge) {
  for (int p = 0; p < kProvinceCount; ++p) {
    const platform::Point at = SelectionCardPlace(p, 58);
    // Where the card would stand if there were room: 58 is the map's horizontal offset and 22 the
    // shift to the left, 36 to the right of the marker in all.
    const int natural = ProvinceMarkers[p].x + 58 - 22;
    EXPECT_EQ(at.y, ProvinceMarkers[p].y + 18) << p;
    // The card is 229 wide, as 409 + 229 = 638. One that starts at 411 would end at 640 and is
    // moved to 409; one that starts at 410 ends at 639 and stays.
    if (natural + kSelectionCardWidth >= 640) {
      EXPECT_EQ(at.x, 640 - 231) << p;
      EXPECT_EQ(at.x + kSelectionCardWidth, 638) << p;
    } else {
      EXPECT_EQ(at.x, natural) << p;
    }
  }
  // Two fixed provinces, one for each branch, so the test doesn't rest on the loop's own formula
  // alone.
  EXPECT_EQ(SelectionCardPlace(36, 58).x, 409) << "a province at the right edge is moved in";
  EXPECT_EQ(SelectionCardPlace(3, 58).x, ProvinceMarkers[3].x + 36);
}

TEST(SelectionHint, NamesThePowerOfTheTargetOrRefusesIt) {
  World world = StartWorld();
  world.PlayerKingdom = 0;
  int foreign = -1, ownerless = -1, own = -1;
  for (int p = 0; p < kProvinceCount; ++p) {
    const int o = world.ProvinceOwners[p];
    if (o == 0 && own < 0) own = p;
    if (IsKingdomNumber(o) && o != 0 && foreign < 0) foreign = p;
  }
  // Counts down so that the lowest province that is neither of the other two remains. It may
  // belong to any kingdom until its owner is removed below.
  for (int p = kProvinceCount - 1; p >= 0; --p)
    if (p != own && p != foreign) ownerless = p;
  world.ProvinceOwners[ownerless] = kNoOwner;
  world.ProvinceTable[foreign].power = 77;
  world.ProvinceTable[ownerless].power = 31;
  const std::string cancel = "오른쪽 버튼을 클릭하면 취소됩니다";
  char buf[160];
  // Must come after the owners and powers are changed, because the kingdom's total is summed from
  // the world as it stands now.
  std::snprintf(buf, sizeof buf, "총국력 %4d 국력 %4d\n", GetKingdomPower(world, world.ProvinceOwners[foreign]), 77);
  struct Case {
    SelectionView view;
    std::string text;
  };
  // An ownerless target has no kingdom to add up, so its own 31 appears as the total as well. With
  // code 221 the province given has no effect on the text. Code 232 refuses a foreign province
  // without the line about cancelling, while no province at all brings back the question.
  const Case cases[] = {
      {{0, 211, foreign, true}, buf + cancel},
      {{0, 212, foreign, false}, buf + std::string("선택대상외의 나랍니다\n") + cancel},
      {{0, 211, ownerless, true}, "총국력   31 국력   31\n" + cancel},
      {{0, 211, -1, false}, "나라를 선택하십시오\n" + cancel},
      {{1, 221, foreign, false}, "군대를 선택하십시오\n" + cancel},
      {{0, 231, own, false}, "어느나라로 하겠습니까?\n" + cancel},
      {{0, 232, foreign, false}, "이 나라는 선택대상이 아닙니다"},
      {{0, 232, -1, false}, "어느나라로 하겠습니까?\n" + cancel},
      {{0, 231, ownerless, false}, "어느나라로 하겠습니까?\n" + cancel},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectionHintText(world, c.view), c.text) << c.view.code;
}

}  // namespace

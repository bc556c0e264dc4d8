/*
 * Works out which province an arrow key leads to, where the selection card stands and which hint
 * is shown, from its arguments and fixed tables alone. A key press turns the province into its
 * position in a walking order, steps and wraps that position, and turns it back into a province.
 * The hint starts from the words of the selection's kind, which some codes then replace.
 */
#include "campaign/map/selection_rules.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "campaign/world/province_layout.h"
#include "campaign/world/queries.h"
#include "platform/keys.h"

namespace campaign {
namespace {

int PositionIn(const std::array<int, kProvinceCount>& order, int p) {
  const auto at = std::find(order.begin(), order.end(), p);
  return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

// Tests the ends instead of taking a remainder, because a start outside the order gives -1 and a
// step back from it -2, which must also land on the last entry.
int Wrap(int position) {
  if (position < 0) return kProvinceCount - 1;
  if (position >= kProvinceCount) return 0;
  return position;
}

constexpr const char* kCancelLine = "오른쪽 버튼을 클릭하면 취소됩니다";

}  // namespace

// From province 3, at position 0, left gives -1, which wraps to position 39, province 37. From -1,
// right gives position 0, province 3.
int SelectKeyTarget(int start, int key) {
  const int a = PositionIn(kLeftRightOrder, start);
  const int b = PositionIn(kUpDownOrder, start);
  switch (key) {
    case platform::keys::kLeft: return kLeftRightOrder[Wrap(a - 1)];
    case platform::keys::kRight: return kLeftRightOrder[Wrap(a + 1)];
    case platform::keys::kUp: return kUpDownOrder[Wrap(b - 1)];
    case platform::keys::kDown: return kUpDownOrder[Wrap(b + 1)];
    default: return -1;
  }
}

platform::Point SelectionCardPlace(int p, int map_offset_x) {
  if (!IsProvinceNumber(p)) return {0, 0};
  int x = ProvinceMarkers[p].x + map_offset_x - 22;
  const int y = ProvinceMarkers[p].y + 18;
  // With marker and offset adding up to 450, x is 428 and the card would end at 657; it moves to
  // 409 and ends at 638.
  if (x + kSelectionCardWidth >= 640) x = 640 - 231;
  return {x, y};
}

std::string SelectionHintText(const World& world, const SelectionView& view) {
  std::string text = std::string(view.kind == kSelectKingdomKind ? "군대를 선택하십시오\n" : "나라를 선택하십시오\n") + kCancelLine;
  const int p = view.province;
  switch (view.code) {
    case 211:
    case 212:
      if (IsProvinceNumber(p)) {
        const int owner = world.ProvinceOwners[p];
        const int power = world.ProvinceTable[p].power;
        // An ownerless province has no kingdom to add up, so its own power serves as the total.
        const int total = IsKingdomNumber(owner) ? GetKingdomPower(world, owner) : power;
        char line[160];
        std::snprintf(line, sizeof line,
                      view.attack_target ? "총국력 %4d 국력 %4d\n%s" : "총국력 %4d 국력 %4d\n선택대상외의 나랍니다\n%s",
                      total, power, kCancelLine);
        text = line;
      }
      break;
    case 231:
    case 232:
      text = std::string("어느나라로 하겠습니까?\n") + kCancelLine;
      // Only a province of another kingdom is refused here; the player's own and ownerless ones
      // keep the question.
      if (IsProvinceNumber(p) && IsKingdomNumber(world.ProvinceOwners[p]) &&
          world.ProvinceOwners[p] != world.PlayerKingdom)
        text = "이 나라는 선택대상이 아닙니다";
      break;
    default: break;
  }
  return text;
}

}  // namespace campaign

#pragma once

#include <array>
#include <string>

#include "campaign/world/world.h"
#include "platform/geometry.h"

// Rules of pointing at the map that need no screen.
namespace campaign {

inline constexpr int kSelectProvinceKind = 0;
inline constexpr int kSelectKingdomKind = 1;

// The first province whose regions hold the point (scene coordinates); -1
// none.
int ProvinceAt(int x, int y);

// The arrow keys walk the provinces in these orders. The left/right order
// holds 12 at position 35, where 11 stood a second time and 12 was never
// reached.
inline constexpr std::array<int, kProvinceCount> kLeftRightOrder = {
    3,  14, 15, 16, 17, 38, 0,  1,  28, 2,  4,  18, 27, 29, 39, 19, 22, 23, 24, 5,
    6,  7,  20, 30, 33, 8,  9,  21, 25, 31, 34, 10, 11, 13, 32, 12, 26, 35, 36, 37};
inline constexpr std::array<int, kProvinceCount> kUpDownOrder = {
    3,  0,  1,  2,  5,  6,  8,  10, 11, 14, 4,  19, 20, 7,  9,  21, 12, 13, 15, 18,
    22, 23, 16, 17, 27, 24, 30, 25, 26, 31, 32, 38, 28, 29, 33, 34, 35, 36, 37, 39};

// The province an arrow key moves the selection to from province start
// (-1 or any number outside the orders: as if before the first entry, so
// right and down land on the first, left and up on the last); -1 for a key
// that is not an arrow.
int SelectKeyTarget(int start, int key);

// Where the selection card of province p stands: under its marker, moved
// left when it would reach the right edge.
platform::Point SelectionCardPlace(int p, int map_offset_x);
inline constexpr int kSelectionCardWidth = 229, kSelectionCardHeight = 49;

// The hint under the selection: the kind's words, then the code's.
struct SelectionView {
  int kind = kSelectProvinceKind;
  int code = 0;
  int province = -1;      // under the pointer, -1 none
  bool attack_target = false;
};
std::string SelectionHintText(const World& world, const SelectionView& view);

}  // namespace campaign

#pragma once

namespace campaign {

inline constexpr int kGeneralSoldierCap = 1000;

// What one step of the troop window makes of a general's soldiers: the left
// button raises by 10 (Ctrl: 1) while the kingdom's total is below its
// maximum, the right button lowers by 10 or to 0 (Ctrl: 1).
int ConscriptStep(int soldiers, int total, int maximum, bool left, bool right, bool ctrl);

// The kingdom's maximum: ten soldiers a point of power, at most 10000.
int SoldierMaximum(int power);

}  // namespace campaign

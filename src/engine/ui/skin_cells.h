#pragma once

// Where each control's cells lie in the dialog skin picture (d1.BMP). The
// controls draw from these rectangles and the media generator paints them,
// so the two cannot drift; the tests check both against the same table.

#include <iterator>

#include "platform/geometry.h"

namespace engine::skin_cells {

using platform::Rect;

inline constexpr Rect kClose{96, 0, 112, 16};
inline constexpr Rect kClosePressed{112, 0, 128, 16};
inline constexpr Rect kRadioOff{96, 16, 112, 32};
inline constexpr Rect kRadioOn{112, 16, 128, 32};
// Repeat buttons: the right arrow (direction 1) and the left (direction 0).
inline constexpr Rect kRepeatRight{98, 32, 126, 47};
inline constexpr Rect kRepeatRightPressed{98, 48, 126, 63};
inline constexpr Rect kRepeatLeft{130, 32, 158, 47};
inline constexpr Rect kRepeatLeftPressed{130, 48, 158, 63};
inline constexpr Rect kCheckOn{160, 32, 172, 44};
inline constexpr Rect kCheckOff{160, 44, 172, 56};
inline constexpr Rect kLoad{192, 32, 250, 56};
inline constexpr Rect kLoadPressed{192, 56, 250, 80};
inline constexpr Rect kSave{192, 80, 250, 104};
inline constexpr Rect kSavePressed{192, 104, 250, 128};
// The list box's selected row, stretched to the row.
inline constexpr Rect kHighlight{120, 64, 180, 79};
// Spin buttons: down (direction 0) and up.
inline constexpr Rect kSpinDown{160, 88, 176, 103};
inline constexpr Rect kSpinDownPressed{160, 104, 176, 119};
inline constexpr Rect kSpinUp{176, 88, 192, 103};
inline constexpr Rect kSpinUpPressed{176, 104, 192, 119};
// The pressed cells of "No" and "Cancel" lie 8 pixels lower than the row of
// their normal cells; that is where the skin has them.
inline constexpr Rect kYes{0, 120, 58, 144};
inline constexpr Rect kYesPressed{64, 120, 122, 144};
inline constexpr Rect kNo{128, 120, 186, 144};
inline constexpr Rect kNoPressed{192, 128, 250, 152};
inline constexpr Rect kOk{0, 144, 58, 168};
inline constexpr Rect kOkPressed{64, 144, 122, 168};
inline constexpr Rect kCancel{128, 144, 186, 168};
inline constexpr Rect kCancelPressed{192, 152, 250, 176};
// The off cell is one pixel narrower; it is stretched to the button.
inline constexpr Rect kToggleOn{0, 168, 16, 184};
inline constexpr Rect kToggleOff{16, 168, 31, 184};

struct NamedCell {
  const char* name;
  Rect rect;
};

// Every cell the controls draw from.
inline constexpr NamedCell kAll[] = {
    {"close", kClose},
    {"close_pressed", kClosePressed},
    {"radio_off", kRadioOff},
    {"radio_on", kRadioOn},
    {"repeat1", kRepeatRight},
    {"repeat1_pressed", kRepeatRightPressed},
    {"repeat0", kRepeatLeft},
    {"repeat0_pressed", kRepeatLeftPressed},
    {"check_on", kCheckOn},
    {"check_off", kCheckOff},
    {"load", kLoad},
    {"load_pressed", kLoadPressed},
    {"save", kSave},
    {"save_pressed", kSavePressed},
    {"highlight", kHighlight},
    {"spin0", kSpinDown},
    {"spin0_pressed", kSpinDownPressed},
    {"spin1", kSpinUp},
    {"spin1_pressed", kSpinUpPressed},
    {"yes", kYes},
    {"yes_pressed", kYesPressed},
    {"no", kNo},
    {"no_pressed", kNoPressed},
    {"ok", kOk},
    {"ok_pressed", kOkPressed},
    {"cancel", kCancel},
    {"cancel_pressed", kCancelPressed},
    {"toggle_on", kToggleOn},
    {"toggle_off", kToggleOff},
};
inline constexpr int kCount = static_cast<int>(std::size(kAll));

}  // namespace engine::skin_cells

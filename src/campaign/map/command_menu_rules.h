#pragma once

// The player's command menu as data: the month's buttons, the advisor's
// words for each button, and where the right-button menu opens.

#include <string>

#include "campaign/map/map_state.h"
#include "campaign/world/world.h"
#include "platform/geometry.h"

namespace campaign {

inline constexpr int kEndMonthCode = 251;

// The month's buttons (month 0..11), the end button last; a month outside
// has the end button alone. A vassal (Kingdom::status 1) sees independence
// in place of alliance.
ButtonPanel MonthMenu(const World& world, int month);

// Greeting r (0 or 1) of phrase row row for month 0..11, in that row's
// voice; a row outside the table speaks with row 0; "" outside the months.
const char* MonthGreeting(int row, int month, int r);

// What the advisor says for button i of the panel, in the phrase row of
// general g (-1 when none). current is the hint shown now, greeting the
// month's greeting, prisoner the general being judged.
struct HintContext {
  int month = 0;
  MessageText current;
  MessageText greeting;
  int prisoner = -1;
};
MessageText AdvisorHint(const World& world, const ButtonPanel& panel, int g, int i, const HintContext& context);

// The right-button menu is only offered over the month's own command menu:
// answer panels (questions, proposals, prisoners) share map mode 0 but
// carry codes outside 200..299, and leaving them through the menu would
// drop the question.
bool RightMenuAllowed(const ButtonPanel& panel);

// The menu's top-left for a right click at (x, y), pulled back from the
// screen's right and bottom edges.
platform::Point RightMenuPlace(int x, int y);

// The sound switches after the option window: music switched on clears its
// bit before the music starts.
struct OptionOutcome {
  int switches;
  bool start_music;
  bool stop_music;
};
OptionOutcome OptionsApplied(int old_switches, int new_switches);

// The command a button code runs, by name; null for a code without one.
const char* MapCommandName(int code);

}  // namespace campaign

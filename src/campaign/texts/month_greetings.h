#pragma once

namespace campaign {

// Greetings by phrase row, two per month (month * 2 + r), each in the
// voice of its row: two short lines that fit the message window.
inline constexpr int kGreetingRowCount = 13;
inline constexpr int kGreetingsPerRow = 24;
extern const char* const MonthGreetings[kGreetingRowCount][kGreetingsPerRow];

}  // namespace campaign

#pragma once

namespace campaign {

// Greetings by phrase row, two per month (month * 2 + r). Only the first
// phrase row has greetings of its own so far; the others speak with it.
inline constexpr int kGreetingRowCount = 1;
inline constexpr int kGreetingsPerRow = 24;
extern const char* const MonthGreetings[kGreetingRowCount][kGreetingsPerRow];

}  // namespace campaign

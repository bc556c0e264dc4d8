#pragma once

// The advisor's lines on the formation screen, by the leading general's
// phrase row (General short 7). Rows outside the tables read row 0.

namespace battle {

inline constexpr int kFormationPhraseRows = 13;

const char* CommandPhrase(bool bigArmy, int command, int row);
const char* MoveUsedPhrase(int row);      // after the move's name
const char* NoMovePhrase(int row);        // alone
const char* MoveUsePhrase(int row);       // after the move's name
const char* MoveNotUsablePhrase(int row); // after the move's name
const char* RestrictedPhrase(int row);

}  // namespace battle

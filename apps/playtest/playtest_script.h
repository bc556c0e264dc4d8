#pragma once

#include <istream>
#include <ostream>

#include "platform/headless/headless_system.h"

// Runs the game on the headless backend from a script of input and waits,
// writing snapshots of the screen. One command a line:
//   wait MS | move X Y | click X Y | rclick X Y | dblclick X Y | key CODE
//   answer yes|no|ok|cancel   (the next system message box)
//   snap FILE                 (.png or a 24-bit .bmp)
//   desktop W H BPP           (before the game starts)
//   newgame K [DIFFICULTY]    (before the game starts: a new game for kingdom K, on the map)
//   state                     (prints "state scene=map|other|none year= month= mode= step= turn=
//                             player= currency=": the shown year and month, the map mode, the
//                             month's step and turn, the player's kingdom and its currency holding)
//   pixel X Y                 (prints "pixel X Y R G B", the screen's colour there)
//   picture PATH X Y          (a media picture, path relative to the program folder)
//   sheet PATH MS             (a sprite sheet's sprites run for MS and drawn)
//   ask TEXT                  (a yes/no box over the screen; the lines after it answer it)
//   sound                     (prints the loudest sample heard since the last sound line)
//   quit
// The script runs from wherever the game looks for its next message, so it
// goes on inside modal windows too. Prints a line per snapshot, message box
// and answered question. Returns the exit code: 0 when the script ran to its
// end.
int RunPlaytest(std::istream& script, std::ostream& out, std::ostream& err, platform::HeadlessSystem& sys);

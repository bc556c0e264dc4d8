#pragma once

#include <istream>
#include <ostream>

#include "platform/headless/headless_system.h"

// Runs the game on the headless backend from a script of input and waits,
// writing snapshots of the screen. One command a line:
//   wait MS | move X Y | click X Y | rclick X Y | dblclick X Y | key CODE
//   answer yes|no|ok|cancel | snap FILE | desktop W H BPP | quit
//   picture PATH X Y   (a media picture, path relative to the program folder)
//   sheet PATH MS      (a sprite sheet's sprites run for MS and drawn)
// Prints a line per snapshot and per message box. Returns the exit code:
// 0 when the script ran to its end.
int RunPlaytest(std::istream& script, std::ostream& out, std::ostream& err, platform::HeadlessSystem& sys);

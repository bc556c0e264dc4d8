#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "platform/headless/headless_system.h"

// Runs the game on the headless backend from a script of input and waits,
// writing snapshots of the screen. One command a line:
//   wait MS | move X Y | click X Y | rclick X Y | dblclick X Y
//   key NAME                  (a name of platform/keys.h: escape, return, a, 7, f5, ...; or a code)
//   answer yes|no|ok|cancel   (the next system message box)
//   snap FILE                 (.png or a 24-bit .bmp)
//   expect NAME               (the screen must equal the stored NAME.png)
//   desktop W H BPP           (before the game starts)
//   newgame K [DIFFICULTY [MONTH]] (before the game starts: a new game for kingdom K, on the map,
//                             from month MONTH 0..11 of the first year)
//   battle                    (the field battle's phase, outcome, soldiers and morale of both sides)
//   formation                 (prints "formation command= mode= move= player= opponent= nine=" on the
//                             formation screen, "formation field A= B= moveA= moveB=" in the field
//                             battle: the formations and moves it was given; "formation none" otherwise)
//   field A B P [FA FB W [MA MB]] (before the game starts: a new game for kingdom A, whose first army
//                             meets kingdom B's over province P in a field battle; formations, weather,
//                             the special moves each side plays before the melee, 0 none)
//   story N                   (before the game starts: the game begins with story event N; after
//                             its last page an empty scene stands)
//   event                     (prints "event province= owner= kind=": the month's chance event)
//   province P                (prints "province P owner= barrier= power=")
//   castle siege P K [LAST] | castle assault P [HOLDSOUT]
//                             (the siege of the player's province P by kingdom K, or the assault
//                             on P's owner, entered as the round scene enters them)
//   handover                  (prints "handover outcome=": the war record's outcome)
//   prepare NAME SLOT         (before the game starts: the prepared world NAME of prepared_worlds.h
//                             is written into save slot SLOT, to be loaded as a player loads a game;
//                             the file goes again when the run ends)
//   noscene                   (before the game starts: an empty first scene instead of the opening)
//   ending 1|0                (before the game starts: the game begins with the ending of a won
//                             or lost game, which leads to the opening)
//   battle OUTCOME            (every later war ends at once with OUTCOME 0..6 and returns to a
//                             new map scene; without it the game's own battle round runs)
//   state                     (prints "state scene=map|opening|title|select|event|ending|round|talk|movie|field|siege|assault|other|none
//                             year= month= mode= step= turn= player= currency=": the shown year and
//                             month, the map mode, the month's step and turn, the player's kingdom
//                             and its currency holding; on the war's screens round= instead of
//                             mode, step and turn: the rounds fought so far)
//   at SCENE                  (the screen must be SCENE, named as state names it; otherwise the run
//                             stops with kLeftPath, the state and the screen in lost.png)
//   movie                     (prints "movie ending|gameover|none": the ending movie scene's film)
//   worldfile FILE            (writes the shown world, with the map's month state, as a save file)
//   seed N                    (the game's random numbers go on from state N: a script
//                             that must meet the same draws whatever came before)
//   selection                 (prints "selection code= kind= province= owner=" while the map selects: the
//                             code it ends in, 0 for a province's or 1 for a kingdom's, and what it points
//                             at; "selection none" otherwise)
//   owners                    (prints "owners changed= kingdoms=": provinces whose owner is
//                             not the start's, and kingdoms that hold a province)
//   army                      (prints "army goods=a,b,c,d members=g:soldiers,...|- lord= posts=s,d,p
//                             status= relations=k:byte;...": the player's kingdom)
//   pixel X Y                 (prints "pixel X Y R G B", the screen's colour there)
//   picture PATH X Y          (a media picture, path relative to the program folder)
//   sheet PATH MS             (a sprite sheet's sprites run for MS and drawn)
//   ask TEXT                  (a yes/no box over the screen; the lines after it answer it)
//   sound                     (prints the loudest sample heard since the last sound line)
//   war K P                   (on the map: a war against kingdom K for province P, handed over
//                             by the map as an attack's last page does, to the round screen)
//   fieldbattle won|lost      (before the game starts: the field battle is stood in for by a
//                             scene that routs the opponent's (won) or the player's (lost)
//                             general of the round and brings the round screen back)
//   quit
// The script runs from wherever the game looks for its next message, so it
// goes on inside modal windows too. Prints a line per snapshot, compared
// screen, message box and answered question.
struct PlaytestOptions {
  std::string golden_folder;  // where the stored screens lie, ending in '/'
  bool update = false;        // store the screens instead of comparing them
  std::string last_screen;    // when set, the screen as the run ended is written there
};

// Exit codes: 0 when the script ran to its end and every screen was as
// stored, 1 when the game did not start, 2 for a script that cannot be run,
// kScreenDiffered when it ran but a screen differed or was not stored,
// kLeftPath when it stopped off its path.
inline constexpr int kScreenDiffered = 3;
// A journey's `at` found another screen than the one it names.
inline constexpr int kLeftPath = 4;

int RunPlaytest(std::istream& script, const PlaytestOptions& options, std::ostream& out, std::ostream& err,
                platform::HeadlessSystem& sys);

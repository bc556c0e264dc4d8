#pragma once

#include "platform/system.h"

namespace engine {

// The game program's start-up, main loop and shut-down over the installed
// backend. The program's main is StartGame, RunMainLoop, StopGame.

// Exit codes of a start-up that did not reach the main loop.
enum StartResult {
  kStarted = 0,
  kNoDisplayDriver = -1,
  kStartFailed = 1,      // a line on standard error says why
  kOtherCopyRunning = 2, // the running copy was raised; end quietly
};

StartResult StartGame();
// One pass: a sleep until something is due (WaitForPass), the scene's
// frame, the movie's events, at most one message. False when the loop is to
// end.
bool RunMainLoopPass();
void RunMainLoop();
// After the loop: the movie is stopped and closed. Returns the exit code.
int StopGame();

// The main window's handler for one message.
void HandleMainWindowMessage(const platform::Message& msg);

// Display-mode rules of the start-up, on their own for testing.
int EnsureHighColorMode();
int RestoreDisplayMode();

}  // namespace engine

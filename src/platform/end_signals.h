#pragma once

#include <string>

namespace platform {

// SIGTERM and SIGINT end the program in every state. The first one asks it to
// quit through its message queue (the backend turns EndRequested into a quit
// message, which ends every nested loop and then the main loop); a second
// one, a program that has not ended a few seconds later, or a signal while a
// message box is up (whose loop cannot be left) ends the process at once,
// taking the box with it and removing the running copy's socket.
void InstallEndSignals();
bool EndRequested();
// Readable once a signal has arrived, for a wait that sleeps on descriptors;
// -1 before InstallEndSignals.
int EndSignalFd();

// The file an immediate end removes (the single-instance socket); empty: none.
void SetRemoveOnEnd(const std::string& path);

// Marks the time a message box is up; nests.
class BoxShowing {
 public:
  BoxShowing();
  ~BoxShowing();
  BoxShowing(const BoxShowing&) = delete;
  BoxShowing& operator=(const BoxShowing&) = delete;
};

}  // namespace platform

#pragma once

#include "platform/system.h"

namespace engine {

// Takes at most one message from the queue and dispatches it to the main
// window's handler. Returns false when the message was the quit message
// (which is consumed) and true otherwise.
bool PumpOneMessage();

// Set when a nested loop met the quit message; the main loop then ends after
// its current pass.
void SetQuitFlag();

// Dispatches a message to the main window's handler at once (the original's
// "send"), without the queue.
void SendMainWindowMessage(const platform::Message& msg);
// Queues a message for the main window.
void PostMainWindowMessage(platform::MessageKind kind, uint32_t value = 0);

}  // namespace engine

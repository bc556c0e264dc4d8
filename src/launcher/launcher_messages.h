#pragma once

#include <cstdint>

#include "platform/system.h"

namespace launcher {

// Codes of the launcher's own messages (MessageKind::kUser): the commands of
// its window and the note that a waited-for program has ended.
inline constexpr uint32_t kCommandLoad = 1001;          // load the background, create the buttons
inline constexpr uint32_t kCommandButtonFirst = 1100;   // button i is 1100 + i
inline constexpr uint32_t kCommandButtonLast = 1180;    // the last id acted on
inline constexpr uint32_t kProgramEnded = 0x401;

inline platform::Message CommandMessage(uint32_t id) {
  platform::Message m;
  m.kind = platform::MessageKind::kUser;
  m.value = id;
  return m;
}
inline platform::Message ProgramEndedMessage() { return CommandMessage(kProgramEnded); }

}  // namespace launcher

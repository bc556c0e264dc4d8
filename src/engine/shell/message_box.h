#pragma once

#include <string_view>

#include "platform/system.h"

namespace engine {

// A modal message box of the game; text and caption are CP949. Without a
// backend (some tests) the answer is No/OK and nothing is shown.
platform::BoxAnswer ShowMessageBox(std::string_view text, std::string_view caption,
                                   platform::BoxIcon icon = platform::BoxIcon::kWarning,
                                   platform::BoxButtons buttons = platform::BoxButtons::kOk);

// Writes a line to the debugging output (low-level drawing failures).
void DebugOutput(std::string_view text);

}  // namespace engine

/*
 * Hands message boxes and debugging text to the installed backend, with fixed fallbacks when there
 * is none.
 */
#include "engine/shell/message_box.h"

#include <cstdio>

namespace engine {

platform::BoxAnswer ShowMessageBox(std::string_view text, std::string_view caption, platform::BoxIcon icon,
                                   platform::BoxButtons buttons) {
  platform::System* sys = platform::Current();
  if (!sys) {
    // Refusing answers, so a question nobody saw is not taken as consent.
    if (buttons == platform::BoxButtons::kYesNo) return platform::BoxAnswer::kNo;
    if (buttons == platform::BoxButtons::kOkCancel) return platform::BoxAnswer::kCancel;
    return platform::BoxAnswer::kOk;
  }
  return sys->MessageBox(text, caption, icon, buttons);
}

void DebugOutput(std::string_view text) {
  if (platform::System* sys = platform::Current()) {
    sys->DebugOutput(text);
  } else {
    // A string_view need not end in a null character, so the length is passed.
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
}

}  // namespace engine

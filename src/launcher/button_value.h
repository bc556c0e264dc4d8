#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace launcher {

// "BMP": four picture names (normal, pressed, hot, disabled), x, y, w, h.
struct BmpButtonLayout {
  std::string images[4];
  platform::Rect rect;
};

// "Text": caption, x, y, w, h.
struct TextButtonLayout {
  std::string caption;
  platform::Rect rect;
};

// Values are split at every comma. Picture names hold at most 12 bytes,
// numbers at most 5 characters (an optional minus sign and digits), a
// caption at most 31 bytes; blanks around names and numbers are dropped. A
// value of any other form gives nothing, and its button is not made.
std::optional<BmpButtonLayout> ParseBmpValue(std::string_view value);
std::optional<TextButtonLayout> ParseTextValue(std::string_view value);

}  // namespace launcher

#pragma once

#include <cstddef>

namespace engine {

// Copies text into a fixed field of size bytes, terminator included. A text
// too long for the field is cut before the first character that no longer
// fits whole, so a two-byte Korean character is never split. Null gives the
// empty text.
void CopyTextField(char* field, size_t size, const char* text);

}  // namespace engine

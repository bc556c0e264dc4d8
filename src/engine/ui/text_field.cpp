/*
 * Fills the fixed text fields of labels, captions and questions, stepping by whole CP949
 * characters.
 */
#include "engine/ui/text_field.h"

#include "platform/system.h"

namespace engine {

void CopyTextField(char* field, size_t size, const char* text) {
  if (!field || size == 0) return;
  size_t n = 0;
  if (text) {
    while (text[n] != 0) {
      const auto b = static_cast<unsigned char>(text[n]);
      const size_t len = (platform::IsLeadByte(b, platform::Codepage::kCp949) && text[n + 1] != 0) ? 2 : 1;
      // With size 52, 50 bytes taken and a two-byte character next, 52 > 51 stops the copy at 50.
      if (n + len > size - 1) break;
      n += len;
    }
    for (size_t i = 0; i < n; ++i) field[i] = text[i];
  }
  field[n] = 0;
}

}  // namespace engine

#pragma once

// The code page of the program's byte strings and the comparisons that
// depend on it. Plain functions over bytes: the file readers use them too.

#include <string_view>

namespace platform {

enum class Codepage { kCp949, kCp932 };

// The code page of the program's byte strings (game CP949, launcher CP932).
void SetCodepage(Codepage cp);
Codepage CurrentCodepage();
// True when byte b starts a two-byte character of the code page.
bool IsLeadByte(unsigned char b, Codepage cp);
// Equality ignoring ASCII case in the program's code page: the second byte of
// a double-byte character is compared exactly, since it may look like a letter.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform

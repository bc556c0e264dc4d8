#pragma once

// Record files: each record a 4-byte little-endian length and the text bytes
// plus the game's record offset.

#include <cstdint>
#include <string>
#include <vector>

namespace mkmedia {

// Records from byte strings (already in the game's code page); an empty
// string is an empty record. Throws std::length_error for a record longer
// than the reader accepts, so a bad entry fails the build, not the game.
std::vector<uint8_t> EncodeRecords(const std::vector<std::string>& records);

// The same from UTF-8 text, converted to CP949.
std::vector<uint8_t> EncodeTextRecords(const std::vector<std::string>& utf8_records);

}  // namespace mkmedia

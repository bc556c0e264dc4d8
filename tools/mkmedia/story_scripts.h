#pragma once

// The story: event scripts 0..81 and the two dialogue files, as UTF-8
// records (the manifest converts them to CP949).

#include <string>
#include <vector>

namespace mkmedia {

std::vector<std::string> EventScriptRecords(int number);
// Sections first..last of one dialogue file.
std::vector<std::string> DialogueRecords(int first, int last);

}  // namespace mkmedia

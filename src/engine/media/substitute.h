#pragma once

// Substitute files: a missing picture or data file may be replaced by a file
// named after its row number in the name table, with the substitute
// extension, in the same folder ("Map\map.apj", keyed "mapapj", row 1 ->
// "Map\0001.vhw").

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct SubstituteName {
  const char* name;    // file name without folder or extension; data files
                       // append their extension's letters ("mapapj")
  const char* number;  // four digits, the row number counted from 1
};

// The 1,161 rows in order, followed by the end row {"theend", "9999"}.
std::span<const SubstituteName> SubstituteNameTable();

// Number of the first row whose name equals key ignoring ASCII case, or null.
const char* FindSubstituteNumber(std::string_view key);

// Folder part of a path (up to and including its last "\" or "/"), file name
// without extension, and extension with its dot.
struct PathParts {
  std::string folder, base, extension;
};
PathParts SplitPath(std::string_view path);

// Keys of a missing file: a picture's is its base name; a data file's adds
// "apj" or "txt" when its extension is one of those ("map.apj" -> "mapapj").
std::string PictureSubstituteKey(std::string_view path);
std::string DataFileSubstituteKey(std::string_view path);

// The substitute path for a missing file under key, or nothing when the
// table does not hold the key.
std::optional<std::string> SubstitutePath(std::string_view path, std::string_view key);

}  // namespace engine

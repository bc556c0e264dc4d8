/*
 * Finds the replacement for a missing file: a key made from its name is looked up in a fixed
 * table, and the number found there names a file in the same folder.
 */
#include "engine/media/substitute.h"

#include "platform/system.h"
#include "readers/media_format.h"

namespace engine {
namespace {

constexpr SubstituteName kTable[] = {
#include "engine/media/substitute_names.inc"
    {"theend", "9999"},
};

}  // namespace

std::span<const SubstituteName> SubstituteNameTable() { return kTable; }

const char* FindSubstituteNumber(std::string_view key) {
  for (const SubstituteName& row : kTable) {
    // The end row stops the search before it is compared, so the key "theend" gives null and not
    // "9999".
    if (std::string_view(row.name) == "theend") break;
    if (platform::EqualIgnoringCase(row.name, key)) return row.number;
  }
  return nullptr;
}

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  size_t sep = path.find_last_of("\\/");
  std::string_view file = path;
  if (sep != std::string_view::npos) {
    parts.folder = std::string(path.substr(0, sep + 1));
    file = path.substr(sep + 1);
  }
  // Only the file name is searched, so a dot in a folder does not count: "a.b\map" has the base
  // "map" and no extension.
  size_t dot = file.find_last_of('.');
  if (dot == std::string_view::npos) {
    parts.base = std::string(file);
  } else {
    parts.base = std::string(file.substr(0, dot));
    parts.extension = std::string(file.substr(dot));
  }
  return parts;
}

std::string PictureSubstituteKey(std::string_view path) { return SplitPath(path).base; }

std::string DataFileSubstituteKey(std::string_view path) {
  PathParts parts = SplitPath(path);
  // The added letters keep "map.apj" and "map.txt" apart in the table.
  if (platform::EqualIgnoringCase(parts.extension, ".apj")) return parts.base + "apj";
  if (platform::EqualIgnoringCase(parts.extension, ".txt")) return parts.base + "txt";
  return parts.base;
}

std::optional<std::string> SubstitutePath(std::string_view path, std::string_view key) {
  const char* number = FindSubstituteNumber(key);
  if (!number) return std::nullopt;
  return SplitPath(path).folder + readers::media_format::SubstituteFileName(number);
}

}  // namespace engine

/*
 * Turns a game path into a path below root, walking it part by part and adopting the spelling of
 * folders already on disk; it creates nothing itself.
 */
#include "sound/media_path.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace mkmedia {
namespace {

namespace fs = std::filesystem;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower needs a value in unsigned char's range, so negative chars are cast first.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

fs::path PathUnder(const fs::path& root, std::string_view game_path) {
  std::string rel(game_path);
  std::replace(rel.begin(), rel.end(), '\\', '/');
  fs::path at = root;
  const fs::path whole(rel);
  for (auto part = whole.begin(); part != whole.end(); ++part) {
    std::string name = part->string();
    std::error_code ec;
    // An exact match wins before any search. The last part, the file name, keeps the given case.
    if (std::next(part) != whole.end() && !fs::is_directory(at / name, ec) && fs::is_directory(at, ec))
      for (const auto& e : fs::directory_iterator(at, ec))
        if (e.is_directory() && SameIgnoringCase(e.path().filename().string(), name)) {
          name = e.path().filename().string();
          break;
        }
    at /= name;
  }
  return at;
}

}  // namespace mkmedia

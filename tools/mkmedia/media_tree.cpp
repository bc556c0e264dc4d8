/*
 * Makes the manifest's folders, then builds each entry's bytes in memory and writes them only
 * where the file on disk differs. An entry that already matches is still built and compared on
 * every run.
 */
#include "mkmedia/media_tree.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "mkmedia/manifest.h"
#include "sound/media_path.h"

namespace mkmedia {
namespace {

namespace fs = std::filesystem;

// The game finds files in any case ("map" and "Map" are one folder to it).
fs::path Under(const std::string& out_dir, const std::string& rel) { return PathUnder(out_dir, rel); }

bool SameContents(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // The size test comes first, so a file of another length is turned down without being read; the
  // error code keeps a missing file from throwing.
  if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) != bytes.size()) return false;
  std::ifstream in(p, std::ios::binary);
  std::vector<uint8_t> have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return have == bytes;
}

}  // namespace

TreeSummary WriteMediaTree(const std::string& out_dir) {
  TreeSummary sum;
  for (const std::string& folder : MediaFoldersToMake()) fs::create_directories(Under(out_dir, folder));
  for (const MediaEntry& e : MediaManifest()) {
    const std::vector<uint8_t> bytes = e.make(e.substitute);
    const fs::path p = Under(out_dir, WrittenPath(e));
    fs::create_directories(p.parent_path());
    // Counted before the comparison, so the totals cover the whole tree and not just the files
    // written now.
    ++sum.files;
    sum.bytes += bytes.size();
    if (SameContents(p, bytes)) continue;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
  }
  return sum;
}

}  // namespace mkmedia

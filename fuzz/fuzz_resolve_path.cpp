#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/codepage.h"
#include "platform/files.h"

// Media paths are built by the game from its folder strings and from names
// in data files and saves; each is resolved case-insensitively below the
// program's folders. The first byte chooses the code page and the roots, the
// rest is the path after the root.
namespace {

void Touch(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fclose(f);
}

// A small tree, made once: names that differ only in case, a Korean name,
// a file where a folder could be, and a deep path.
const std::string& Tree() {
  static const std::string root = [] {
    const std::string r = FuzzFolder() + "tree";
    for (const char* d : {"", "/Data1", "/DATA1", "/data1", "/data1/Bitmap1", "/Data1/Bitmap1", "/Data1/Bitmap1/Map",
                          "/History", "/그림", "/ソフト", "/a", "/a/b", "/a/b/c", "/a/b/c/d", "/a/b/c/d/e", "/a/b/c/d/e/f"})
      if (mkdir((r + d).c_str(), 0755) != 0 && errno != EEXIST) std::abort();
    for (const char* f : {"/Data1/Bitmap1/Map/d1.BMP", "/Data1/Bitmap1/Map/D1.bmp", "/DATA1/only.txt",
                          "/data1/Bitmap1/lower.bmp", "/그림/지도.bmp", "/History/save", "/ソフト/run", "/a/b/c/d/e/f/deep",
                          "/a/b/c/d/e/f/Deep", "/README.TXT"})
      Touch(r + f);
    return r;
  }();
  return root;
}

bool Under(const std::string& p, const std::string& root) {
  return p == root || (p.size() > root.size() && p.compare(0, root.size(), root) == 0 && p[root.size()] == '/');
}

// Exists as named: the system reads a path only up to a NUL byte.
bool Exists(const std::string& real) {
  struct stat st;
  return real.find('\0') == std::string::npos && lstat(real.c_str(), &st) == 0;
}

std::string Parent(const std::string& real) { return real.substr(0, real.rfind('/')); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& tree = Tree();
  platform::SetCodepage((data[0] & 1) ? platform::Codepage::kCp932 : platform::Codepage::kCp949);
  std::vector<std::string> roots;
  switch ((data[0] >> 1) & 3) {
    case 0: roots = {tree}; break;
    case 1: roots = {tree + "/"}; break;
    case 2: roots = {tree + "/Data1", tree + "/a/b"}; break;
    default: roots = {tree + "/DATA1\\", tree}; break;
  }
  const std::string tail(reinterpret_cast<const char*>(data + 1), size - 1);
  // Mostly a path below the first root, sometimes the bytes alone (a root
  // that does not match, or none at all).
  const std::string path = (data[0] & 8) ? tail : roots[0] + ((data[0] & 16) ? "\\" : "/") + tail;

  const auto found = platform::ResolvePath(path, roots);
  const auto made = platform::ResolveNewPath(path, roots);
  // Nothing outside the tree is ever named, and a found path exists.
  if (found) FUZZ_CHECK(Under(*found, tree) && Exists(*found));
  if (made) {
    FUZZ_CHECK(made->find('\0') == std::string::npos);
    FUZZ_CHECK(Under(*made, tree) && Under(Parent(*made), tree) && platform::IsFolder(Parent(*made)));
  }
  // Both walk the same folders to the last name.
  if (found && made) FUZZ_CHECK(Parent(*found) == Parent(*made));
  // A found plain path resolves to itself: an exact name always wins.
  if (found) {
    bool ascii = true;
    for (char c : *found) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    const std::string real_roots[] = {tree};
    if (ascii) FUZZ_CHECK(platform::ResolvePath(*found, real_roots) == found);
  }
  return 0;
}

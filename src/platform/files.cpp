/*
 * Turns paths as a game spells them into real paths on a case-sensitive file system, and does
 * whole-file and folder jobs on real paths. A spelled path is normalised, cut at the first root it
 * starts with, converted to UTF-8 and split into names; Walk then tries the spelling as it stands,
 * next a kept earlier answer, and last a search folder by folder. Answers that needed a folded
 * name are shared in g_resolutions under its mutex, and their folder stamps decide whether they
 * still hold.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/system.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool IsSep(char c) { return c == '/' || c == '\\'; }

// "\" to "/", runs of separators to one.
std::string Normalise(std::string_view p) {
  std::string out;
  out.reserve(p.size());
  const Codepage cp = CurrentCodepage();
  for (size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    // The second byte of a double-byte character may be 0x5C ("ソ" in CP932)
    // and is no separator.
    if (IsLeadByte(static_cast<unsigned char>(c), cp) && i + 1 < p.size()) {
      out += c;
      out += p[++i];
      continue;
    }
    if (IsSep(c)) {
      if (!out.empty() && out.back() == '/') continue;
      out += '/';
    } else {
      out += c;
    }
  }
  return out;
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A folder searched for a name that differs in case from the game's
// spelling, as it stood when it was searched.
struct FolderStamp {
  std::string path;
  FileStamp stamp;
};

// Taken before the folder is listed: a change made during the listing then shows as a differing
// stamp later. Fails for a path that is no folder.
bool StampFolder(const std::string& folder, FolderStamp* stamp) {
  auto s = StampOf(folder);
  if (!s || !s->folder) return false;
  *stamp = {folder, *s};
  return true;
}

// An added, removed or renamed entry changes the folder's modification time, so an equal stamp
// means the search would end the same way. A folder that is gone counts as changed.
bool Unchanged(const FolderStamp& f) {
  auto now = StampOf(f.path);
  return now && now->Same(f.stamp);
}

bool Settled(const FolderStamp& f) { return f.stamp.settled; }

// The entry of folder whose name equals want: exactly, else ASCII case
// folded (the first in name order, so that the choice never varies; the
// folder searched then goes to searched).
std::optional<std::string> FindEntry(const std::string& folder, const std::string& want,
                                     std::vector<FolderStamp>* searched) {
  std::error_code ec;
  fs::path exact = fs::path(folder) / want;
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return want;
  FolderStamp stamp;
  if (!StampFolder(folder, &stamp)) return std::nullopt;
  std::optional<std::string> best;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    // Directory order is not fixed, so the smallest name is kept: with "DATA" and "Data" on disk
    // and "data" wanted, "DATA" wins.
    if (EqualIgnoringCase(name, want) && (!best || name < *best)) best = name;
  }
  if (best) searched->push_back(std::move(stamp));
  return best;
}

// Paths that needed a folded name are resolved again on every read of such
// a file (the game spells some folders unlike the disc), so each is kept
// and trusted while its file is there and no folder searched for it has
// changed since.
struct Resolution {
  std::string real;
  std::vector<FolderStamp> searched;
};

std::mutex g_resolutions_mutex;
std::unordered_map<std::string, std::shared_ptr<const Resolution>> g_resolutions;

// Checks the file system with the mutex released, so slow calls hold nobody up; the copied shared
// pointer keeps the entry alive if another thread drops it meanwhile.
std::optional<std::string> KeptResolution(const std::string& spelled) {
  std::shared_ptr<const Resolution> kept;
  {
    std::lock_guard<std::mutex> lock(g_resolutions_mutex);
    auto it = g_resolutions.find(spelled);
    if (it == g_resolutions.end()) return std::nullopt;
    kept = it->second;
  }
  struct stat st {};
  bool valid = lstat(kept->real.c_str(), &st) == 0;
  for (size_t i = 0; valid && i < kept->searched.size(); ++i) valid = Unchanged(kept->searched[i]);
  if (valid) return kept->real;
  std::lock_guard<std::mutex> lock(g_resolutions_mutex);
  // Another thread may have stored a fresh answer meanwhile; comparing pointers removes only the
  // one that was found stale.
  if (auto it = g_resolutions.find(spelled); it != g_resolutions.end() && it->second == kept) g_resolutions.erase(it);
  return std::nullopt;
}

// Keeps an answer only when every folder stamp is settled. Otherwise a further change could leave
// a stamp equal, so any older answer is dropped and the next call searches again.
void KeepResolution(const std::string& spelled, const std::string& real, std::vector<FolderStamp> searched) {
  std::lock_guard<std::mutex> lock(g_resolutions_mutex);
  if (std::all_of(searched.begin(), searched.end(), Settled)) {
    g_resolutions[spelled] = std::make_shared<const Resolution>(Resolution{real, std::move(searched)});
  } else {
    g_resolutions.erase(spelled);
  }
}

// Splits the path after its root into names; refuses "..".
struct Split {
  std::string root;  // the real root folder, without a trailing '/'
  std::vector<std::string> names;
};

// The first root that matches decides: a bad name after it gives nothing, and later roots are not
// tried. For root "/game/" and path "/game\Data\.\a.txt" the result is root "/game" with the names
// "Data" and "a.txt".
std::optional<Split> SplitUnderRoot(std::string_view path, std::span<const std::string> roots) {
  const std::string p = Normalise(path);
  for (const std::string& r : roots) {
    std::string root = Normalise(r);
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (root.empty()) continue;
    if (p.compare(0, root.size(), root) != 0) continue;
    // The root must end at a name boundary: root "/game" must not accept "/gamedata/x". Root "/"
    // is itself the separator.
    if (p.size() > root.size() && p[root.size()] != '/' && root != "/") continue;
    std::string rest = p.substr(root.size());
    // Converted before the split, as no byte of a multi-byte UTF-8 character equals '/'.
    if (!IsAscii(rest)) rest = ToUtf8(rest);
    Split s{root, {}};
    size_t i = 0;
    bool bad = false;
    while (i <= rest.size()) {
      size_t j = rest.find('/', i);
      if (j == std::string::npos) j = rest.size();
      std::string name = rest.substr(i, j - i);
      // The system would read a name only up to a NUL byte and take the
      // rest of it for nothing.
      if (name == ".." || name.find('\0') != std::string::npos) {
        bad = true;
        break;
      }
      if (!name.empty() && name != ".") s.names.push_back(name);
      i = j + 1;
    }
    if (bad) return std::nullopt;
    return s;
  }
  return std::nullopt;
}

// Follows the first count names; ResolveNewPath leaves the last one out. With root "/g", names
// "DATA" and "A.TXT" and "/g/data/a.txt" on disk, the direct look fails, the search finds "data"
// and then "a.txt", and the result is kept under "/g/DATA/A.TXT" with both folders' stamps.
std::optional<std::string> Walk(const std::string& root, const std::vector<std::string>& names, size_t count) {
  std::string spelled = root == "/" ? "" : root;
  for (size_t i = 0; i < count; ++i) spelled += "/" + names[i];
  if (count > 0) {
    // Spelled exactly as on disk, every name is its own exact match: one
    // look at the whole path instead of one per name.
    struct stat st {};
    if (lstat(spelled.c_str(), &st) == 0) return spelled;
    if (auto kept = KeptResolution(spelled)) return kept;
  }
  std::string real = root;
  std::error_code ec;
  if (!fs::is_directory(real, ec)) return std::nullopt;
  std::vector<FolderStamp> searched;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0 && !fs::is_directory(real, ec)) return std::nullopt;
    auto found = FindEntry(real, names[i], &searched);
    if (!found) return std::nullopt;
    real = (real == "/" ? "" : real) + "/" + *found;
  }
  if (!searched.empty()) KeepResolution(spelled, real, std::move(searched));
  return real;
}

}  // namespace

std::string ForwardSlashes(std::string_view path) {
  std::string out(path);
  const Codepage cp = CurrentCodepage();
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = out[i];
    if (IsLeadByte(c, cp) && i + 1 < out.size()) {
      ++i;
    } else if (c == '\\') {
      out[i] = '/';
    }
  }
  return out;
}

std::string ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "./";
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::optional<std::string> ResolvePath(std::string_view path, std::span<const std::string> roots) {
  auto s = SplitUnderRoot(path, roots);
  if (!s) return std::nullopt;
  return Walk(s->root, s->names, s->names.size());
}

std::optional<std::string> ResolveNewPath(std::string_view path, std::span<const std::string> roots) {
  auto s = SplitUnderRoot(path, roots);
  if (!s || s->names.empty()) return std::nullopt;
  auto parent = Walk(s->root, s->names, s->names.size() - 1);
  // Walk can return a plain file, because its direct look does not check the type.
  if (!parent || !IsFolder(*parent)) return std::nullopt;
  return (*parent == "/" ? "" : *parent) + "/" + s->names.back();
}

std::optional<FileStamp> StampOf(const std::string& real_path) {
  struct stat st {};
  if (stat(real_path.c_str(), &st) != 0) return std::nullopt;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  FileStamp f;
  f.device = st.st_dev;
  f.inode = st.st_ino;
  f.size = static_cast<uint64_t>(st.st_size);
  f.seconds = st.st_mtim.tv_sec;
  f.nanoseconds = st.st_mtim.tv_nsec;
  f.folder = S_ISDIR(st.st_mode);
  // Whole seconds are subtracted, so a difference of 3 is needed: changed at 100.9 and stamped at
  // 103.0 is settled, changed at 100.0 and stamped at 102.9 is not. A change time in the future is
  // not settled either.
  f.settled = now.tv_sec - st.st_mtim.tv_sec > 2;
  return f;
}

bool IsFolder(const std::string& real_path) {
  std::error_code ec;
  return fs::is_directory(real_path, ec);
}

bool IsFile(const std::string& real_path) {
  std::error_code ec;
  return fs::is_regular_file(real_path, ec);
}

bool MakeFolder(const std::string& real_path) {
  std::error_code ec;
  // create_directory returns false for a folder that already exists, so the second test turns that
  // into success. The parent must exist.
  return fs::create_directory(real_path, ec) || fs::is_directory(real_path, ec);
}

FileRead ReadRegularFile(const std::string& real_path, std::vector<uint8_t>* bytes, size_t max_bytes,
                         std::string* why) {
  std::string reason;
  // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer. Type and
  // size are then read from the descriptor, so they belong to the file that was opened.
  const int fd = open(real_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead::kMissing;
    if (why) *why = std::strerror(errno);
    return FileRead::kRefused;
  }
  struct stat st {};
  std::vector<uint8_t> data;
  if (fstat(fd, &st) != 0) {
    reason = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    reason = "not a regular file";
  } else if (static_cast<uint64_t>(st.st_size) > max_bytes) {
    reason = "larger than " + std::to_string(max_bytes) + " bytes";
  } else {
    data.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // read may deliver less than asked, so it repeats until the size seen by fstat is reached;
    // bytes appended later are left out. An interrupted call is retried.
    while (got < data.size()) {
      const ssize_t n = read(fd, data.data() + got, data.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) reason = std::strerror(errno);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    data.resize(got);  // a file that shrank while it was read
  }
  close(fd);
  if (!reason.empty()) {
    if (why) *why = reason;
    return FileRead::kRefused;
  }
  *bytes = std::move(data);
  return FileRead::kRead;
}

bool ReadWholeFile(const std::string& real_path, std::vector<uint8_t>* bytes, size_t max_bytes) {
  return ReadRegularFile(real_path, bytes, max_bytes) == FileRead::kRead;
}

bool WriteWholeFile(const std::string& real_path, std::span<const uint8_t> bytes) {
  std::FILE* f = std::fopen(real_path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose writes out what is still buffered, so its failure counts too. It stands first in the &&
  // so that the file is closed even after a short write.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

std::string MakeTempFolder(std::string_view prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern + "/";
}

// A path that does not exist counts as removed, since remove_all reports no error for it.
bool RemoveTree(const std::string& real_path) {
  std::error_code ec;
  fs::remove_all(real_path, ec);
  return !ec;
}

}  // namespace platform

/*
 * Replaces files by way of a temporary neighbour, and picks, makes and tests folders for a user's
 * data. ReplaceFile and FolderTakesFiles work through the current WriteLayer, while MakeFolderPath
 * calls the system directly. A layer that was put in is not owned here and must outlive its use.
 */
#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

class PosixWriteLayer : public WriteLayer {
 public:
  int Create(const std::string& path) override {
    // O_EXCL refuses an existing file, which is why both callers remove the name first.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  }
  long Write(int handle, const uint8_t* bytes, size_t n) override {
    ssize_t done;
    do done = ::write(handle, bytes, n);
    while (done < 0 && errno == EINTR);
    return static_cast<long>(done);
  }
  bool Sync(int handle) override { return ::fsync(handle) == 0; }
  bool Close(int handle) override { return ::close(handle) == 0; }
  bool Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0;
  }
  void Remove(const std::string& path) override { ::unlink(path.c_str()); }
};

WriteLayer* g_layer = nullptr;

}  // namespace

WriteLayer& SystemWriteLayer() {
  static PosixWriteLayer layer;
  return layer;
}

void SetWriteLayer(WriteLayer* layer) { g_layer = layer; }

bool ReplaceFile(const std::string& real_path, std::span<const uint8_t> bytes) {
  WriteLayer& fs = g_layer ? *g_layer : SystemWriteLayer();
  // Beside the file, so that the rename stays inside one file system.
  const std::string temp = real_path + ".new";
  fs.Remove(temp);
  const int handle = fs.Create(temp);
  if (handle < 0) return false;
  bool ok = true;
  size_t done = 0;
  // A write may take only part: if 4 of 10 bytes went out, the next turn offers the other 6.
  while (ok && done < bytes.size()) {
    const long n = fs.Write(handle, bytes.data() + done, bytes.size() - done);
    // Nothing written is a full disk as much as an error is.
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && fs.Sync(handle);
  // Close stands before ok so that the handle is released even after a failed write.
  ok = fs.Close(handle) && ok;
  ok = ok && fs.Rename(temp, real_path);
  if (!ok) fs.Remove(temp);
  return ok;
}

std::string UserDataFolder(const char* xdg_data_home, const char* home) {
  // A relative XDG value is to be ignored, as the base directory rules say.
  if (xdg_data_home && xdg_data_home[0] == '/') return std::string(xdg_data_home) + "/varnholt/";
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/varnholt/";
  return {};
}

bool FolderTakesFiles(const std::string& folder) {
  WriteLayer& fs = g_layer ? *g_layer : SystemWriteLayer();
  std::string probe = folder;
  if (!probe.empty() && probe.back() != '/') probe += '/';
  // The process id keeps two running copies from removing each other's probe.
  probe += ".write-test-" + std::to_string(::getpid());
  fs.Remove(probe);
  const int handle = fs.Create(probe);
  if (handle < 0) return false;
  fs.Close(handle);
  fs.Remove(probe);
  return true;
}

bool MakeFolderPath(const std::string& folder) {
  struct stat st {};
  // For /a/b this makes /a, then /a/b; starting at 1 steps over the leading slash.
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  // EEXIST is also what a plain file of that name gives, so the end result is checked to be a
  // folder.
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform

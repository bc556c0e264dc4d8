#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder of the running program, ending with '/'.
std::string ProgramFolder();

// Resolves a path the game built ("\" or "/" separators, doubled ones
// included, any ASCII case) to an existing file or folder under one of the
// roots. The roots are real folders; a path must start with one of them
// exactly, and the rest is matched one name at a time, ASCII case folded
// (an exact match wins). The part after the root is program text in the
// current code page and is converted to the file system's UTF-8. A ".."
// component, a name holding a NUL byte, a path outside every root or a
// missing entry gives nothing.
std::optional<std::string> ResolvePath(std::string_view path, std::span<const std::string> roots);

// Like ResolvePath for everything but the last name, which is returned as
// given (converted): the real path at which a new file or folder would be
// made. Nothing when the parent is missing or the last name is "." or "..".
std::optional<std::string> ResolveNewPath(std::string_view path, std::span<const std::string> roots);

// A path of program text with "/" for each "\\" that separates names (the
// second byte of a double-byte character keeps its value), for messages and
// for the file system.
std::string ForwardSlashes(std::string_view path);

// Real file system paths from here on.
bool IsFolder(const std::string& real_path);
bool IsFile(const std::string& real_path);
bool MakeFolder(const std::string& real_path);

// What tells a file's contents apart without reading them: the same file,
// unchanged, keeps its stamp. A stamp taken within two seconds of the last
// change is not settled: a change within the file system's clock tick could
// leave it as it was.
struct FileStamp {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t seconds = 0, nanoseconds = 0;
  bool folder = false;
  bool settled = false;
  bool Same(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && seconds == o.seconds &&
           nanoseconds == o.nanoseconds && folder == o.folder;
  }
};
// Nothing when the path names nothing (links are followed).
std::optional<FileStamp> StampOf(const std::string& real_path);

// Reads a whole regular file (a FIFO or a device in a file's place would
// block the reader or never end). Missing is told apart from refused: a file
// that exists but cannot be opened or read, is no regular file or is larger
// than max_bytes; why, when given, then says which.
enum class FileRead { kRead, kMissing, kRefused };
FileRead ReadRegularFile(const std::string& real_path, std::vector<uint8_t>* bytes, size_t max_bytes,
                         std::string* why = nullptr);
// The same, true only when the file was read.
bool ReadWholeFile(const std::string& real_path, std::vector<uint8_t>* bytes, size_t max_bytes = 64u << 20);
// Writes a whole file (replacing it); false on any failure.
bool WriteWholeFile(const std::string& real_path, std::span<const uint8_t> bytes);

// A new empty folder under the system's temporary folder, ending with '/';
// empty on failure. RemoveTree deletes a folder and everything in it.
std::string MakeTempFolder(std::string_view prefix);
bool RemoveTree(const std::string& real_path);

}  // namespace platform

#pragma once

// Replacing a file so that it is never lost: the new bytes go to a
// temporary file in the same folder, every write is checked, the file is
// flushed to the disk and closed, and only then renamed over the old one.
// On any failure the old file stays byte for byte and the temporary one
// is removed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// The file system calls a safe write makes. Tests put in a layer that
// fails one of them (a full disk, a folder that refuses new files).
class WriteLayer {
 public:
  virtual ~WriteLayer() = default;
  // A handle (0 or more), or -1 when the file cannot be made.
  virtual int Create(const std::string& real_path) = 0;
  // The bytes it wrote (fewer on a full disk), -1 on an error.
  virtual long Write(int handle, const uint8_t* bytes, size_t n) = 0;
  // Flushes to the disk; false when that failed.
  virtual bool Sync(int handle) = 0;
  virtual bool Close(int handle) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& real_path) = 0;
};

// The system's own layer.
WriteLayer& SystemWriteLayer();
// The layer ReplaceFile uses; null puts the system's back.
void SetWriteLayer(WriteLayer* layer);

// False, with the old file untouched, when any step failed.
bool ReplaceFile(const std::string& real_path, std::span<const uint8_t> bytes);

// The folder a user's data of this program lives in, ending with '/':
// $XDG_DATA_HOME/varnholt/, else ~/.local/share/varnholt/ (from the two
// values given); empty when neither is set.
std::string UserDataFolder(const char* xdg_data_home, const char* home);

// True when a file can be made and removed in the folder (through the
// write layer, so that a test can refuse it).
bool FolderTakesFiles(const std::string& real_folder);

// Makes a folder and the folders above it that are missing.
bool MakeFolderPath(const std::string& real_folder);

}  // namespace platform

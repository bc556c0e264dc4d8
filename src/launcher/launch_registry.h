#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// The predefined roots of the registry.
enum class RegistryRoot {
  kClassesRoot,
  kCurrentUser,
  kLocalMachine,
  kUsers,
  kPerformanceData,
  kCurrentConfig,
  kDynData,
};

struct RegistryRootName {
  const char* name;
  RegistryRoot root;
};

inline constexpr RegistryRootName RegistryRootNames[] = {
    {"HKEY_CLASSES_ROOT", RegistryRoot::kClassesRoot},
    {"HKEY_CURRENT_USER", RegistryRoot::kCurrentUser},
    {"HKEY_LOCAL_MACHINE", RegistryRoot::kLocalMachine},
    {"HKEY_USERS", RegistryRoot::kUsers},
    {"HKEY_PERFORMANCE_DATA", RegistryRoot::kPerformanceData},
    {"HKEY_CURRENT_CONFIG", RegistryRoot::kCurrentConfig},
    {"HKEY_DYN_DATA", RegistryRoot::kDynData},
};

// The root a name stands for, matched ignoring case; none when it is not in
// the table.
std::optional<RegistryRoot> FindRegistryRoot(std::string_view name);

// The name of the game's settings store, the stand-in for the registry that
// both programs read.
inline constexpr const char* kGameStoreName = "varnholt";

// The registry as the launcher reads it, from the settings store: a key is
// a section named by its path below HKEY_LOCAL_MACHINE (the game's values
// live there), or by the root's name, a backslash and its path for the other
// roots. A key exists when its section or a section of one of its subkeys
// does. Nothing is ever written.
class RegistryView {
 public:
  explicit RegistryView(std::string store_file) : file_(std::move(store_file)) {}

  bool KeyExists(RegistryRoot root, std::string_view subkey) const;
  // The value as text, when it and a terminator fit in size bytes; false
  // when the key or value is missing or the value does not fit.
  bool ReadValue(RegistryRoot root, std::string_view subkey, std::string_view name, size_t size,
                 std::string* value) const;

 private:
  std::string SectionOf(RegistryRoot root, std::string_view subkey) const;

  std::string file_;
};

}  // namespace launcher

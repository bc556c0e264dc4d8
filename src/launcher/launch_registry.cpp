/*
 * Presents a settings file as a read-only registry. KeyExists and ReadValue both name their
 * section through SectionOf, so they agree on where a key lives.
 */
#include "launcher/launch_registry.h"

#include "launcher/ini_file.h"
#include "platform/settings.h"

namespace launcher {

std::optional<RegistryRoot> FindRegistryRoot(std::string_view name) {
  for (const RegistryRootName& r : RegistryRootNames)
    if (EqualIgnoringCase(name, r.name)) return r.root;
  return std::nullopt;
}

// Outer backslashes are dropped: "\Soft\App\" gives "Soft\App" under kLocalMachine and
// "HKEY_USERS\Soft\App" under kUsers.
std::string RegistryView::SectionOf(RegistryRoot root, std::string_view subkey) const {
  while (!subkey.empty() && subkey.front() == '\\') subkey.remove_prefix(1);
  while (!subkey.empty() && subkey.back() == '\\') subkey.remove_suffix(1);
  if (root == RegistryRoot::kLocalMachine) return std::string(subkey);
  std::string section;
  for (const RegistryRootName& r : RegistryRootNames)
    if (r.root == root) section = r.name;
  if (!subkey.empty()) section += "\\" + std::string(subkey);
  return section;
}

bool RegistryView::KeyExists(RegistryRoot root, std::string_view subkey) const {
  const std::string key = SectionOf(root, subkey);
  // A root opens without a subkey, as the system's roots always do.
  if (key.empty() || (root != RegistryRoot::kLocalMachine && key.find('\\') == std::string::npos)) return true;
  for (const std::string& section : platform::ReadSettingSections(file_)) {
    if (section.size() < key.size()) continue;
    if (!EqualIgnoringCase(std::string_view(section).substr(0, key.size()), key)) continue;
    // The match must end at a path boundary: "Soft\App" is found through "Soft\App\Run" but not
    // through "Soft\Apple".
    if (section.size() == key.size() || section[key.size()] == '\\') return true;
  }
  return false;
}

bool RegistryView::ReadValue(RegistryRoot root, std::string_view subkey, std::string_view name, size_t size,
                             std::string* value) const {
  std::string text;
  if (!platform::ReadSetting(file_, SectionOf(root, subkey), name, &text)) return false;
  // One byte is kept for the terminator, so size 1024 takes up to 1023 bytes. On failure *value
  // stays unchanged.
  if (text.size() + 1 > size) return false;
  *value = std::move(text);
  return true;
}

}  // namespace launcher

#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace readers {

// The text of an INI file read the way the launcher's system reads one: CR
// LF, LF and a bare CR end lines; sections and keys are found ignoring ASCII
// case (the second byte of a double-byte character is never folded), the
// first of several equal sections or keys counts, blanks around keys and
// values are dropped, and a value in matching single or double quotes loses
// them. Lines starting with ';' are comments.
class IniFile {
 public:
  void LoadText(std::string_view text);

  // The value, or the default for a missing key, cut to size - 1 bytes (the
  // buffer size including its terminator). size 0 gives nothing.
  std::string GetString(std::string_view section, std::string_view key, std::string_view fallback,
                        size_t size) const;
  // The value read as a number: blanks, a sign, an optional 0x, 0o or 0b
  // base and as many digits as follow; no digits give 0. A missing or empty
  // value gives the default.
  int GetInt(std::string_view section, std::string_view key, int fallback) const;
  // True when the text held no section at all (a missing file included).
  bool Empty() const { return sections_.empty(); }

 private:
  struct Entry {
    size_t section;  // index into sections_
    std::string key, value;
  };
  const Entry* Find(std::string_view section, std::string_view key) const;

  std::vector<Entry> entries_;
  std::vector<std::string> sections_;
  // Folded names: a section's first index; (section, key) to its first entry.
  std::unordered_map<std::string, size_t> section_index_;
  std::unordered_map<std::string, size_t> entry_index_;
};

}  // namespace readers

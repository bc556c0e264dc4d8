#include "readers/ini_file.h"

#include <cstdint>

#include "platform/codepage.h"

namespace readers {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// A name as the comparison sees it: ASCII letters in one case, the second
// byte of a double-byte character as it is. Two names are equal ignoring
// case exactly when their folded forms are equal.
std::string Fold(std::string_view name) {
  std::string out(name);
  const platform::Codepage cp = platform::CurrentCodepage();
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = out[i];
    if (platform::IsLeadByte(c, cp) && i + 1 < out.size()) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    }
  }
  return out;
}

std::string EntryKey(size_t section, std::string_view key) {
  std::string k(reinterpret_cast<const char*>(&section), sizeof section);
  return k += Fold(key);
}

}  // namespace

void IniFile::LoadText(std::string_view text) {
  entries_.clear();
  sections_.clear();
  section_index_.clear();
  entry_index_.clear();
  bool in_section = false;
  while (!text.empty()) {
    // CR LF, LF and a bare CR each end a line.
    size_t nl = text.find_first_of("\r\n");
    std::string_view line = Trim(text.substr(0, nl));
    if (nl != std::string_view::npos && text[nl] == '\r' && nl + 1 < text.size() && text[nl + 1] == '\n') ++nl;
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      sections_.emplace_back(Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
      section_index_.emplace(Fold(sections_.back()), sections_.size() - 1);  // the first of a name stays
      in_section = true;
      continue;
    }
    size_t eq = line.find('=');
    if (!in_section || eq == std::string_view::npos) continue;
    std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) continue;
    entries_.push_back({sections_.size() - 1, std::string(key), std::string(Unquote(Trim(line.substr(eq + 1))))});
    entry_index_.emplace(EntryKey(sections_.size() - 1, key), entries_.size() - 1);
  }
}

const IniFile::Entry* IniFile::Find(std::string_view section, std::string_view key) const {
  // Only the first section of a name is looked at, as the system does; the
  // indexes make each look-up cheap however long the file is.
  const auto s = section_index_.find(Fold(section));
  if (s == section_index_.end()) return nullptr;
  const auto e = entry_index_.find(EntryKey(s->second, key));
  return e == entry_index_.end() ? nullptr : &entries_[e->second];
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view fallback,
                               size_t size) const {
  if (size == 0) return {};
  const Entry* e = Find(section, key);
  std::string_view v = e ? std::string_view(e->value) : Trim(fallback);
  if (v.size() > size - 1) v = v.substr(0, size - 1);
  return std::string(v);
}

int IniFile::GetInt(std::string_view section, std::string_view key, int fallback) const {
  const Entry* e = Find(section, key);
  if (!e || e->value.empty()) return fallback;
  std::string_view v = e->value;
  size_t i = 0;
  while (i < v.size() && IsBlank(v[i])) ++i;
  bool negative = false;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
  int base = 10;
  if (i + 1 < v.size() && v[i] == '0') {
    const char p = v[i + 1];
    if (p == 'x' || p == 'X') base = 16;
    if (p == 'o' || p == 'O') base = 8;
    if (p == 'b' || p == 'B') base = 2;
    if (base != 10) i += 2;
  }
  uint32_t n = 0;
  for (; i < v.size() && DigitValue(v[i]) < base; ++i) n = n * base + DigitValue(v[i]);
  return static_cast<int>(negative ? 0u - n : n);
}

}  // namespace readers

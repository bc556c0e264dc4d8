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

}  // namespace

void IniFile::LoadText(std::string_view text) {
  entries_.clear();
  sections_.clear();
  bool in_section = false;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = Trim(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      sections_.emplace_back(Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
      in_section = true;
      continue;
    }
    size_t eq = line.find('=');
    if (!in_section || eq == std::string_view::npos) continue;
    std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) continue;
    entries_.push_back({sections_.size() - 1, std::string(key), std::string(Unquote(Trim(line.substr(eq + 1))))});
  }
}

const IniFile::Entry* IniFile::Find(std::string_view section, std::string_view key) const {
  // Only the first section of a name is looked at, as the system does.
  size_t index = sections_.size();
  for (size_t i = 0; i < sections_.size(); ++i)
    if (platform::EqualIgnoringCase(sections_[i], section)) {
      index = i;
      break;
    }
  if (index == sections_.size()) return nullptr;
  for (const Entry& e : entries_)
    if (e.section == index && platform::EqualIgnoringCase(e.key, key)) return &e;
  return nullptr;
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

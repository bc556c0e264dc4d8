#include "platform/settings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/system.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Blanks at either end are escaped too, since reading trims them (a value
// typed as "Name = value" reads as "value").
std::string Escape(std::string_view v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    unsigned char c = v[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F || (c == ' ' && (i == 0 || i + 1 == v.size()))) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A backslash that starts no known escape stays as it is, so that a value
// typed by hand ("D:\") reads as written.
std::string Unescape(std::string_view v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    if (c != '\\' || i + 1 >= v.size()) {
      out += c;
      continue;
    }
    char n = v[i + 1];
    if (n == '\\') {
      out += '\\';
      ++i;
    } else if (n == 'n') {
      out += '\n';
      ++i;
    } else if (n == 'r') {
      out += '\r';
      ++i;
    } else if (n == 'x' && i + 3 < v.size() && HexDigit(v[i + 2]) >= 0 && HexDigit(v[i + 3]) >= 0) {
      out += static_cast<char>(HexDigit(v[i + 2]) * 16 + HexDigit(v[i + 3]));
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

struct Line {
  std::string text;     // the line as it stands in the file
  std::string section;  // section it belongs to
  std::string name;     // empty for section headers, comments and blanks
};

std::vector<Line> ParseFile(const std::string& file, bool* exists) {
  std::vector<Line> lines;
  std::ifstream in(file, std::ios::binary);
  *exists = static_cast<bool>(in);
  if (!in) return lines;
  std::string section;
  std::string text;
  while (std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Line line{text, section, {}};
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '[' && t.back() == ']') {
      section = std::string(Trim(t.substr(1, t.size() - 2)));
      line.section = section;
    } else if (!t.empty() && t.front() != '#' && t.front() != ';') {
      size_t eq = text.find('=');
      if (eq != std::string::npos) line.name = std::string(Trim(std::string_view(text).substr(0, eq)));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

bool IsHeader(const Line& l) {
  std::string_view t = Trim(l.text);
  return !t.empty() && t.front() == '[' && t.back() == ']';
}

bool ValidName(std::string_view s) {
  if (s.empty() || Trim(s) != s) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c == '=' || c == '[' || c == ']') return false;
  return true;
}

}  // namespace

std::string SettingsFilePath(std::string_view program) {
  if (const char* over = std::getenv("VARNHOLT_SETTINGS"); over && *over) return over;
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    base = ".config";
  }
  return base + "/" + std::string(program) + "/settings.ini";
}

std::vector<std::string> ReadSettingSections(const std::string& file) {
  bool exists = false;
  std::vector<std::string> sections;
  for (const Line& l : ParseFile(file, &exists))
    if (IsHeader(l)) sections.push_back(l.section);
  return sections;
}

bool ReadSetting(const std::string& file, std::string_view section, std::string_view name, std::string* value) {
  bool exists = false;
  for (const Line& l : ParseFile(file, &exists)) {
    if (l.name.empty() || !EqualIgnoringCase(l.section, section) || !EqualIgnoringCase(l.name, name)) continue;
    size_t eq = l.text.find('=');
    *value = Unescape(Trim(std::string_view(l.text).substr(eq + 1)));
    return true;
  }
  return false;
}

bool WriteSetting(const std::string& file, std::string_view section, std::string_view name, std::string_view value) {
  if (!ValidName(name) || !ValidName(section)) return false;
  bool exists = false;
  std::vector<Line> lines = ParseFile(file, &exists);
  const std::string entry = std::string(name) + "=" + Escape(value);
  bool done = false;
  for (Line& l : lines) {
    if (!l.name.empty() && EqualIgnoringCase(l.section, section) && EqualIgnoringCase(l.name, name)) {
      l.text = entry;
      done = true;
      break;
    }
  }
  if (!done) {
    // After the last line of the section, or in a new section at the end.
    int last = -1;
    for (size_t i = 0; i < lines.size(); ++i)
      if (EqualIgnoringCase(lines[i].section, section) && (IsHeader(lines[i]) || !Trim(lines[i].text).empty()))
        last = static_cast<int>(i);
    if (last >= 0) {
      lines.insert(lines.begin() + last + 1, Line{entry, std::string(section), std::string(name)});
    } else {
      if (!lines.empty() && !Trim(lines.back().text).empty()) lines.push_back(Line{"", {}, {}});
      lines.push_back(Line{"[" + std::string(section) + "]", std::string(section), {}});
      lines.push_back(Line{entry, std::string(section), std::string(name)});
    }
  }

  std::error_code ec;
  fs::path path(file);
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const std::string temp = file + ".tmp" + std::to_string(static_cast<long>(getpid()));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const Line& l : lines) out << l.text << '\n';
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool ReadSettingNumber(const std::string& file, std::string_view section, std::string_view name, long long* value) {
  std::string text;
  if (!ReadSetting(file, section, name, &text)) return false;
  std::string_view t = Trim(text);
  if (t.empty()) return false;
  std::string s(t);
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  *value = v;
  return true;
}

bool WriteSettingNumber(const std::string& file, std::string_view section, std::string_view name, long long value) {
  return WriteSetting(file, section, name, std::to_string(value));
}

}  // namespace platform

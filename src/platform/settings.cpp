#include "platform/settings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/files.h"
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

// A settings file is a few hundred bytes; anything far larger is not one.
constexpr size_t kMaxSettingsBytes = 1 << 20;

// A file that exists but cannot be read is not the same as a missing one:
// writing must then leave it alone.
FileRead ReadFileText(const std::string& file, std::string* text, std::string* why) {
  std::vector<uint8_t> bytes;
  const FileRead read = ReadRegularFile(file, &bytes, kMaxSettingsBytes, why);
  text->assign(bytes.begin(), bytes.end());
  return read;
}

std::vector<Line> ParseText(std::string_view text) {
  std::vector<Line> lines;
  std::string section;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string raw(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line{raw, section, {}};
    std::string_view t = Trim(raw);
    if (!t.empty() && t.front() == '[' && t.back() == ']') {
      section = std::string(Trim(t.substr(1, t.size() - 2)));
      line.section = section;
    } else if (!t.empty() && t.front() != '#' && t.front() != ';') {
      size_t eq = raw.find('=');
      if (eq != std::string::npos) line.name = std::string(Trim(std::string_view(raw).substr(0, eq)));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The lines of a file for reading: none when it is missing or unreadable
// (said once on standard error for an unreadable one).
std::vector<Line> ParseFile(const std::string& file) {
  std::string text, why;
  const FileRead state = ReadFileText(file, &text, &why);
  if (state == FileRead::kRefused) std::fprintf(stderr, "settings: cannot read %s: %s\n", file.c_str(), why.c_str());
  return state == FileRead::kRead ? ParseText(text) : std::vector<Line>{};
}

// Where a write goes: through symbolic links to the file they name, so that
// the link stays a link and its target gets the value.
std::string WriteTarget(const std::string& file) {
  std::string target = file;
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hops) {
    const fs::path link = fs::read_symlink(target, ec);
    if (ec) break;
    target = (link.is_absolute() ? link : fs::path(target).parent_path() / link).string();
  }
  return target;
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
  std::vector<std::string> sections;
  for (const Line& l : ParseFile(file))
    if (IsHeader(l)) sections.push_back(l.section);
  return sections;
}

bool ReadSetting(const std::string& file, std::string_view section, std::string_view name, std::string* value) {
  for (const Line& l : ParseFile(file)) {
    if (l.name.empty() || !EqualIgnoringCase(l.section, section) || !EqualIgnoringCase(l.name, name)) continue;
    size_t eq = l.text.find('=');
    *value = Unescape(Trim(std::string_view(l.text).substr(eq + 1)));
    return true;
  }
  return false;
}

bool WriteSetting(const std::string& file, std::string_view section, std::string_view name, std::string_view value) {
  if (!ValidName(name) || !ValidName(section)) return false;
  const std::string target = WriteTarget(file);
  std::string text, why;
  if (ReadFileText(target, &text, &why) == FileRead::kRefused) {
    // Replacing it would lose every other value it holds.
    std::fprintf(stderr, "settings: cannot read %s (%s), so nothing is written to it\n", target.c_str(), why.c_str());
    return false;
  }
  std::vector<Line> lines = ParseText(text);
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
  fs::path path(target);
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const std::string temp = target + ".tmp" + std::to_string(static_cast<long>(getpid()));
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
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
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

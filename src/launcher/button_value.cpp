/*
 * Turns the comma-separated text of a button's INI value into a layout. Both parsers split the
 * value into views of the caller's text, check the number of pieces, then convert the four
 * placement numbers. The first check that fails gives nothing, so a half-filled layout is not
 * returned.
 */
#include "launcher/button_value.h"

#include <vector>

namespace launcher {
namespace {

constexpr size_t kImageNameMax = 12;
constexpr size_t kNumberMax = 5;
constexpr size_t kCaptionMax = 31;

std::vector<std::string_view> SplitCommas(std::string_view v) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t comma = v.find(',');
    // Without a further comma the whole rest becomes the last piece, so "a,b," gives three pieces,
    // the third empty.
    parts.push_back(v.substr(0, comma));
    if (comma == std::string_view::npos) return parts;
    v.remove_prefix(comma + 1);
  }
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The limit of five characters includes the minus sign, so results run from -9999 to 99999 and n
// cannot overflow.
std::optional<int> Number(std::string_view s) {
  s = Trim(s);
  if (s.empty() || s.size() > kNumberMax) return std::nullopt;
  const bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return negative ? -n : n;
}

// The caller must have checked that parts holds four pieces from first on.
std::optional<platform::Rect> Placement(const std::vector<std::string_view>& parts, size_t first) {
  auto x = Number(parts[first]), y = Number(parts[first + 1]);
  auto w = Number(parts[first + 2]), h = Number(parts[first + 3]);
  if (!x || !y || !w || !h) return std::nullopt;
  return platform::MakeRect(*x, *y, *w, *h);
}

}  // namespace

std::optional<BmpButtonLayout> ParseBmpValue(std::string_view value) {
  const auto parts = SplitCommas(value);
  if (parts.size() != 8) return std::nullopt;
  BmpButtonLayout layout;
  for (int k = 0; k < 4; ++k) {
    std::string_view name = Trim(parts[k]);
    if (name.size() > kImageNameMax) return std::nullopt;
    layout.images[k] = std::string(name);
  }
  auto rect = Placement(parts, 4);
  if (!rect) return std::nullopt;
  layout.rect = *rect;
  return layout;
}

std::optional<TextButtonLayout> ParseTextValue(std::string_view value) {
  const auto parts = SplitCommas(value);
  // The caption keeps its blanks; a comma inside it makes a sixth piece and fails the value.
  if (parts.size() != 5 || parts[0].size() > kCaptionMax) return std::nullopt;
  auto rect = Placement(parts, 1);
  if (!rect) return std::nullopt;
  return TextButtonLayout{std::string(parts[0]), *rect};
}

}  // namespace launcher

#pragma once

// The key codes of key messages: the codes the game compares against, with
// the names play-test scripts use for them. Letters and digits are their
// upper-case ASCII codes.

#include <cstdint>
#include <iterator>
#include <string_view>

namespace platform::keys {

constexpr uint32_t kBackspace = 8;
constexpr uint32_t kTab = 9;
constexpr uint32_t kReturn = 13;
constexpr uint32_t kShift = 16;
constexpr uint32_t kControl = 17;
constexpr uint32_t kEscape = 27;
constexpr uint32_t kSpace = 32;
constexpr uint32_t kPageUp = 33;
constexpr uint32_t kPageDown = 34;
constexpr uint32_t kEnd = 35;
constexpr uint32_t kHome = 36;
constexpr uint32_t kLeft = 37;
constexpr uint32_t kUp = 38;
constexpr uint32_t kRight = 39;
constexpr uint32_t kDown = 40;
constexpr uint32_t kInsert = 45;
constexpr uint32_t kDelete = 46;
constexpr uint32_t k0 = '0';
constexpr uint32_t kA = 'A';
constexpr uint32_t kNumpad0 = 96;
constexpr uint32_t kF1 = 112;
constexpr uint32_t kF5 = 116;
constexpr uint32_t kF12 = 123;

struct NamedKey {
  const char* name;
  uint32_t code;
};

// The keys that have a name of their own; letters, digits, keypad digits and
// function keys are named by LetterOrDigit and FunctionKey below.
inline constexpr NamedKey kNamed[] = {
    {"backspace", kBackspace}, {"tab", kTab},     {"return", kReturn},     {"shift", kShift},
    {"control", kControl},     {"escape", kEscape}, {"space", kSpace},     {"pageup", kPageUp},
    {"pagedown", kPageDown},   {"end", kEnd},     {"home", kHome},         {"left", kLeft},
    {"up", kUp},               {"right", kRight}, {"down", kDown},         {"insert", kInsert},
    {"delete", kDelete},
};

// The code of a key name: a name of kNamed, one letter or digit ("a", "7"),
// "numpad0" to "numpad9", or "f1" to "f12"; 0 for anything else.
constexpr uint32_t KeyByName(std::string_view name) {
  for (const NamedKey& k : kNamed)
    if (name == k.name) return k.code;
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return kA + (c - 'a');
    if (c >= '0' && c <= '9') return k0 + (c - '0');
    return 0;
  }
  if (name.size() == 7 && name.substr(0, 6) == "numpad" && name[6] >= '0' && name[6] <= '9')
    return kNumpad0 + (name[6] - '0');
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12 && name[1] != '0') return kF1 + (n - 1);
  }
  return 0;
}

}  // namespace platform::keys

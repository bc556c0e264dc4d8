// Play-test scripts name keys; each name gives its one code.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/keys.h"

namespace {

namespace keys = platform::keys;

// The literals 96, 105 and 121 are written out, so these rows pin the numbers themselves; rows
// that use a constant from keys.h follow any change made there.
TEST(KeyNames, NamesGiveTheirCodes) {
  const struct {
    const char* name;
    uint32_t code;
  } cases[] = {
      {"escape", keys::kEscape}, {"return", keys::kReturn}, {"space", keys::kSpace}, {"left", keys::kLeft},
      {"down", keys::kDown},     {"control", keys::kControl}, {"a", 'A'},          {"z", 'Z'},
      {"0", '0'},                {"9", '9'},                {"numpad0", 96},        {"numpad9", 105},
      {"f1", keys::kF1},         {"f5", keys::kF5},         {"f10", 121},           {"f12", keys::kF12},
  };
  for (const auto& c : cases) EXPECT_EQ(keys::KeyByName(c.name), c.code) << c.name;
}

TEST(KeyNames, OtherWordsGiveNoCode) {
  // Matching is exact and case-sensitive, and 0 means no key. "f01", "f1x" and "numpad10" are
  // words that a loose number parser would take for f1 or a keypad digit.
  for (const char* name : {"", "Escape", "A", "f0", "f01", "f13", "f1x", "numpad", "numpad10", "esc", "-", "ff"})
    EXPECT_EQ(keys::KeyByName(name), 0u) << '"' << name << '"';
}

TEST(KeyNames, NoNameOrCodeIsUsedTwice) {
  std::set<std::string> names;
  std::set<uint32_t> codes;
  for (const keys::NamedKey& k : keys::kNamed) {
    // insert().second is false when the value is already in the set, so a duplicate fails here and
    // is named.
    EXPECT_TRUE(names.insert(k.name).second) << k.name;
    EXPECT_TRUE(codes.insert(k.code).second) << k.name;
    // Named keys never shadow a letter, digit, keypad digit or function key.
    EXPECT_FALSE(k.code >= '0' && k.code <= '9') << k.name;
    EXPECT_FALSE(k.code >= 'A' && k.code <= 'Z') << k.name;
    // One span covers all codes from kNumpad0 to kF12, so a named key between the keypad digits
    // and the function keys fails too.
    EXPECT_FALSE(k.code >= keys::kNumpad0 && k.code <= keys::kF12) << k.name;
  }
}

}  // namespace

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/codepage.h"
#include "platform/system.h"

// Program text and file names cross between the code pages and UTF-8 at the
// files layer, the text drawing and the launcher's folder names. The first
// byte chooses the code page, the rest is text read both ways.
namespace {

using platform::Codepage;

// ASCII letters raised, the second byte of a double-byte character kept.
std::string Upper(std::string_view s, Codepage cp) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = out[i];
    if (platform::IsLeadByte(c, cp) && i + 1 < out.size()) {
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 32);
    }
  }
  return out;
}

// The single-byte characters of program text other than '?', in order: what
// must pass through a conversion unchanged.
std::string PlainAscii(std::string_view s, Codepage cp) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = s[i];
    if (platform::IsLeadByte(c, cp) && i + 1 < s.size()) {
      ++i;
    } else if (c < 0x80 && c != '?') {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Well-formed UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = s[i];
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) {
      const unsigned char t = s[i + k];
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

std::string UtfAscii(std::string_view s) {
  std::string out;
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x80 && c != '?') out += c;
  return out;
}

bool IsSubsequence(std::string_view part, std::string_view whole) {
  size_t j = 0;
  for (char c : whole)
    if (j < part.size() && part[j] == c) ++j;
  return j == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Codepage cp = (data[0] & 1) ? Codepage::kCp932 : Codepage::kCp949;
  platform::SetCodepage(cp);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  // Program text to UTF-8: well formed, one code point at most per byte,
  // ASCII only from ASCII bytes, plain ASCII unchanged, and stable after
  // one round.
  const std::u32string points = platform::Decode(text, cp);
  FUZZ_CHECK(points.size() <= text.size());
  const std::string utf8 = platform::ToUtf8(text, cp);
  FUZZ_CHECK(IsUtf8(utf8));
  FUZZ_CHECK(IsSubsequence(UtfAscii(utf8), UtfAscii(text)));
  const std::string once = platform::FromUtf8(utf8, cp);
  if (UtfAscii(text).size() == text.size()) FUZZ_CHECK(utf8 == text && once == text);
  FUZZ_CHECK(platform::FromUtf8(platform::ToUtf8(once, cp), cp) == once);

  // The same bytes as a UTF-8 name from the file system: ASCII passes
  // unchanged and nothing else turns into ASCII (an overlong "/" or "."
  // would make a separator or a climb out of a folder).
  const std::string back = platform::FromUtf8(text, cp);
  FUZZ_CHECK(PlainAscii(back, cp) == UtfAscii(text));
  FUZZ_CHECK(platform::FromUtf8(platform::ToUtf8(back, cp), cp) == back);

  // Case is ignored for ASCII letters only, never inside a double-byte
  // character.
  FUZZ_CHECK(platform::EqualIgnoringCase(text, text));
  const std::string upper = Upper(text, cp);
  FUZZ_CHECK(platform::EqualIgnoringCase(text, upper) && platform::EqualIgnoringCase(upper, text));
  return 0;
}

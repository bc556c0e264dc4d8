// Conversion between the programs' byte strings and Unicode, through the C
// library's converters (UHC is the full CP949).
#include <iconv.h>

#include <cerrno>
#include <mutex>

#include "platform/system.h"

namespace platform {
namespace {

const char* IconvName(Codepage cp) { return cp == Codepage::kCp949 ? "CP949" : "CP932"; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one character at a time so that a bad byte costs one U+FFFD and the
// rest of the text survives.
char32_t DecodeOne(iconv_t cd, const char* p, size_t avail, size_t* used) {
  for (size_t n = 1; n <= 2 && n <= avail; ++n) {
    char32_t out = 0;
    char* in = const_cast<char*>(p);
    size_t in_left = n;
    char* outp = reinterpret_cast<char*>(&out);
    size_t out_left = sizeof(out);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &in_left, &outp, &out_left) != static_cast<size_t>(-1) && in_left == 0 &&
        out_left == 0) {
      *used = n;
      return out;
    }
  }
  *used = 1;
  return U'\uFFFD';
}

// The code point of the well-formed UTF-8 sequence at text[i] and its length;
// 0 for a malformed one (a stray or missing continuation byte, an overlong
// form, a surrogate, a value past U+10FFFF), so that no ASCII byte can be
// hidden in a longer form.
size_t NextUtf8(std::string_view text, size_t i, char32_t* cpnt) {
  const unsigned char b = text[i];
  if (b < 0x80) {
    *cpnt = b;
    return 1;
  }
  size_t n = 0;
  char32_t c = 0, least = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, c = b & 0x1F, least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, c = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, c = b & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const unsigned char t = text[i + k];
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *cpnt = c;
  return n;
}

struct Converter {
  std::mutex mutex;
  iconv_t to_u32 = reinterpret_cast<iconv_t>(-1);
  iconv_t from_u32 = reinterpret_cast<iconv_t>(-1);
};

Converter& ConverterFor(Codepage cp) {
  static Converter c949, c932;
  Converter& c = cp == Codepage::kCp949 ? c949 : c932;
  std::lock_guard lock(c.mutex);
  if (c.to_u32 == reinterpret_cast<iconv_t>(-1)) c.to_u32 = iconv_open("UTF-32LE", IconvName(cp));
  if (c.from_u32 == reinterpret_cast<iconv_t>(-1)) c.from_u32 = iconv_open(IconvName(cp), "UTF-32LE");
  return c;
}

}  // namespace

bool IsLeadByte(unsigned char b, Codepage cp) {
  if (cp == Codepage::kCp949) return b >= 0x81 && b <= 0xFE;
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const Codepage cp = CurrentCodepage();
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (IsLeadByte(x, cp) && i + 1 < a.size()) {
      if (x != y || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

std::u32string Decode(std::string_view text, Codepage cp) {
  std::u32string out;
  DecodeInto(text, cp, &out);
  return out;
}

void DecodeInto(std::string_view text, Codepage cp, std::u32string* result) {
  std::u32string& out = *result;
  out.clear();
  out.reserve(text.size());
  Converter& c = ConverterFor(cp);
  std::lock_guard lock(c.mutex);
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<char32_t>(b);
      ++i;
      continue;
    }
    if (c.to_u32 == reinterpret_cast<iconv_t>(-1)) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    size_t used = 1;
    out += DecodeOne(c.to_u32, text.data() + i, text.size() - i, &used);
    i += used;
  }
}

std::string ToUtf8(std::string_view text, Codepage cp) {
  std::string out;
  for (char32_t c : Decode(text, cp)) AppendUtf8(out, c);
  return out;
}

std::string FromUtf8(std::string_view text, Codepage cp) {
  std::string out;
  Converter& c = ConverterFor(cp);
  std::lock_guard lock(c.mutex);
  size_t i = 0;
  while (i < text.size()) {
    char32_t cpnt = 0;
    const size_t n = NextUtf8(text, i, &cpnt);
    if (n == 0) {
      out += '?';
      ++i;
      continue;
    }
    i += n;
    if (cpnt < 0x80) {
      out += static_cast<char>(cpnt);
      continue;
    }
    char buf[4];
    char* in = reinterpret_cast<char*>(&cpnt);
    size_t in_left = sizeof(cpnt);
    char* outp = buf;
    size_t out_left = sizeof(buf);
    iconv(c.from_u32, nullptr, nullptr, nullptr, nullptr);
    const bool converted = c.from_u32 != reinterpret_cast<iconv_t>(-1) &&
                           iconv(c.from_u32, &in, &in_left, &outp, &out_left) != static_cast<size_t>(-1);
    // The code page writes a few signs (the yen sign, the overline) as ASCII
    // bytes; taken so, a name would gain a "\" separator it never had.
    if (!converted || (outp - buf == 1 && static_cast<unsigned char>(buf[0]) < 0x80)) {
      out += '?';
    } else {
      out.append(buf, outp - buf);
    }
  }
  return out;
}

}  // namespace platform

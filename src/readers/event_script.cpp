/*
 * Turns script records into a table of lines, where each text is stored with the face, picture and
 * side that were current when it was read. Both parsers empty the table first and then take one
 * record at a time: command records change the current state, text records are unescaped, cut to
 * the slot size and appended. An event script is read from its first record up to "ED", while the
 * dialogue parser first seeks the header of its section and then reads up to "#END"; the end of
 * the file stops either one.
 */
#include "readers/event_script.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace readers {
namespace {

constexpr int kTextRecordSize = 512;
constexpr int kDialogueRecordSize = 200;

bool Begins(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// A full table drops the line without telling the caller, who goes on parsing. Entries from count
// upward keep what an earlier read left there.
void AddLine(EventLineTable* table, int face, int picture, int side, const std::string& text) {
  if (table->count >= kEventLineMax) return;
  EventLine& line = table->lines[table->count++];
  line.face = face;
  line.picture = picture;
  line.side = side;
  CopyTextCut(text.c_str(), line.text, kEventTextSize);
}

// "BT" ends the page's text, "||" is a line break.
std::string EventText(const char* record) {
  std::string text;
  for (const char* p = record; *p; ++p) {
    if (p[0] == 'B' && p[1] == 'T') break;
    if (p[0] == '|' && p[1] == '|') {
      text += '\n';
      ++p;
      continue;
    }
    // The second byte of a Hangul character may be any letter: never read a
    // marker across a character.
    const auto c = static_cast<unsigned char>(*p);
    text += *p;
    if (c >= 0x81 && p[1]) text += *++p;
  }
  return text;
}

// "#n" is a line break after a space.
std::string DialogueText(const char* record) {
  std::string text;
  for (const char* p = record; *p; ++p) {
    if (p[0] == '#' && p[1] == 'n') {
      text += " \n";
      ++p;
      continue;
    }
    const auto c = static_cast<unsigned char>(*p);
    text += *p;
    if (c >= 0x81 && p[1]) text += *++p;
  }
  return text;
}

bool Delimiter(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '[' || c == ']'; }

}  // namespace

// Advances by whole characters while they fit in size - 1 bytes, which leaves room for the
// terminator, so size must be at least 1. With size 150, 148 ASCII bytes and then a two-byte
// character stop at 148, since 150 bytes would pass the limit of 149.
void CopyTextCut(const char* text, char* out, int size) {
  int n = 0;
  while (text[n]) {
    const int step = static_cast<unsigned char>(text[n]) >= 0x81 && text[n + 1] ? 2 : 1;
    if (n + step > size - 1) break;
    n += step;
  }
  std::memcpy(out, text, static_cast<size_t>(n));
  out[n] = '\0';
}

int DialogueFileOf(int section) {
  if (section < 0 || section >= kDialogueSectionCount) return 0;
  return section < kDialogueFirstFileSections ? 1 : 2;
}

int ReadTextScript(DataFile* file, EventLineTable* table) {
  table->count = 0;
  if (!file) return 0;
  int picture = -1, face = -1, side = 0;
  char record[kTextRecordSize];
  while (ReadDataRecord(record, kTextRecordSize, file)) {
    if (Begins(record, "/*")) continue;
    if (Begins(record, "CG")) {
      // The picture changes only when the number starts with 0: "CG0012" sets 12, while "CG1200"
      // is skipped and the earlier picture stays.
      if (record[2] == '0') std::sscanf(record, "CG%04d", &picture);
      continue;
    }
    if (Begins(record, "NO")) {
      int number = -1;
      if (std::sscanf(record, "NO%04d", &number) == 1) {
        face = number;
        // "NO0012-C" puts face 12 on side 0; another letter after the dash, or no dash, means side
        // 1.
        const char* dash = std::strchr(record + 2, '-');
        side = dash && dash[1] == 'C' ? 0 : 1;
      } else {
        // Text records are dropped from here until a record names a face again.
        face = -1;
      }
      continue;
    }
    if (Begins(record, "ED")) break;
    if (face >= 0) AddLine(table, face, picture, side, EventText(record));
  }
  return 1;
}

int ReadBattleEventScript(DataFile* file, int section, EventLineTable* table) {
  table->count = 0;
  if (!file) return 0;
  char record[kDialogueRecordSize];
  auto next = [&] {
    if (!ReadDataRecord(record, kDialogueRecordSize, file)) return false;
    if (char* nl = std::strchr(record, '\n')) *nl = '\0';
    return true;
  };
  bool found = false;
  while (!found && next()) {
    int number;
    found = record[0] == '/' && std::sscanf(record + 1, "%d", &number) == 1 && number == section;
  }
  if (!found) return 0;
  int picture = -1, face = -1, side = 0;
  bool spoken = false;
  while (next()) {
    // Must come before the plain "CG" test, which would match too, fail to scan a number and keep
    // the old picture.
    if (Begins(record, "CG-OF")) {
      picture = -1;
    } else if (Begins(record, "CG")) {
      std::sscanf(record, "CG%04d", &picture);
    } else if (record[0] == '#') {
      int end = 1;
      while (record[end] && !Delimiter(record[end])) ++end;
      const std::string word(record + 1, record + end);
      if (word == "END") break;
      if (word != "PUT_KAO") continue;
      // Two numbers; the second is the face.
      int numbers[2], got = 0;
      // For "[0,25]" this skips the bracket, takes 0, skips the comma and takes 25.
      for (const char* p = record + end; *p && got < 2;) {
        while (*p && Delimiter(*p)) ++p;
        if (!*p) break;
        const char* start = p;
        while (*p && !Delimiter(*p)) ++p;
        numbers[got++] = std::atoi(std::string(start, p).c_str());
      }
      if (got < 2) continue;
      // A change of face swaps the side, except at the first face. Faces 5, 5, 9, 5 get sides 0,
      // 0, 1, 0.
      if (spoken && numbers[1] != face) side ^= 1;
      spoken = true;
      face = numbers[1];
    } else if (record[0] == '/') {
      // Even a numbered slash record does not end the section.
      continue;
    } else {
      AddLine(table, face, picture, side, DialogueText(record));
    }
  }
  return 1;
}

}  // namespace readers

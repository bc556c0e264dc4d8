#pragma once

// The two story script formats, read record by record into the pages the
// event scene shows: numbered event scripts ("NO"/"CG"/"ED" records) and the
// numbered sections of the two dialogue files ("/n" headers, "#" commands).

#include "readers/data_record.h"

namespace readers {

inline constexpr int kEventLineMax = 70;
inline constexpr int kEventTextSize = 150;  // 149 bytes and the terminator
inline constexpr int kEventScriptCount = 82;       // event scripts 0..81
inline constexpr int kDialogueSectionCount = 180;  // dialogue sections 0..179
// Sections below this number are in the first dialogue file.
inline constexpr int kDialogueFirstFileSections = 158;

struct EventLine {
  int face = -1;     // general number, -1 none
  int picture = -1;  // event picture number, -1 none
  int side = 0;      // 0 left, 1 right
  char text[kEventTextSize] = {};
};

struct EventLineTable {
  int count = 0;
  EventLine lines[kEventLineMax];
};

// An event script. Always 1 for a file (the count says what was found);
// 0 and count 0 without one.
int ReadTextScript(DataFile* file, EventLineTable* table);

// Dialogue section n of its file; 0 (count 0) without the file or without
// a header for n.
int ReadBattleEventScript(DataFile* file, int section, EventLineTable* table);

// Which dialogue file holds section n: 1 or 2, 0 outside 0..179.
int DialogueFileOf(int section);

// The script number an event scene accepts: 0..81 an event script,
// -1..-180 dialogue section -(number) - 1.
inline bool EventScriptNumberValid(int number) { return number >= -kDialogueSectionCount && number < kEventScriptCount; }

// Copies text into out (size bytes with the terminator) without splitting a
// two-byte character at the cut.
void CopyTextCut(const char* text, char* out, int size);

}  // namespace readers

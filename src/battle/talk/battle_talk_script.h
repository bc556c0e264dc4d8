#pragma once

// The lines two generals exchange before a duel: a rival pair's section of
// the dialogue files, one line a "#PAD_WAIT", or two stock lines by each
// general's phrase row.

#include "campaign/world/world.h"
#include "readers/data_record.h"

namespace battle {

inline constexpr int kTalkLineMax = 30;
inline constexpr int kTalkTextSize = 200;
inline constexpr int kTalkRecordSize = 200;

struct TalkLines {
  int count = 0;
  int speakers[kTalkLineMax] = {};
  char texts[kTalkLineMax][kTalkTextSize] = {};
};

// Section `section` of a dialogue file; the opponent speaks until a
// "#PUT_KAO" names another face. No file or no section: no lines. Lines past
// the 30th are dropped, speakers and texts alike.
void ReadTalkSection(readers::DataFile* file, int section, int opponent, TalkLines* lines);

// The two stock lines: the defender speaks first (from the first table),
// the attacker second; 186, 187 and 209 say their own lines.
void StockTalk(const campaign::World& world, int opponent, int player, bool player_defends, TalkLines* lines);

inline constexpr int kStockRows = 13;
extern const char* const DefenderStockLines[kStockRows];
extern const char* const AttackerStockLines[kStockRows];

}  // namespace battle

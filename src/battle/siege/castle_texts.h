#pragma once

// What the leading general says before the castle, one line a phrase row
// (General short 7; row 12 is the humming mechanical speaker).

namespace battle {

inline constexpr int kCastlePhraseRows = 13;

enum SiegeText {
  kSiegeEntry,
  kSiegeWithdrawn,  // the attacker withdraws at once
  kSiegeHoldChosen,
  kSiegeFleeChosen,
  kSiegeStormBehind,  // storm, the defence behind
  kSiegeStormAhead,
  kSiegeFallen,
  kSiegeHeld,
  kSiegeTalksRefused,
  kSiegeGivenUp,
  kSiegeTalksBehind,  // talks going the attacker's way
  kSiegeTalksAhead,
  kSiegeTextCount,
};

enum AssaultText {
  kAssaultEntryHoldsOut,
  kAssaultEntryRetreating,
  kAssaultStormChosen,
  kAssaultPersuadeChosen,
  kAssaultWithdrawChosen,
  kAssaultWithdrawConfirmed,
  kAssaultStormAhead,
  kAssaultStormHeldOff,  // the barrier too strong
  kAssaultTalksAhead,
  kAssaultTalksFirm,  // the defender stands firm
  kAssaultTaken,
  kAssaultNotTaken,
  kAssaultTextCount,
};

extern const char* const SiegeTexts[kSiegeTextCount][kCastlePhraseRows];
extern const char* const AssaultTexts[kAssaultTextCount][kCastlePhraseRows];

// Line of a table in a phrase row; row 0 for a row outside the tables.
const char* SiegeLine(int table, int row);
const char* AssaultLine(int table, int row);

}  // namespace battle

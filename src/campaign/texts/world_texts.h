#pragma once

#include "campaign/world/records.h"

namespace campaign {

extern const char* const GoodsNames[kGoodCount];
extern const char* const TerrainNames[kTerrainCount];
extern const char* const ClimateNames[kClimateCount];
extern const char* const PersonalityNames[6];
extern const char* const PostNames[8];
extern const char* const MonthPhaseNames[12];
// The map's own copy, with "전략" for every war month.
extern const char* const MapMonthPhaseNames[12];

// {name, biography} per general; {name, motto} per kingdom 0..39.
extern const TextPair GeneralProfiles[kGeneralCount];
extern const TextPair KingdomProfiles[kKingdomCount];

// Phrase tables in this order; a general speaks from row General::phraseRow.
enum AdvisorTable {
  kAdvisorLevy = 0,
  kAdvisorPersonnel = 1,
  kAdvisorWar = 2,
  kAdvisorPolitics = 3,
  kAdvisorDiplomacy = 4,
};
inline constexpr int kAdvisorTableCount = 5;
inline constexpr int kAdvisorRowCount = 13;     // row 12 is the humming mechanical advisor
inline constexpr int kAdvisorEntryCount = 20;
extern const char* const LevyPhrases[kAdvisorRowCount][kAdvisorEntryCount];
extern const char* const PersonnelPhrases[kAdvisorRowCount][kAdvisorEntryCount];
extern const char* const WarPhrases[kAdvisorRowCount][kAdvisorEntryCount];
extern const char* const PoliticsPhrases[kAdvisorRowCount][kAdvisorEntryCount];
extern const char* const DiplomacyPhrases[kAdvisorRowCount][kAdvisorEntryCount];
// AdvisorTexts[table][row][entry], the five tables above in AdvisorTable order.
extern const char* const (*const AdvisorTexts[kAdvisorTableCount])[kAdvisorEntryCount];

// The phrase for a table, entry and phrase row. A row outside the tables (a
// save may carry up to 20) speaks with row 0; a table or entry outside gives "".
const char* AdvisorPhrase(int table, int entry, int row);

}  // namespace campaign
